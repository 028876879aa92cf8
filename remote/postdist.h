// The remote-station register `postdist`: the 99 lines of the remote station
// table with each register's journal summary, their editing, the retrieval
// of a register's archive and its consultation in the point-of-sale program.
// It is left only through ferme_detache, which ends the program.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "data/context.h"
#include "data/remote_stations.h"

class QCloseEvent;
class QFrame;
class QLabel;

namespace mdc::platform {
class Grid;
}  // namespace mdc::platform

namespace mdc::remote {

class postdist : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its loading sequence.
  explicit postdist(data::Context& ctx, QWidget* parent = nullptr);
  ~postdist() override;

  // The loading sequence: frame, table, buttons, legend, lit_tableau.
  void load();
  // Fills the grid from the table.
  void lit_tableau();
  // "Créer": names the first free line.
  void creer_ligne();
  // The double-click on the current cell of g1.
  void double_click();
  // Unpacking of the current line's archive by "durnak02.exe"; returns once
  // the unpacking program has emptied its signal or the user stopped
  // waiting.
  void appel_dezip();
  // Consultation of the current line, after a yes; true when confirmed and
  // handed over.
  bool appel_dossier();
  // Starts the point-of-sale program and ends this one.
  void ferme_detache();

  // True while appel_dezip waits; the grid's double-clicks and "Créer" do
  // nothing meanwhile.
  bool waiting() const { return waiting_; }
  // Ends the wait of appel_dezip at its next pause ("Arrêter l'attente").
  void stop_waiting();
  // The pause between two reads of the signal (3 seconds; tests shorten it).
  void set_wait_pause_ms(int ms) { pause_ms_ = ms; }

  // What could not be written since the window opened, one line each (the
  // file, and the line of the table): the window goes on showing the files
  // as they are.
  const std::vector<std::string>& write_errors() const { return write_errors_; }

  // Escape and the window manager do not close it.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_controls();
  void put_legend();
  // The input dialog (mode 129): the answer, UTF-8, "" when cancelled.
  std::string ask_input(const std::string& question_utf8);
  void message(const std::string& text_utf8);
  // Writes remote register n back, noting a failure in write_errors().
  void write_line(int n, const data::poste_distant& line);

  data::Context& ctx_;
  data::poste_distant record_;  // the line being acted on
  int pause_ms_;
  bool waiting_ = false;
  bool stop_waiting_ = false;
  bool ended_ = false;
  std::vector<std::string> write_errors_;
  platform::Grid* g1_ = nullptr;
  QFrame* attente_ = nullptr;
};

}  // namespace mdc::remote
