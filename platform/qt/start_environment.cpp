/*
 * Sets up the process around the toolkit. prepare_runtime_folder points XDG_RUNTIME_DIR at a
 * folder that only this user can enter, and install_french_toolkit_texts adds Qt's French
 * translations to the application. quiet_platform_plugin_notices routes every message through
 * notice_filter, which drops the platform plugin notices and hands the rest to the handler it
 * replaced, or to the default output when there was none.
 */
#include "platform/qt/start_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mdc::platform {
namespace {

QtMessageHandler previous_handler = nullptr;

void notice_filter(QtMsgType type, const QMessageLogContext& context,
                   const QString& message) {
  if (type == QtWarningMsg && is_platform_plugin_notice(message)) return;
  if (previous_handler != nullptr) {
    previous_handler(type, context, message);
  } else {
    // The toolkit's default output.
    qt_message_output(type, context, message);
  }
}

#ifdef Q_OS_UNIX
// A folder of this user's that no one else may enter.
bool is_private_folder(const QByteArray& path) {
  struct stat st {};
  // The bits 0077 are the group's and others' permissions. A folder owned by another user, or one
  // with any of those bits set, is refused.
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}
#endif

}  // namespace

void prepare_runtime_folder() {
#ifdef Q_OS_UNIX
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0' && is_private_folder(given)) return;
  const QByteArray path =
      QFile::encodeName(QDir::tempPath()) + "/moniteur-caisses-runtime-" +
      QByteArray::number(static_cast<qulonglong>(::geteuid()));
  ::mkdir(path.constData(), 0700);
  if (!is_private_folder(path)) return;  // someone else's: the toolkit decides
  ::setenv("XDG_RUNTIME_DIR", path.constData(), 1);
#endif
}

bool install_french_toolkit_texts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The translator belongs to `app` through its parent, so only a translator that failed to load
    // is deleted here.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool is_platform_plugin_notice(const QString& message) {
  return message.startsWith(QLatin1String("This plugin does not support"));
}

void quiet_platform_plugin_notices() {
  previous_handler = qInstallMessageHandler(notice_filter);
  // A second call would get notice_filter back, and forwarding to it would recurse without end.
  // Null sends those messages to the default output instead.
  if (previous_handler == notice_filter) previous_handler = nullptr;
}

}  // namespace mdc::platform
