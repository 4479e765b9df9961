#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/KnxMotorAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxMotor.h"

namespace Vesk::Orvel::Logic::Entities {

// A KNX motor: its state, control and stop group addresses for the inspector, nothing on the
// wire.
class KnxMotorObject : public ProviderObjTemplate<Zir::KnxMotorAttributes, void>, public Rozodu::JIOVLKnxMotor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLKnxBase Vesk::Orvel::Rozodu::JIOVLKnxControl Vesk::Orvel::Rozodu::JIOVLKnxMotor)
public:
    KnxMotorObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KnxMotorObject() override;

    Rozodu::ClassId::Enum self() const override;
    QString state() const override;
    QString control() const override;
    QString stop() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
