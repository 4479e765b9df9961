#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The air subsystem of demo mode: it groups the twins of its engineries and answers nothing,
// so it has no units to register and announces nothing.
class AirCouple : public DuvovodazCplTemplate<Zir::Attributes>
{
    Q_OBJECT
public:
    AirCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
              Synchronizer::INavoManager* manager);
    ~AirCouple() override;

    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Air; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
};

} // namespace Vesk::Orvel::Logic::Entities
