#include "entities/core/EntitiesCoreLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcEntitiesCore, "belvo.entities.core")
