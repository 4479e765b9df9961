#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/SelectorAttributes.h"
#include "packets/interfaces/simulated/generic/JILbkGenericSelector.h"

namespace Vesk::Orvel::Logic::Entities {

// The generic selector of demo mode: it starts in the project's first mode and takes every set
// as it comes, a name the project does not list too, each answered 300 ms and 1200 ms ahead by
// the unit itself; a new session is told the mode, unless the project lists none.
class SelectorCouple : public GGenericCouple<Zir::SelectorAttributes>, public Rozodu::JILbkGenericSelector
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkGenericSelector)

public:
    SelectorCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~SelectorCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;

    QString mode() const override { return m_mode->value; }

private:
    Rozodu::LbkFUnit<QString>* m_mode = nullptr;
    // Whether the project lists a mode (the empty slot of a JSON null counts for none).
    bool m_hasModes = false;
};

} // namespace Vesk::Orvel::Logic::Entities
