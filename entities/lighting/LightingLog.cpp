#include "entities/lighting/LightingLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcLighting, "belvo.entities.lighting")
