#include "ui/views/ViewsLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcViews, "belvo.ui.views")
