// The monitor's program: one context over the data folder, which is the
// working directory, and the main menu.
#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/context.h"
#include "platform/core/env.h"
#include "platform/qt/regional.h"
#include "platform/qt/start_environment.h"
#include "app/form1.h"
#include "app/screens.h"

namespace {

constexpr char kNoDisplay[] =
    "Moniteur de Caisses : aucun affichage disponible (DISPLAY non défini).\n";
constexpr char kDisplayUnreachable[] =
    "Moniteur de Caisses : l'affichage ne peut pas être ouvert "
    "(serveur d'affichage absent ou inaccessible).\n";
constexpr char kNoFolder[] =
    "Moniteur de Caisses : le dossier de travail est introuvable.\n";
constexpr int kNoDisplayExit = 2;
constexpr int kNoFolderExit = 3;

QtMessageHandler toolkit_handler = nullptr;

// While the application is being made: a display that is named but cannot be
// opened makes the toolkit stop the program; it stops instead with the
// program's own message. Other messages go on as usual.
void start_message_handler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kDisplayUnreachable, stderr);
    std::_Exit(kNoDisplayExit);
  }
  if (toolkit_handler != nullptr) toolkit_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (!mdc::platform::display_available()) {
    std::fputs(kNoDisplay, stderr);
    return kNoDisplayExit;
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) {
    std::fputs(kNoFolder, stderr);
    return kNoFolderExit;
  }

  mdc::platform::prepare_runtime_folder();
  toolkit_handler = qInstallMessageHandler(start_message_handler);
  QApplication app(argc, argv);
  qInstallMessageHandler(toolkit_handler);
  mdc::platform::quiet_platform_plugin_notices();
  // The standard dialogs (the file chooser of the export) speak French too.
  mdc::platform::install_french_toolkit_texts(app);
  mdc::data::Context ctx(mdc::platform::system_env(), folder.string(),
                         mdc::platform::regional_decimal_separator());
  const mdc::app::ScreenOpeners screens = mdc::app::standard_screens();
  mdc::app::Form1 menu(ctx, screens);
  QObject::connect(&menu, &mdc::app::Form1::program_ended, &app,
                   &QCoreApplication::quit);
  if (menu.start() == mdc::app::StartOutcome::kEnded) return 0;
  menu.show();
  return app.exec();
}
