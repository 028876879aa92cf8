// The main menu Form1: its loading runs the start-up sequence, honours the
// one-shot start command, and otherwise offers one button per screen and
// "Fin", the only way to leave the program.
#pragma once

#include <QWidget>
#include <string_view>

#include "data/context.h"
#include "app/screen_openers.h"

class QCloseEvent;

namespace mdc::app {

inline const QString kMenuTitle = QStringLiteral("Moniteur de Caisses ");

// The footer's one line when the settings files cannot be written (a folder
// that cannot be written, or settings files that are read only).
inline const QString kSettingsNotKept = QStringLiteral(
    "Dossier de données : %1    —    les réglages ne peuvent pas y être "
    "écrits : ils ne seront pas conservés");

// The settings files of the data folder are there and can be written, and so
// can the folder.
bool settings_can_be_kept(data::Context& ctx);

enum class StartOutcome {
  kMenu,   // the menu is to be shown
  kEnded,  // a start command's screen was shown and closed: the program ends
};

class Form1 : public QWidget {
  Q_OBJECT
 public:
  // `openers` must outlive the window.
  Form1(data::Context& ctx, const ScreenOpeners& openers, QWidget* parent = nullptr);

  // The start-up sequence: screen frame, settings, then the start command
  // (the footer tells when the settings cannot be kept). A
  // command naming a screen runs that screen modally and then ends the
  // program; a command naming a screen that does not exist is ignored.
  StartOutcome start();

  // Opens a screen modally, the menu inactive behind it; nothing when the
  // screen does not exist. False when nothing was opened.
  bool open_screen(std::string_view name);

  // Closes every file slot and ends the program ("Fin").
  void end_program();
  bool ended() const { return ended_; }

 signals:
  // Every file slot is closed: the application is to quit.
  void program_ended();

 protected:
  // The window has no close box; only "Fin" closes it.
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_header();
  void build_buttons();
  void build_guide();
  void build_footer();

  data::Context& ctx_;
  const ScreenOpeners& openers_;
  bool ended_ = false;
};

}  // namespace mdc::app
