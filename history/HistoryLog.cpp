#include "history/HistoryLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcHistory, "belvo.history")
