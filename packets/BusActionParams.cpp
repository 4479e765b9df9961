/*
 * Reads and writes the parameters of the bus scan and collect actions as JSON objects, with the
 * scope as enumerator text; collect adds an intersect flag.
 */
#include "packets/BusActionParams.h"

#include "app/JsonEnum.h"
#include "app/JsonReaders.h"
#include "packets/KeyField.h"

namespace Vesk::Orvel::Rozodu {

BusActionParams::~BusActionParams() = default;

void BusScanParams::fill(const QJsonObject& object)
{
    // A scope text that is no key is kept as -1, and an absent one as 0, without a further check
    // here.
    m_scope = getKeyField<BusScope>(object, "scope");
}

QJsonObject BusScanParams::save() const
{
    return QJsonObject{{QStringLiteral("scope"), enumToStr<BusScope>(m_scope)}};
}

void BusCollectParams::fill(const QJsonObject& object)
{
    m_scope = getKeyField<BusScope>(object, "scope");
    m_intersect = getField<bool>(object, "intersect", true);
}

QJsonObject BusCollectParams::save() const
{
    return QJsonObject{{QStringLiteral("scope"), enumToStr<BusScope>(m_scope)},
                       {QStringLiteral("intersect"), m_intersect}};
}

} // namespace Vesk::Orvel::Rozodu
