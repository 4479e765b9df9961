#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/ButtonAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"

namespace Vesk::Orvel::Logic::Entities {

// The generic button of demo mode: its on value starts off and follows every set, each answered
// 300 ms and 1200 ms ahead by the unit itself; a new session is told the value.
class ButtonCouple : public GGenericCouple<Zir::ButtonAttributes>, public Rozodu::JILbkOn
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkOn)

public:
    ButtonCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ButtonCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;

    bool on() const override { return m_on->value; }

private:
    Rozodu::LbkFUnit<bool>* m_on = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
