#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/KnxControlPvdAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxControl.h"

namespace Vesk::Orvel::Logic::Entities {

// A KNX dimmer or relay: the state and control group addresses of the project for the
// inspector. It has no channels, sends nothing and subscribes nothing.
class KnxDmRlObject : public ProviderObjTemplate<Zir::KnxControlPvdAttributes, void>, public Rozodu::JIOVLKnxControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLKnxBase Vesk::Orvel::Rozodu::JIOVLKnxControl)
public:
    KnxDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KnxDmRlObject() override;

    // The dimmer's or the relay's family by the record's type; none (0) for another type.
    Rozodu::ClassId::Enum self() const override;
    QString state() const override;
    QString control() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
