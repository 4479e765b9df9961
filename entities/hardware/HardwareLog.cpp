#include "entities/hardware/HardwareLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcHardware, "belvo.entities.hardware")
