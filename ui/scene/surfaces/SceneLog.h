#pragma once

#include <QLoggingCategory>

// The log category of the layer ("belvo.ui.scene"): its messages go through it in the log's usual
// line format, and a logging rule or a test picks the layer by that name.
// In the layer's lowest folder, so that each of its folders may include it.
Q_DECLARE_LOGGING_CATEGORY(lcScene)
