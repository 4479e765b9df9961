#include "ui/controls/ControlsLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcControls, "belvo.ui.controls")
