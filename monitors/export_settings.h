// The export settings dialog of the grid export: given a settings key and a
// proposed file name, it lets the user pick the target file (through the
// platform's standard file chooser, starting in the last folder used or on
// the desktop), the field separator, the text delimiter and the header line.
// It remembers the choices and the folder under the settings key in the
// keyed value file, and hands back the target path (empty for cancel) and
// the export options.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/context.h"
#include "monitors/core/grid_export.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace mdc::monitors {

// What the dialog hands back.
struct ExportChoice {
  QString target_path;  // empty when cancelled
  ExportOptions options;
};

// The choices of the dialog, as its buttons offer them.
inline constexpr char kSeparators[] = {';', ',', '\t', '|'};
inline constexpr char kNoDelimiter = kNoDelimiterChar;
inline constexpr char kQuoteDelimiter = '"';
// The folder of the last export is kept under the settings key and this.
inline constexpr std::string_view kFolderKeySuffix = "_DOS";

class ExportSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the standard file chooser from `start` (a folder and the proposed
  // name); returns the chosen path, or empty when the user cancelled it.
  using FileChooser =
      std::function<QString(QWidget* parent, const QString& start)>;

  ExportSettingsDialog(data::Context& ctx, std::string settings_key,
                       std::string proposed_name, QWidget* parent = nullptr);

  // The path proposed or chosen so far.
  QString target_path() const;
  void set_target_path(const QString& path);
  // The options the buttons show.
  ExportOptions options() const;
  // The chooser used by "Fichier" (the platform's by default).
  void set_file_chooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // "Fichier": the file chooser from the target path; a chosen file becomes
  // the target.
  void choose_file();
  // "Valider": remembers the choices and closes with the target path.
  void validate();
  // "Annuler", Escape: closes without a path; nothing is remembered.
  void reject() override;

  // What the dialog handed back once closed.
  const ExportChoice& choice() const { return choice_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void load_choices();
  QPushButton* make_choice(const char* name, int index, const QString& caption,
                           int left, int top, int width);

  data::Context& ctx_;
  std::string settings_key_;
  std::string proposed_name_;
  FileChooser chooser_;
  ExportChoice choice_;
  QLineEdit* text1_ = nullptr;
  QButtonGroup* separators_ = nullptr;
  QButtonGroup* delimiters_ = nullptr;
  QPushButton* header_ = nullptr;
};

// Shows the dialog modally and returns what it handed back.
ExportChoice ask_export_settings(data::Context& ctx, QWidget* parent,
                                 std::string_view settings_key,
                                 std::string_view proposed_name);

}  // namespace mdc::monitors
