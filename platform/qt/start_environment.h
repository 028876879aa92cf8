// What a window program of the monitor prepares around the toolkit: a
// private runtime folder when the session gives none (the toolkit would
// otherwise warn at every start), Qt's own French texts for its standard
// dialogs, and the silencing of one platform plugin's notice.
#pragma once

#include <QString>

class QCoreApplication;

namespace mdc::platform {

// Before the application is made: when XDG_RUNTIME_DIR is not set (or is
// not a folder of this user's with no access for others), sets it to a
// folder of this user's under the temporary folder, made with access for
// this user only. Nothing on systems without such a folder.
void prepare_runtime_folder();

// Loads Qt's French translations (the standard dialogs' buttons, the file
// chooser's columns) into `app`; false when they are not installed.
bool install_french_toolkit_texts(QCoreApplication& app);

// True for a notice that only a platform plugin prints about a feature it
// lacks, with no bearing on the monitor ("This plugin does not support
// propagateSizeHints()").
bool is_platform_plugin_notice(const QString& message);

// Installs a message handler that drops those notices and passes every
// other message to the handler that was installed before.
void quiet_platform_plugin_notices();

}  // namespace mdc::platform
