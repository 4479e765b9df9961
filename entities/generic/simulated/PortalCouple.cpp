/*
 * Settles the demo portal's link and location id once, in the constructor, from the project's
 * record or a fallback. The getters and the units then share the same stored values.
 */
#include "entities/generic/simulated/PortalCouple.h"

#include "packets/holders/DefaultData.h"

#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

PortalCouple::PortalCouple(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Portal::kind)
{
    using Row = GenericLayout::Portal;
    m_url = function<Rozodu::LbkFUnit<QUrl>>(*this, manager, Row::url);
    m_location = function<Rozodu::LbkFUnit<int>>(*this, manager, Row::locationID);
    readOnly(*m_url);
    readOnly(*m_location);
    // This pointer needs no null check, since a twin without a portal record reads its own empty
    // one. If the packet default has no text under "value", the JSON conversions yield an empty
    // link instead of failing.
    const Zir::PortalAttributes* project = attributes();
    // The packet model's neutral value of the link carries the demo cloud code of the settings.
    m_url->value = project->get_url().isValid()
        ? project->get_url()
        : QUrl(Rozodu::defaultData(Row::url).toObject().value(QLatin1String("value")).toString(), QUrl::TolerantMode);
    m_location->value = project->has_locationID() ? project->get_locationID()->value() : -1;
    // Last, because the twin listens from here on and both values must be in place by then.
    finishConstruction();
}

PortalCouple::~PortalCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
