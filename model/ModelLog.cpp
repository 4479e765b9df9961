#include "model/ModelLog.h"

// Every level on, debug included, as Qt's default category has them.
Q_LOGGING_CATEGORY(lcModel, "default")
