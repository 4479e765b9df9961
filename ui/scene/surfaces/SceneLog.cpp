#include "ui/scene/surfaces/SceneLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcScene, "belvo.ui.scene")
