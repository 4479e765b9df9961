#include "ui/inspector/InspectorLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcInspector, "belvo.ui.inspector")
