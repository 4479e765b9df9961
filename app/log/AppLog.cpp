#include "app/log/AppLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcApp, "belvo.app")
Q_LOGGING_CATEGORY(lcRecords, "default")
