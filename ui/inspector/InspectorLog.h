#pragma once

#include <QLoggingCategory>

// The log category of the layer ("belvo.ui.inspector"): its messages go through it in the log's
// usual line format, and a logging rule or a test picks the layer by that name.
Q_DECLARE_LOGGING_CATEGORY(lcInspector)
