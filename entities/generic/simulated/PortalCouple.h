#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/PortalAttributes.h"
#include "packets/interfaces/simulated/hardware/JILbkNavigator.h"
#include "packets/interfaces/simulated/hardware/JILbkNetworkLocator.h"

namespace Vesk::Orvel::Logic::Entities {

// The portal of demo mode: it answers a get of its link and of its location id and changes
// neither for anybody. The link is the project's when valid, else the deep link that loads the
// demo cloud project the settings name; the location is the project's, else -1.
class PortalCouple : public GGenericCouple<Zir::PortalAttributes>,
                     public Rozodu::JILbkNetworkLocator,
                     public Rozodu::JILbkNavigator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkNetworkLocator Vesk::Orvel::Rozodu::JILbkNavigator)

public:
    PortalCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~PortalCouple() override;

    QUrl url() const override { return m_url->value; }
    int locationID() const override { return m_location->value; }

private:
    Rozodu::LbkFUnit<QUrl>* m_url = nullptr;
    Rozodu::LbkFUnit<int>* m_location = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
