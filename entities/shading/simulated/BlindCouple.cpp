/*
 * Simulates a blind with two loopback engines, one for travel and one for the slats. Command
 * variables arrive in processVariableLow and are routed to one of the engines, whose signals come
 * back through four slots that publish the matching state variables. The reference count decides
 * whether the command variables are listened to.
 */
#include "entities/shading/simulated/BlindCouple.h"

#include "app/ErrorBoundary.h"
#include "entities/shading/simulated/LegacyDrive.h"

namespace Vesk::Orvel::Logic::Entities {

BlindCouple::BlindCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    // Both engines exist before their signals are connected and before the first reference, since
    // a command needs an engine to be routed to.
    m_motion = new LoopbackEngine(this, LegacyDrive::kTravelBounds, LegacyDrive::kTravelStart);
    m_rotation = new LoopbackEngine(this, LegacyDrive::kSlatBounds, LegacyDrive::kSlatStart);
    storeActive(true);
    connect(m_motion, &LoopbackEngine::stateChanged, this, &BlindCouple::onMotionStateChanged);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &BlindCouple::onMotionValueChanged);
    connect(m_rotation, &LoopbackEngine::stateChanged, this, &BlindCouple::onRotationStateChanged);
    connect(m_rotation, &LoopbackEngine::valueChanged, this, &BlindCouple::onRotationValueChanged);
    referenceFromBirth();
}

BlindCouple::~BlindCouple()
{
    delete m_rotation;
    // The pointers are cleared because the slots and initialVariables test them for null before
    // use.
    m_rotation = nullptr;
    delete m_motion;
    m_motion = nullptr;
}

QVector<int> BlindCouple::commands()
{
    // addRef and release both walk this list, so what is registered and what is taken back stay
    // the same.
    return LegacyDrive::commands(LegacyDrive::kTravel) + LegacyDrive::commands(LegacyDrive::kSlats);
}

int BlindCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        for (int index : commands())
            listenVariable(index);
    return count;
}

int BlindCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        for (int index : commands())
            shutdownVariable(index);
    return count;
}

void BlindCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                     bool)
{
    runGuarded(QStringLiteral("blind command"), [&] {
        // An invalid delivery moves nothing. A valid one counts as a command even when it is the
        // first delivery.
        if (!valid)
            return;
        // Travel is tried first, and the slats only if it does not take the index. An index that
        // neither takes ends here without an announcement.
        if (!LegacyDrive::route(index, LegacyDrive::kTravel, m_motion)
            && !LegacyDrive::route(index, LegacyDrive::kSlats, m_rotation))
            return;
        // The variable brings no key, so the signal carries an empty one.
        Q_EMIT stateChanged(this, QByteArray());
    });
}

QVector<Synchronizer::Variable> BlindCouple::initialVariables()
{
    // Both engines are dereferenced below, so one missing engine gives an empty list and not half
    // a state.
    if (!m_motion || !m_rotation)
        return {};
    return LegacyDrive::initialState(devId(), *m_motion, LegacyDrive::kTravel)
           + LegacyDrive::initialState(devId(), *m_rotation, LegacyDrive::kSlats);
}

void BlindCouple::onMotionStateChanged(const QUuid&, LoopbackEngine::State from, LoopbackEngine::State to, int value)
{
    runGuarded(QStringLiteral("blind drive state"), [&] {
        if (m_motion)
            LegacyDrive::publishState(*this, *m_motion, LegacyDrive::kTravel, from, to, value);
    });
}

void BlindCouple::onMotionValueChanged(const QUuid&, int from, int to)
{
    runGuarded(QStringLiteral("blind drive step"), [&] {
        if (m_motion)
            LegacyDrive::publishValue(*this, *m_motion, LegacyDrive::kTravel, from, to);
    });
}

void BlindCouple::onRotationStateChanged(const QUuid&, LoopbackEngine::State from, LoopbackEngine::State to,
                                         int value)
{
    runGuarded(QStringLiteral("blind slat state"), [&] {
        if (m_rotation)
            LegacyDrive::publishState(*this, *m_rotation, LegacyDrive::kSlats, from, to, value);
    });
}

void BlindCouple::onRotationValueChanged(const QUuid&, int from, int to)
{
    runGuarded(QStringLiteral("blind slat step"), [&] {
        // Uses the slat row, so a slat step is kept apart from the travel variables.
        if (m_rotation)
            LegacyDrive::publishValue(*this, *m_rotation, LegacyDrive::kSlats, from, to);
    });
}

} // namespace Vesk::Orvel::Logic::Entities
