#include "sync/SyncLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcSync, "belvo.sync")
