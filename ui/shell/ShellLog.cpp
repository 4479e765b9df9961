#include "ui/shell/ShellLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcShell, "belvo.ui.shell")
