#include "entities/generic/live/DashboardObject.h"

namespace Vesk::Orvel::Logic::Entities {

DashboardObject::DashboardObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, GenericLayout::Dashboard::kind)
{
    m_url = function<Rozodu::OVLFUnit<QUrl, 1>>(*this, GenericLayout::Dashboard::url);
    if (attributes()->get_url().isValid())
        showFromProject(*m_url, attributes()->get_url());
    finishConstruction();
}

DashboardObject::~DashboardObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
