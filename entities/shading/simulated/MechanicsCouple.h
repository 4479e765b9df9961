#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

// The first-generation shading group of demo mode. Its open, close and stop variables drive the
// motion motors of its member twins, which then report for themselves. Its own flags are the three
// it announces at a session's start (neither opened nor closed, stopped), never changed.
class MechanicsCouple : public DuvovodazCplTemplate<Zir::Attributes>
{
public:
    MechanicsCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                    Synchronizer::INavoManager* manager);
    ~MechanicsCouple() override;

    int addRef() override;
    int release() override;
    // The carried value is never read: a valid command variable acts whatever it holds.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Mechanics; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override;

    // Every member's motion motor.
    void moveTo(LoopbackEngine::State state);

    bool opened() const { return m_opened; }
    bool closed() const { return m_closed; }
    bool stopped() const { return m_stopped; }
    const Couples& couples() const { return m_couples; }

private:
    const bool m_opened = false;
    const bool m_closed = false;
    const bool m_stopped = true;
    Couples m_couples;
};

} // namespace Vesk::Orvel::Logic::Entities
