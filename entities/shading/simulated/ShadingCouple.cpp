/*
 * Relays a shading group's motion and rotation commands to the motors of its members. A command
 * reaches one of the two units, whose feedback signal calls __motion or __rotation; these read the
 * value the unit holds, choose a direction and walk the collected members. The member list is
 * built once in the constructor, before the twin is referenced, and the units are listened to from
 * the first reference to the last. The two free functions hold the part that needs no units,
 * collecting the shades and moving their travel motors.
 */
#include "entities/shading/simulated/ShadingCouple.h"

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/TwinWire.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The group acknowledges as fast as the members do.
constexpr qint64 kAckDelayMs = 10;

} // namespace

// Null shells and other types are dropped, but a shade whose cast fails is still appended, as a
// null pointer. A shutter, a lamp and a blind that is no EngineryCouple thus give two entries, the
// second one null, so whoever walks the list has to check each entry.
DuvovodazCouple::Couples shadeCouples(const DuvovodazShell::Members& members)
{
    DuvovodazCouple::Couples out;
    for (const QSharedPointer<EngineryShell>& shell : members) {
        if (!shell)
            continue;
        const Zir::EngineryType::Enum type = shell->type();
        if (type != Zir::EngineryType::Shutter && type != Zir::EngineryType::Curtain &&
            type != Zir::EngineryType::Blind)
            continue;
        out.append(qSharedPointerDynamicCast<EngineryCouple>(shell));
    }
    return out;
}

ShadingCouple::ShadingCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                             Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    // Both units start at Stop, so motion() and rotation() have a defined answer before the first
    // command.
    m_motion.value = Rozodu::MotionShadingCommand::Stop;
    m_rotation.value = Rozodu::RotationShadingCommand::Stop;
    m_couples = shadeCouples(this->members());
    const struct
    {
        Rozodu::LbkFUnitBase* unit;
        Rozodu::ClassId::Enum cls;
    } units[] = {{&m_motion, Rozodu::ClassId::Shading_Motion}, {&m_rotation, Rozodu::ClassId::Shading_Rotation}};
    for (const auto& row : units) {
        row.unit->setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
        row.unit->setAckDelay(kAckDelayMs);
        row.unit->setClsId(row.cls);
        row.unit->link(manager);
        // The units are members as well as children: they are destroyed before the QObject base
        // and leave its child list then, so the base does not try to delete them.
        row.unit->setParent(this);
    }
    connect(&m_motion, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __motion(key); });
    connect(&m_rotation, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __rotation(key); });
    // Comes last, when the member list, the links and both connections are in place for a first
    // command.
    referenceFromBirth();
}

ShadingCouple::~ShadingCouple()
{
    // The units are members: their registrations go before they do.
    Twin::dropReaders(*this, {&m_motion, &m_rotation});
}

int ShadingCouple::addRef()
{
    const int count = DuvovodazCplTemplate::addRef();
    // The group's commands arrive as items whatever the demo's protocol option.
    if (count == 1) {
        listen(&m_motion);
        listen(&m_rotation);
    }
    return count;
}

int ShadingCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    // Mirrors addRef: only the drop to zero ends the listening, while other holders keep it alive.
    if (count == 0) {
        shutdown(&m_motion);
        shutdown(&m_rotation);
    }
    return count;
}

void moveShades(const DuvovodazCouple::Couples& members, LoopbackEngine::State state)
{
    const QUuid none;
    for (const QSharedPointer<EngineryCouple>& member : members) {
        if (!member)
            continue;
        // The one-motor interface is tried first and the two-motor one second, so a member gets at
        // most one call; a member with neither is passed over.
        if (auto* one = dynamic_cast<EngineFacility*>(member.data()))
            one->moveTo(none, state);
        else if (auto* two = dynamic_cast<EngineFacility2*>(member.data()))
            two->moveTo(none, state);
    }
}

void ShadingCouple::moveTo(LoopbackEngine::State state)
{
    moveShades(m_couples, state);
}

// The one-motor members fail the cast and stay still, so a rotation command to a mixed group turns
// only the slats of its blinds.
void ShadingCouple::rotateTo(LoopbackEngine::State state)
{
    const QUuid none;
    for (const QSharedPointer<EngineryCouple>& member : qAsConst(m_couples))
        if (auto* two = member ? dynamic_cast<EngineFacility2*>(member.data()) : nullptr)
            two->rotateTo(none, state);
}

// The key of the command goes into stateChanged alone; the members are driven under the null key.
// Close, for example, becomes Up and sends each travel motor towards its closed end.
void ShadingCouple::__motion(const QUuid& key)
{
    using M = Rozodu::MotionShadingCommand;
    switch (m_motion.value) {
    case M::Open: moveTo(LoopbackEngine::Down); break;
    case M::Stop: moveTo(LoopbackEngine::Rest); break;
    case M::Close: moveTo(LoopbackEngine::Up); break;
    }
    emit stateChanged(this, key.toByteArray());
}

void ShadingCouple::__rotation(const QUuid& key)
{
    using R = Rozodu::RotationShadingCommand;
    switch (m_rotation.value) {
    case R::CW: rotateTo(LoopbackEngine::Down); break;
    case R::Stop: rotateTo(LoopbackEngine::Rest); break;
    case R::CCW: rotateTo(LoopbackEngine::Up); break;
    }
    emit stateChanged(this, key.toByteArray());
}

} // namespace Vesk::Orvel::Logic::Entities
