/*
 * Converts the parameter sets of bus actions to and from JSON. Each save writes the same keys that
 * the matching fill reads, with the scope as enum text. A collect set is a scan set plus the
 * intersect flag.
 */
#include "packets/dali/BusActionParams.h"

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Rozodu {

BusActionParams::~BusActionParams() = default;

void BusScanParams::fill(const QJsonObject& object)
{
    m_scope = getField<BusScope>(object, "scope", true);
}

QJsonObject BusScanParams::save() const
{
    return QJsonObject{{QStringLiteral("scope"), enumToStr<BusScope>(m_scope)}};
}

void BusCollectParams::fill(const QJsonObject& object)
{
    m_scope = getField<BusScope>(object, "scope", true);
    m_intersect = getField<bool>(object, "intersect", true);
}

QJsonObject BusCollectParams::save() const
{
    return QJsonObject{{QStringLiteral("scope"), enumToStr<BusScope>(m_scope)},
                       {QStringLiteral("intersect"), m_intersect}};
}

} // namespace Vesk::Orvel::Rozodu
