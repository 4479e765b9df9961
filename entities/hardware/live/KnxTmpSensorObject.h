#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/KnxBasePvdAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxBase.h"

namespace Vesk::Orvel::Logic::Entities {

// A KNX temperature sensor: its state group address for the inspector, nothing on the wire.
class KnxTmpSensorObject : public ProviderObjTemplate<Zir::KnxBasePvdAttributes, void>, public Rozodu::JIOVLKnxBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLKnxBase)
public:
    KnxTmpSensorObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KnxTmpSensorObject() override;

    Rozodu::ClassId::Enum self() const override;
    QString state() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
