#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace BelvoTest {

// The object of a fixture text; a text that is no JSON object stops the test run, since the
// fixture itself is wrong then.
QJsonObject parseObject(const QByteArray& text);

// The compact text of an object, keys in ascending order, as the wire carries it.
QByteArray compact(const QJsonObject& object);

} // namespace BelvoTest
