#pragma once

#include "entities/core/tiers/ServerCouple.h"
#include "model/attributes/SopraSrvAttributes.h"
#include "packets/interfaces/simulated/hardware/JILbkSopraServer.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a Sopra server: answers gets of its properties with the text last set
// (none at birth), from its birth to its destruction.
class SopraCouple : public ServerCplTemplate<Zir::SopraSrvAttributes, void>, public Rozodu::JILbkSopraServer
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkSopraServer)
public:
    SopraCouple(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager);
    ~SopraCouple() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Sopra; }
    QString properties() const override { return m_properties->value; }

private:
    Rozodu::LbkFUnit<QString>* m_properties;
};

} // namespace Vesk::Orvel::Logic::Entities
