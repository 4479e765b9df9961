#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The handling subsystem of demo mode: its cameras, door phones and panels have no twins, its
// scenarios answer for themselves, so it only counts its references and answers nothing.
class HandlingCouple : public DuvovodazCplTemplate<Zir::Attributes>
{
    Q_OBJECT
public:
    HandlingCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~HandlingCouple() override;

    // Every legacy value is ignored.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;
};

} // namespace Vesk::Orvel::Logic::Entities
