/*
 * Simulates a blind of the item protocol with two loopback engines and four loopback units. Motion
 * and level share the travel engine, rotation and angle the slat engine. A unit's feedback signal
 * runs a handler that passes the unit's held value and the key to its engine. The engine's signals
 * then lead to replies on the function class concerned, each under the key the signal brought.
 */
#include "entities/shading/simulated/BlindCouple_.h"

#include "app/ErrorBoundary.h"
#include "entities/core/tiers/TwinWire.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/simulated/ShadeMotor.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using BlindRow = ShadingLayout::Blind;

} // namespace


BlindCouple_::BlindCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                           Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_motion = new LoopbackEngine(this, ShadeMotor::kTravel, ShadeMotor::kTravelStart);
    m_rotation = new LoopbackEngine(this, ShadeMotor::kSlats, ShadeMotor::kSlatsStart);
    storeActive(true);
    // The handlers read these values and not the feedback's arguments, so each unit needs one
    // before the first feedback can arrive.
    m_motionUnit.value = Rozodu::MotionShadingCommand::Stop;
    m_levelUnit.value = 0;
    m_rotationUnit.value = Rozodu::RotationShadingCommand::Stop;
    m_angleUnit.value = ShadeMotor::kSlatsStart;
    for (Rozodu::LbkFUnitBase* unit : units()) {
        unit->setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
        unit->setAckDelay(ShadeMotor::kAckMs);
    }
    m_motionUnit.setClsId(BlindRow::travel.motion);
    m_levelUnit.setClsId(BlindRow::travel.positionLevel);
    m_rotationUnit.setClsId(BlindRow::slats.rotation);
    m_angleUnit.setClsId(BlindRow::slats.positionAngle);
    // Runs after the class ids are set, so a unit already has its function class when it is linked
    // to the manager.
    for (Rozodu::LbkFUnitBase* unit : units()) {
        unit->link(manager);
        unit->setParent(this);
    }
    // Whatever the action, each handler applies its unit's held value again.
    connect(&m_motionUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __motion(key); });
    connect(&m_levelUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __positionLevel(key); });
    connect(&m_rotationUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __rotation(key); });
    connect(&m_angleUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __positionAngle(key); });
    connect(m_motion, &LoopbackEngine::stateChanged, this, &BlindCouple_::onMotionStateChanged);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &BlindCouple_::onMotionValueChanged);
    connect(m_rotation, &LoopbackEngine::stateChanged, this, &BlindCouple_::onRotationStateChanged);
    connect(m_rotation, &LoopbackEngine::valueChanged, this, &BlindCouple_::onRotationValueChanged);
    // Taken last: by now the units have their class, manager, parent and handlers, and the engines
    // are connected.
    referenceFromBirth();
}

BlindCouple_::~BlindCouple_()
{
    delete m_motion;
    m_motion = nullptr;
    delete m_rotation;
    m_rotation = nullptr;
    // The units are members and are destroyed once this body ends, so this has to run while they
    // still exist.
    Twin::dropReaders(*this, units());
}

QVector<Rozodu::LbkFUnitBase*> BlindCouple_::units()
{
    // Setup, listening and teardown all walk this list, so a unit left out would miss each of
    // them. Class ids, start values and handlers are still assigned one by one in the constructor.
    return {&m_motionUnit, &m_levelUnit, &m_rotationUnit, &m_angleUnit};
}

int BlindCouple_::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Only the step from 0 to 1 registers the units; release undoes it when the count is back at
    // 0.
    if (count == 1)
        for (Rozodu::LbkFUnitBase* unit : units())
            listen(unit);
    return count;
}

int BlindCouple_::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        for (Rozodu::LbkFUnitBase* unit : units())
            shutdown(unit);
    return count;
}

void BlindCouple_::setActive(bool, bool, const QUuid&) {}

QVector<Rozodu::SynItem*> BlindCouple_::initialRozodu()
{
    // Without an engine the start position is reported in place of a current one.
    const int level = m_motion ? m_motion->value() : ShadeMotor::kTravelStart;
    const int angle = m_rotation ? m_rotation->value() : ShadeMotor::kSlatsStart;
    // Gives one state item for each unit's function class. The casts choose the atom's type:
    // unsigned short for the level, signed short for the angle.
    return {Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(BlindRow::travel.motion, false),
                                    Rozodu::createEnum(ShadeMotor::travelState(m_motion), QString())),
            Rozodu::prepareAtomSt(static_cast<unsigned short>(level),
                                  makeAddress(BlindRow::travel.positionLevel, false)),
            Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(BlindRow::slats.rotation, false),
                                    Rozodu::createEnum(ShadeMotor::slatsState(m_rotation), QString())),
            Rozodu::prepareAtomSt(static_cast<short>(angle), makeAddress(BlindRow::slats.positionAngle, false))};
}

QVector<Synchronizer::Variable> BlindCouple_::initialVariables()
{
    // This twin reports through items only, so it has no variables to start with.
    return {};
}

void BlindCouple_::__motion(const QUuid& key)
{
    ShadeMotor::driveTravel(m_motion, key, m_motionUnit.value);
    // Only the motion and rotation handlers announce a change; level and angle commands drive
    // their engine without it.
    Q_EMIT stateChanged(this, key.toByteArray());
}

void BlindCouple_::__positionLevel(const QUuid& key)
{
    // Acts on the same engine as __motion, so a level target and an open, close or stop command
    // steer one shared position.
    ShadeMotor::driveTo(m_motion, key, m_levelUnit.value);
}

void BlindCouple_::__rotation(const QUuid& key)
{
    ShadeMotor::driveSlats(m_rotation, key, m_rotationUnit.value);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void BlindCouple_::__positionAngle(const QUuid& key)
{
    // Shares the slat engine with __rotation in the same way, and leaves travel untouched.
    ShadeMotor::driveTo(m_rotation, key, m_angleUnit.value);
}

void BlindCouple_::onMotionStateChanged(QUuid key, LoopbackEngine::State, LoopbackEngine::State to, int)
{
    runGuarded(QStringLiteral("blind travel state"), [&] {
        // The reply carries only the new state, translated to the protocol's motion state; the
        // position goes out separately from onMotionValueChanged.
        replySyn(BlindRow::travel.motion, key, ShadeMotor::kReportMs,
                 Rozodu::createEnum(ShadeMotor::travelState(to), QString()), false);
    });
}

void BlindCouple_::onMotionValueChanged(QUuid key, int, int to)
{
    runGuarded(QStringLiteral("blind travel step"), [&] {
        // Runs once for each value change the engine signals, so a single command can lead to
        // several replies.
        replySyn(BlindRow::travel.positionLevel, key, ShadeMotor::kReportMs, Rozodu::createAtom(to), false);
    });
}

void BlindCouple_::onRotationStateChanged(QUuid key, LoopbackEngine::State, LoopbackEngine::State to, int)
{
    runGuarded(QStringLiteral("blind slats state"), [&] {
        // Slat states have a function class of their own, so the slats can report turning while
        // the travel state stays as it was.
        replySyn(BlindRow::slats.rotation, key, ShadeMotor::kReportMs,
                 Rozodu::createEnum(ShadeMotor::slatsState(to), QString()), false);
    });
}

void BlindCouple_::onRotationValueChanged(QUuid key, int, int to)
{
    runGuarded(QStringLiteral("blind slats step"), [&] {
        // Sends the angle reached, not the difference from the one before.
        replySyn(BlindRow::slats.positionAngle, key, ShadeMotor::kReportMs, Rozodu::createAtom(to), false);
    });
}

} // namespace Vesk::Orvel::Logic::Entities
