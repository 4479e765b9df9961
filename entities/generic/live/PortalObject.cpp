/*
 * Sets up a passage with two reported channels, link and location, and fills them from the project
 * before construction finishes.
 */
#include "entities/generic/live/PortalObject.h"

namespace Vesk::Orvel::Logic::Entities {

PortalObject::PortalObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, GenericLayout::Portal::kind)
{
    using Row = GenericLayout::Portal;
    m_url = function<Rozodu::OVLFUnit<QUrl, 1>>(*this, Row::url);
    m_location = function<Rozodu::OVLFUnit<int, 1>>(*this, Row::locationID);
    // As a dashboard: the project's link and location stand until the building reports its own.
    addValidity(Row::url, true);
    const Zir::PortalAttributes* project = attributes();
    // Without a valid project link nothing is shown on the channel, whereas the location below
    // always gets a value.
    if (project->get_url().isValid())
        showFromProject(*m_url, project->get_url());
    // Presence decides, not the number: a project id of 0 is shown as 0, and only a missing one
    // becomes -1.
    showFromProject(*m_location, project->has_locationID() ? project->get_locationID()->value() : -1);
    finishConstruction();
}

PortalObject::~PortalObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
