/*
 * Simulates a single travel drive that is commanded and reported through legacy variables. A
 * command variable passes through LegacyDrive::route to the drive, and the drive's two signals
 * come back through the slots, which publish flags and closeness. The drive's position is the only
 * one kept, so a new session's variables are read from it. The command subscriptions last from the
 * first reference to the last.
 */
#include "entities/shading/simulated/VeilCouple.h"

#include "app/ErrorBoundary.h"
#include "entities/shading/simulated/LegacyDrive.h"

namespace Vesk::Orvel::Logic::Entities {

VeilCouple::VeilCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_motion = new LoopbackEngine(this, LegacyDrive::kTravelBounds, LegacyDrive::kTravelStart);
    storeActive(true);
    connect(m_motion, &LoopbackEngine::stateChanged, this, &VeilCouple::onMotionStateChanged);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &VeilCouple::onMotionValueChanged);
    referenceFromBirth();
}

VeilCouple::~VeilCouple()
{
    // The drive is also a child of this object, but left to the QObject base it would outlive the
    // twin's own part and could still signal into it.
    delete m_motion;
    m_motion = nullptr;
}

int VeilCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        for (int index : LegacyDrive::commands(LegacyDrive::kTravel))
            listenVariable(index);
    return count;
}

int VeilCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        for (int index : LegacyDrive::commands(LegacyDrive::kTravel))
            shutdownVariable(index);
    return count;
}

void VeilCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                    bool)
{
    runGuarded(QStringLiteral("veil command"), [&] {
        // route both recognises the index and starts the run, so an invalid value has to be turned
        // away before it is called.
        if (!valid || !LegacyDrive::route(index, LegacyDrive::kTravel, m_motion))
            return;
        Q_EMIT stateChanged(this, QByteArray());
    });
}

QVector<Synchronizer::Variable> VeilCouple::initialVariables()
{
    // The drive is gone once destruction has begun, and then there is no position to tell.
    if (!m_motion)
        return {};
    return LegacyDrive::initialState(devId(), *m_motion, LegacyDrive::kTravel);
}

void VeilCouple::onMotionStateChanged(const QUuid&, LoopbackEngine::State from, LoopbackEngine::State to, int value)
{
    runGuarded(QStringLiteral("veil drive state"), [&] {
        if (m_motion)
            LegacyDrive::publishState(*this, *m_motion, LegacyDrive::kTravel, from, to, value);
    });
}

// The first step away from open, 0 to 1, sends Opened false and then closeness 1; the next, 1 to
// 2, sends the closeness alone.
void VeilCouple::onMotionValueChanged(const QUuid&, int from, int to)
{
    runGuarded(QStringLiteral("veil drive step"), [&] {
        if (m_motion)
            LegacyDrive::publishValue(*this, *m_motion, LegacyDrive::kTravel, from, to);
    });
}

} // namespace Vesk::Orvel::Logic::Entities
