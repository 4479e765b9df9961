#include "entities/ventilation/VentilationLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcVentilation, "belvo.entities.ventilation")
