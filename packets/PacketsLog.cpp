#include "packets/PacketsLog.h"

// Every level on, debug included, as Qt's default category has them.
Q_LOGGING_CATEGORY(lcPackets, "default")
