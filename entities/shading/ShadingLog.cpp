#include "entities/shading/ShadingLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcShading, "belvo.entities.shading")
