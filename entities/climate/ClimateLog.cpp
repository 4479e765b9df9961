#include "entities/climate/ClimateLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcClimate, "belvo.entities.climate")
