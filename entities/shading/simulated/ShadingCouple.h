#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/shading/JILbkShadingEngine.h"
#include "packets/units/simulated/LbkEnumFUnit.h"

#include <QSharedPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

// The shading group of demo mode. It takes the group's motion and rotation commands, acknowledges
// them and drives the motors of its member twins, which then report for themselves; the group
// itself reports nothing, so the live group's channels stay empty. It has no unit for the group's
// level and angle: those commands find no reader and go unanswered.
class ShadingCouple : public DuvovodazCplTemplate<Zir::Attributes>,
                      public Rozodu::JILbkShadingEngine
{
    Q_OBJECT
public:
    ShadingCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                  Synchronizer::INavoManager* manager);
    ~ShadingCouple() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Shading; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }

    Rozodu::MotionShadingCommand::Enum motion() const override { return m_motion.value; }
    Rozodu::RotationShadingCommand::Enum rotation() const override { return m_rotation.value; }

    // Every member's motion motor, one motor or two alike.
    void moveTo(LoopbackEngine::State state);
    // Only the members with slats.
    void rotateTo(LoopbackEngine::State state);

    // Apply the command the unit holds now, whatever the action that got it there.
    void __motion(const QUuid& key);
    void __rotation(const QUuid& key);

    // The shutters, curtains and blinds in the record's order; an empty entry for a member that is
    // no simulated device.
    const Couples& couples() const { return m_couples; }

private:
    Rozodu::LbkEnumFUnit<Rozodu::MotionShadingCommand::Enum> m_motion;
    Rozodu::LbkEnumFUnit<Rozodu::RotationShadingCommand::Enum> m_rotation;
    Couples m_couples;
};

// The shade members of a group's subsystem: shutters, curtains and blinds in the record's order, an
// empty entry for one that is no simulated device; every other type is left out.
DuvovodazCouple::Couples shadeCouples(const DuvovodazShell::Members& members);

// Moves the travel motor of every member under the null key, one motor or two alike; the groups'
// commands go no further than that.
void moveShades(const DuvovodazCouple::Couples& members, LoopbackEngine::State state);

} // namespace Vesk::Orvel::Logic::Entities
