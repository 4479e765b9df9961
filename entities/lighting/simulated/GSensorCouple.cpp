/*
 * Switches a sensor's on state from feedback of its on unit, from a legacy variable or by a direct
 * call, all of which meet in setActive(). That method compares with the stored active flag, so
 * only a real change is stored and sent, as an item or as a legacy bool. finish() fills the unit
 * list that subscribe() walks on the first and last reference.
 */
#include "entities/lighting/simulated/GSensorCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/AtomData.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Unit = Rozodu::LbkFUnitBase;

} // namespace

GSensorCouple::GSensorCouple(const Zir::Enginery* record, const Providers& providers,
                             Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history,
                             Rozodu::ClassId::Enum onClass, int onState)
    : EngineryCplTemplate(record, providers, manager)
    , m_history(std::move(history))
    , m_onClass(onClass)
    , m_onState(onState)
{
    m_onUnit.value = false;
}

GSensorCouple::~GSensorCouple() = default;

void GSensorCouple::finish(const QVector<QPair<Rozodu::LbkFUnitBase*, Rozodu::ClassId::Enum>>& others)
{
    m_units = {&m_onUnit};
    for (const auto& other : others)
        m_units.append(other.first);
    if (Twin::speaksItems()) {
        Twin::setUp(m_onUnit, m_onClass, Unit::AckAndFeedback, 10, navoManager(), this);
        for (const auto& other : others)
            Twin::setUp(*other.first, other.second, Unit::AckAndState, -1, navoManager(), this);
        connect(&m_onUnit, &Unit::feedback, this, [this](Rozodu::Action::Enum, const QUuid& key) { __on(key); });
    }
    // Last, because the first reference makes addRef() listen to each entry of m_units, which must
    // have its class and writer by then.
    referenceFromBirth();
}

int GSensorCouple::addRef()
{
    // Only the step from 0 to 1 subscribes; further references leave the subscriptions alone until
    // release() reaches 0.
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        subscribe(true);
    return count;
}

int GSensorCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        subscribe(false);
    return count;
}

void GSensorCouple::subscribe(bool on)
{
    if (!Twin::speaksItems()) {
        for (int index : {LightLayout::kSwitchOn, LightLayout::kSwitchOn + 1})
            on ? listenVariable(index) : shutdownVariable(index);
        return;
    }
    for (Rozodu::LbkFUnitBase* unit : qAsConst(m_units))
        on ? listen(unit) : shutdown(unit);
}

void GSensorCouple::setActive(bool on, bool, const QUuid& key)
{
    if (on == isActive())
        return;
    storeActive(on);
    if (!Twin::speaksItems()) {
        sendBool(m_onState, on);
        return;
    }
    m_onUnit.value = on;
    replySyn(m_onClass, key, 40, Rozodu::createAtom(on), false);
}

// Every action the unit accepts ends here: a get records the value it leaves as it is.
void GSensorCouple::__on(const QUuid& key)
{
    // The unit already holds the new value while isActive() still holds the old one, so
    // setActive() can see the change. Setting on twice is recorded and signalled twice, but
    // replySyn() runs once.
    const bool wanted = m_onUnit.value;
    Twin::record(m_history, devId(), m_onClass, QJsonValue(wanted));
    setActive(wanted, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void GSensorCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                       bool)
{
    bool on = false;
    if (!valid || !Twin::switchedBy(index, LightLayout::kSwitchOn, on))
        return;
    setActive(on, false, QUuid());
    // Signalled even when setActive() found nothing to change, for example index 1 while already
    // off.
    Q_EMIT stateChanged(this, QByteArray());
}

} // namespace Vesk::Orvel::Logic::Entities
