// kervadol.exe of the demonstration shop: stands in for the suite's restore
// tool, which "mp dist" starts in a remote register's folder after writing
// its "transzip.arc". It restores nothing: it records what it was asked in
// the folder's "kervadol.log" and says so in a small window (with --texte
// or MDC_DEMO_SANS_FENETRE=1, on the standard output instead).
//
// It refuses a folder that is neither a demonstration shop nor one of its
// register folders.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/cp1252.h"
#include "tools/demo_programs/demo_folder.h"

namespace {

constexpr char kTitle[] = "Outil de restauration — démonstration";
constexpr char kLog[] = "kervadol.log";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const bool text_only = mdc::demo::text_only(argc, argv);
  const fs::path folder = fs::current_path();
  if (!mdc::fixtures::is_demo_folder(folder.string()) &&
      !mdc::fixtures::is_demo_folder(folder.parent_path().string())) {
    const std::string message = mdc::demo::refusal(folder.string());
    std::fprintf(stderr, "kervadol : %s\n", message.c_str());
    if (!text_only) {
      QApplication app(argc, argv);
      QMessageBox::warning(nullptr, QString::fromUtf8(kTitle),
                           QString::fromStdString(message));
    }
    return 1;
  }
  const auto lines = mdc::demo::read_text_lines((folder / "transzip.arc").string(), 1);
  const std::string asked =
      lines.empty() ? std::string("(pas de transzip.arc)")
                    : mdc::data::cp1252_to_utf8(lines.front());
  const QString when =
      QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
  const QString said =
      QStringLiteral("Restauration demandée : ") + QString::fromStdString(asked) +
      QStringLiteral("\nDémonstration : rien n'a été restauré ; la demande est notée dans ") +
      QString::fromUtf8(kLog) + QStringLiteral(".");
  {
    std::ofstream log(folder / kLog, std::ios::binary | std::ios::app);
    log << when.toStdString() << " restauration demandée : " << asked << "\r\n";
    if (!log) {
      std::fprintf(stderr, "kervadol : %s ne peut être écrit\n",
                   (folder / kLog).string().c_str());
      return 1;
    }
  }
  if (text_only) {
    QTextStream(stdout) << QString::fromUtf8(kTitle) << '\n' << said << '\n';
    return 0;
  }
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(kTitle));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(said));
  auto* close = new QPushButton(QStringLiteral("Fermer"));
  layout->addWidget(close);
  QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
  close->setDefault(true);
  close->setFocus();
  window.show();
  return app.exec();
}
