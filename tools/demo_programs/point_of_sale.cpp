// zolvin_caisse.exe of the demonstration shop: stands in for the suite's
// point-of-sale program, which the monitor hands over to ("Visu" to consult
// a remote register, "Fin" to go back to the sales). It shows a small window
// with the register being consulted, read from "wfichdir.wdo" (then taken
// away, as the consultation has begun), and a button that starts the
// monitor again in the data folder.
//
// With --texte (or MDC_DEMO_SANS_FENETRE=1 in its environment, for the
// tests that start it as the monitor does) it prints the window's texts
// instead of showing it. It
// refuses a folder that is not marked as a demonstration shop.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/cp1252.h"
#include "tools/demo_programs/demo_folder.h"

namespace {

constexpr char kTitle[] = "Programme de caisse — démonstration";

// The monitor to start again: the data folder's own, else the one built
// with this program.
QString monitor_program(const QString& folder) {
  const QFileInfo local(QDir(folder).filePath("moniteur-caisses"));
  if (local.isFile() && local.isExecutable()) return local.filePath();
  return QStringLiteral(MDC_MONITOR_PROGRAM);
}

// The register being consulted, from the line "<folder>{F}<name>".
QString consulted_register(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (QString::fromStdString(name).compare("wfichdir.wdo", Qt::CaseInsensitive) != 0) {
      continue;
    }
    const auto lines = mdc::demo::read_text_lines(entry.path().string(), 1);
    fs::remove(entry.path(), ec);
    if (lines.empty()) return {};
    const std::string line = mdc::data::cp1252_to_utf8(lines.front());
    const std::size_t cut = line.find("{F}");
    if (cut == std::string::npos) return QString::fromStdString(line);
    return QString::fromStdString(line.substr(cut + 3)).trimmed() + " (" +
           QString::fromStdString(line.substr(0, cut)).trimmed() + ")";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const bool text_only = mdc::demo::text_only(argc, argv);
  const std::string folder = std::filesystem::current_path().string();
  if (!mdc::fixtures::is_demo_folder(folder)) {
    const std::string message = mdc::demo::refusal(folder);
    std::fprintf(stderr, "zolvin_caisse : %s\n", message.c_str());
    if (!text_only) {
      QApplication app(argc, argv);
      QMessageBox::warning(nullptr, QString::fromUtf8(kTitle),
                           QString::fromStdString(message));
    }
    return 1;
  }
  const QString consulted = consulted_register(folder);
  const QString what =
      consulted.isEmpty()
          ? QStringLiteral("Le moniteur de caisses a rendu la main au programme de caisse.")
          : QStringLiteral("Consultation du poste : ") + consulted;
  const QString where = QStringLiteral("Dossier de données : ") +
                        QString::fromStdString(folder);
  if (text_only) {
    QTextStream(stdout) << QString::fromUtf8(kTitle) << '\n'
                        << what << '\n'
                        << where << '\n';
    return 0;
  }

  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(kTitle));
  auto* layout = new QVBoxLayout(&window);
  auto* title = new QLabel(QString::fromUtf8(kTitle));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  layout->addWidget(title);
  layout->addWidget(new QLabel(what));
  layout->addWidget(new QLabel(where));
  auto* again = new QPushButton(QStringLiteral("Relancer le moniteur de caisses"));
  auto* close = new QPushButton(QStringLiteral("Fermer"));
  layout->addWidget(again);
  layout->addWidget(close);
  QObject::connect(again, &QPushButton::clicked, &window, [&] {
    const QString program = monitor_program(QString::fromStdString(folder));
    if (!QProcess::startDetached(program, {}, QString::fromStdString(folder))) {
      QMessageBox::warning(&window, QString::fromUtf8(kTitle),
                           QStringLiteral("Le moniteur de caisses (%1) n'a pas pu être lancé.")
                               .arg(program));
      return;
    }
    window.close();
  });
  QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
  again->setDefault(true);
  again->setFocus();
  window.show();
  return app.exec();
}
