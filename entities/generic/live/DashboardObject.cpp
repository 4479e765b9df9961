#include "entities/generic/live/DashboardObject.h"

namespace Vesk::Orvel::Logic::Entities {

DashboardObject::DashboardObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, GenericLayout::Dashboard::kind)
{
    m_url = function<Rozodu::OVLFUnit<QUrl, 1>>(*this, GenericLayout::Dashboard::url);
    // A link shows the project's address until the building reports one: it is never without
    // data, and a device counted invalid would have its scene control repainted at every frame.
    addValidity(GenericLayout::Dashboard::url, true);
    if (attributes()->get_url().isValid())
        showFromProject(*m_url, attributes()->get_url());
    finishConstruction();
}

DashboardObject::~DashboardObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
