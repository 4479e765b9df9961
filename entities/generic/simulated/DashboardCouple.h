#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/DashboardAttributes.h"
#include "packets/interfaces/simulated/hardware/JILbkNetworkLocator.h"

namespace Vesk::Orvel::Logic::Entities {

// The dashboard of demo mode: it answers a get of its page's address and changes it for nobody.
// The address is the project's when valid, else the program's own log page.
class DashboardCouple : public GGenericCouple<Zir::DashboardAttributes>, public Rozodu::JILbkNetworkLocator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkNetworkLocator)

public:
    DashboardCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~DashboardCouple() override;

    QUrl url() const override { return m_url->value; }

private:
    Rozodu::LbkFUnit<QUrl>* m_url = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
