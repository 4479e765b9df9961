#include "ui/registration/UiRegistrationLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcUiRegistration, "belvo.ui.registration")
