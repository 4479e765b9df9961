#pragma once

#include "entities/hardware/simulated/DaliPvdCouple.h"
#include "model/attributes/VintraPvdAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a dimmer or relay channel of a DALI gateway: the lighting channels and the
// gateway's version text, reached on the line by its channel number. Registered from birth;
// a type other than the gateway's dimmer and relay gets no ids and registers nothing.
class VintraDmRlCouple : public DaliPvdCouple<Zir::VintraPvdAttributes>,
                         public Rozodu::JILbkDaliDevice,
                         public Rozodu::JILbkVintraInfo
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDaliLighting
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkVintraInfo)
public:
    VintraDmRlCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraDmRlCouple() override;

    int addRef() override;
    int release() override;
    // VintraDimmer or VintraRelay by the record's type; Unknown for another.
    Rozodu::ClassId::Enum self() const override;
    // A gateway channel announces nothing to a new client.
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    // (Device, "channel"); (Broadcast, 255) without attributes.
    Rozodu::BusBinder binder() const override;
    QString version() const override { return m_version.value; }

private:
    // Registers (removes) the version, then the lighting units.
    void listenAll(bool on);

    Rozodu::LbkFUnit<QString> m_version;
};

} // namespace Vesk::Orvel::Logic::Entities
