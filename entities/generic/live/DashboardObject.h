#pragma once

#include "entities/generic/live/GGenericObject.h"
#include "model/attributes/DashboardAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLNetworkLocator.h"

namespace Vesk::Orvel::Logic::Entities {

// A user-defined link to a page: the building reports its address, the project gives the one
// shown until then and again after a general reset. It sends nothing.
class DashboardObject : public GGenericObject<Zir::DashboardAttributes>, public Rozodu::JIOVLNetworkLocator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLNetworkLocator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* url READ urlChannel CONSTANT FINAL)

public:
    DashboardObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~DashboardObject() override;

    Rozodu::OVLFUnit<QUrl, 1>* url() override { return m_url; }

private:
    IStoredChannelProp* urlChannel() const { return m_url; }

    Rozodu::OVLFUnit<QUrl, 1>* m_url = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
