#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/RegulatorAttributes.h"
#include "packets/interfaces/simulated/generic/JILbkGenericRegulator.h"

namespace Vesk::Orvel::Logic::Entities {

// The generic regulator of demo mode: its level starts at 0 and takes every set as it comes,
// outside the project's bounds too, each answered 300 ms and 1200 ms ahead by the unit itself; a
// new session is told the level.
class RegulatorCouple : public GGenericCouple<Zir::RegulatorAttributes>, public Rozodu::JILbkGenericRegulator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkGenericRegulator)

public:
    RegulatorCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~RegulatorCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;

    double level() const override { return m_level->value; }

private:
    Rozodu::LbkFUnit<double>* m_level = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
