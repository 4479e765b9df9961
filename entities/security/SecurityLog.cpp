#include "entities/security/SecurityLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcSecurity, "belvo.entities.security")
