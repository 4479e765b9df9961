/*
 * Implements the holder that keeps no state: input is ignored, and saving builds the same object
 * every time.
 */
#include "packets/holders/VoidData.h"

#include <QJsonValue>

namespace Vesk::Orvel::Rozodu {

VoidData::~VoidData() = default;

void VoidData::fill(const QJsonObject&) {}

QJsonObject VoidData::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("value"), QJsonValue(QJsonValue::Null));
    return o;
}

} // namespace Vesk::Orvel::Rozodu
