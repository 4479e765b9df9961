#pragma once

#include <QLoggingCategory>

// The log category of the layer ("belvo.app"): its messages go through it in the log's usual
// line format, and a logging rule or a test picks the layer by that name.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
// The JSON readers log what they find wrong in a record under the name the records' layers log by
// ("default", as model/ModelLog.h says).
Q_DECLARE_LOGGING_CATEGORY(lcRecords)
