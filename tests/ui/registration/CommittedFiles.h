#pragma once

#include <QString>
#include <QStringList>

namespace BelvoTest {

// The lines of a committed list in ui/registration/, without their line ends, comments and
// empty lines; a missing file ends the test.
QStringList committedLines(const QString& file);

// Each fault on a line of its own: QTest cuts a long message short.
bool noFaults(const QStringList& faults);

} // namespace BelvoTest
