#include "entities/registration/EntitiesRegistrationLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcEntitiesRegistration, "belvo.entities.registration")
