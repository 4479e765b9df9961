#pragma once

#include "entities/generic/live/GGenericObject.h"
#include "model/attributes/PortalAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLNavigator.h"
#include "packets/interfaces/live/hardware/JIOVLNetworkLocator.h"

namespace Vesk::Orvel::Logic::Entities {

// A user-defined passage to a location of the project (its location id) or to another project
// (its link). The building reports both; the project gives those shown until then and again
// after a general reset, -1 standing for no location. It sends nothing.
class PortalObject : public GGenericObject<Zir::PortalAttributes>,
                     public Rozodu::JIOVLNetworkLocator,
                     public Rozodu::JIOVLNavigator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLNetworkLocator Vesk::Orvel::Rozodu::JIOVLNavigator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* url READ urlChannel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* locationID READ locationChannel CONSTANT FINAL)

public:
    PortalObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~PortalObject() override;

    Rozodu::OVLFUnit<QUrl, 1>* url() override { return m_url; }
    Rozodu::OVLFUnit<int, 1>* locationID() override { return m_location; }

private:
    IStoredChannelProp* urlChannel() const { return m_url; }
    IStoredChannelProp* locationChannel() const { return m_location; }

    Rozodu::OVLFUnit<QUrl, 1>* m_url = nullptr;
    Rozodu::OVLFUnit<int, 1>* m_location = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
