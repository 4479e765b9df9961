#include "entities/generic/GenericLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcGeneric, "belvo.entities.generic")
