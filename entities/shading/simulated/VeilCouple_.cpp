/*
 * Simulates a one-motor shade in the item protocol, with one unit for open, close and stop and
 * another for the target level. A unit's feedback signal leads to a handler that drives the shared
 * motor, and the motor's state and step signals go back out as state items under the class ids of
 * those units. Construction has two stages: the base builds the motor and the connections, then
 * the curtain or shutter constructor calls finishAs with its own class ids. The units keep what
 * was commanded, the motor where the shade really is.
 */
#include "entities/shading/simulated/VeilCouple_.h"

#include "app/ErrorBoundary.h"
#include "entities/core/tiers/TwinWire.h"
#include "entities/shading/simulated/ShadeMotor.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

using Rozodu::ClassId;

VeilCouple_::VeilCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_motion = new LoopbackEngine(this, ShadeMotor::kTravel, ShadeMotor::kTravelStart);
    storeActive(true);
    m_motionUnit.value = Rozodu::MotionShadingCommand::Stop;
    // Matches the motor's start at 0, so the commanded level and the real one agree until the
    // first command.
    m_levelUnit.value = 0;
    for (Rozodu::LbkFUnitBase* unit : units()) {
        unit->setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
        unit->setAckDelay(ShadeMotor::kAckMs);
    }
    // Whatever the action, the handler applies the held value again.
    connect(&m_motionUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __motion(key); });
    connect(&m_levelUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __positionLevel(key); });
    connect(m_motion, &LoopbackEngine::stateChanged, this, &VeilCouple_::onMotionStateChanged);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &VeilCouple_::onMotionValueChanged);
}

// Has to be called once from the constructor of the concrete kind, as only that knows the class
// ids. They are set before the units are linked and the twin is referenced, so listening starts
// with units that already carry their ids.
void VeilCouple_::finishAs(const ShadingLayout::Travel& travel)
{
    m_motionUnit.setClsId(travel.motion);
    m_levelUnit.setClsId(travel.positionLevel);
    for (Rozodu::LbkFUnitBase* unit : units()) {
        unit->link(navoManager());
        unit->setParent(this);
    }
    referenceFromBirth();
}

VeilCouple_::~VeilCouple_()
{
    // Deleting the motor first ends its signals while the units are still there, since both slots
    // read a class id from them.
    delete m_motion;
    m_motion = nullptr;
    Twin::dropReaders(*this, units());
}

QVector<Rozodu::LbkFUnitBase*> VeilCouple_::units()
{
    // Setup, listening, shutdown and teardown all walk this list, so a further unit has to be
    // added here to take part in them.
    return {&m_motionUnit, &m_levelUnit};
}

int VeilCouple_::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        for (Rozodu::LbkFUnitBase* unit : units())
            listen(unit);
    return count;
}

int VeilCouple_::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        for (Rozodu::LbkFUnitBase* unit : units())
            shutdown(unit);
    return count;
}

// Does nothing: the shade is moved by its motion and level commands alone.
void VeilCouple_::setActive(bool, bool, const QUuid&) {}

QVector<Rozodu::SynItem*> VeilCouple_::initialRozodu()
{
    // The level comes from the motor, not from the unit. After a command to 7500 that is stopped
    // at 3000, the unit still holds 7500 while a new session is told 3000.
    const int level = m_motion ? m_motion->value() : ShadeMotor::kTravelStart;
    return {Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(ClassId::Enum(m_motionUnit.clsId()), false),
                                    Rozodu::createEnum(ShadeMotor::travelState(m_motion), QString())),
            Rozodu::prepareAtomSt(static_cast<unsigned short>(level),
                                  makeAddress(ClassId::Enum(m_levelUnit.clsId()), false))};
}

QVector<Synchronizer::Variable> VeilCouple_::initialVariables()
{
    return {};
}

// stateChanged goes out with every motion command, even one that leaves the motor as it is, such
// as Stop at rest.
void VeilCouple_::__motion(const QUuid& key)
{
    ShadeMotor::driveTravel(m_motion, key, m_motionUnit.value);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void VeilCouple_::__positionLevel(const QUuid& key)
{
    // The motor picks the direction from where it stands. From 0 to 7500 it takes 75 steps of 100,
    // or 75 × 216 ms = 16.2 s.
    ShadeMotor::driveTo(m_motion, key, m_levelUnit.value);
}

// Runs started by a level command are reported here too, so the motion state shows Closing
// although no Close was sent.
void VeilCouple_::onMotionStateChanged(QUuid key, LoopbackEngine::State, LoopbackEngine::State to, int)
{
    runGuarded(QStringLiteral("shade motor state"), [&] {
        replySyn(ClassId::Enum(m_motionUnit.clsId()), key, ShadeMotor::kReportMs,
                 Rozodu::createEnum(ShadeMotor::travelState(to), QString()), false);
    });
}

// The new level is sent under the level unit's class id with the key the motor hands over, once
// per step: 100, 200 and so on when closing from 0.
void VeilCouple_::onMotionValueChanged(QUuid key, int, int to)
{
    runGuarded(QStringLiteral("shade motor step"), [&] {
        replySyn(ClassId::Enum(m_levelUnit.clsId()), key, ShadeMotor::kReportMs, Rozodu::createAtom(to), false);
    });
}

CurtainCouple_::CurtainCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager)
    : VeilCouple_(record, providers, manager)
{
    // Called in the body, after the base constructor has built the motor and connected the units.
    finishAs(ShadingLayout::Curtain::travel);
}

ShutterCouple_::ShutterCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager)
    : VeilCouple_(record, providers, manager)
{
    // The same base as the curtain; only the class ids taken from the shutter's layout differ.
    finishAs(ShadingLayout::Shutter::travel);
}

} // namespace Vesk::Orvel::Logic::Entities
