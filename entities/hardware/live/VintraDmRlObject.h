#pragma once

#include "entities/hardware/live/DaliPvdObject.h"
#include "model/attributes/VintraPvdAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"

namespace Vesk::Orvel::Logic::Entities {

// A DALI gear on a gateway line: the lighting channels every gear reports and the version
// text the gateway gives for it, addressed by its short address ("channel"). No identity,
// binding or device-type part. Dimmer and relay are one class; the type picks the ids.
class VintraDmRlObject : public DaliPvdObject<Zir::VintraPvdAttributes>,
                         public Rozodu::JIOVLDaliDevice,
                         public Rozodu::JIOVLVintraInfo
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDaliLighting
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLVintraInfo)
public:
    VintraDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraDmRlObject() override;

    int addRef() override;
    int release() override;
    // VintraDimmer or VintraRelay by the record's type; Unknown for another.
    Rozodu::ClassId::Enum self() const override;
    // (Device, "channel"); (Broadcast, 255) without attributes.
    Rozodu::BusBinder binder() const override;

    Rozodu::OVLFUnit<QString, 0>* version() override { return &m_version; }

private:
    // Registers (removes) the version, then the lighting channels.
    void registerAll(bool on);

    Rozodu::OVLFUnit<QString, 0> m_version;
};

} // namespace Vesk::Orvel::Logic::Entities
