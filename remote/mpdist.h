// The update status screen `mpdist`: for each remote register, whether the
// update archive "vexchier.zip" waits in its folder, and the start of the
// suite's restore tool "kervadol.exe" on it.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <memory>

#include "data/context.h"

class QListWidget;

namespace mdc::platform {
class FileList;
class Grid;
}  // namespace mdc::platform

namespace mdc::remote {

class mpdist : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its loading: frame, exit picture, table,
  // lit_tableau. The table and folders are read once.
  explicit mpdist(data::Context& ctx, QWidget* parent = nullptr);
  ~mpdist() override;

  // Fills the grid; what fails while a folder is examined is shown in a
  // system error box and the fill goes on.
  void lit_tableau();
  // The double-click on the current cell of g1: column 4 restores the
  // line's archive.
  void double_click();

 private:
  void build_controls();

  data::Context& ctx_;
  std::unique_ptr<platform::FileList> file_list_;
  platform::Grid* g1_ = nullptr;
  QListWidget* file1_ = nullptr;
};

// The legend pictures bt_valid(0), (1) and (3), also the grid's pictures.
QPixmap bt_valid_picture(int index);

}  // namespace mdc::remote
