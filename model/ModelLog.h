#pragma once

#include <QLoggingCategory>

// The log category of the layer. The records' messages keep Qt's category name "default", which
// an error record names as its context and which the log's readers already know them by; the
// line format is the log's usual one.
Q_DECLARE_LOGGING_CATEGORY(lcModel)
