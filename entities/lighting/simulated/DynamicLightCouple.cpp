/*
 * Keeps one number, the scenario index in m_value, and an on state beside it, and changes both on
 * commands from either of two protocols. In item mode the feedback of a unit leads to __on or
 * __index, which write the demo journal and then apply the value; in legacy mode
 * processVariableLow applies the same changes without a journal entry. Index commands of both
 * kinds pass through updateIndex, which keeps them within the scenarios. Commands are subscribed
 * while at least one reference is held.
 */
#include "entities/lighting/simulated/DynamicLightCouple.h"

#include "app/values/Conversions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Unit = Rozodu::LbkFUnitBase;
using DynamicRow = LightLayout::DynamicLight;

// The legacy commands, in the order the twin subscribes them.
QVector<int> dynamicCommands()
{
    const LightLayout::OnOff& onOff = DynamicRow::onOff;
    return {onOff.legacyIndex(true, true), onOff.legacyIndex(false, true), DynamicRow::indexCommand,
            onOff.legacyIndex(true, false), onOff.legacyIndex(false, false)};
}

} // namespace

DynamicLightCouple::DynamicLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                       Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GValueLightCouple(record, providers, manager, DynamicRow::onOff.single, DynamicRow::indexClass,
                        DynamicRow::onState, DynamicRow::indexState)
    , m_history(std::move(history))
{
    // The draw is 1 or higher when there are two or more scenarios, so the twin then starts on;
    // with fewer it draws 0 and starts off.
    m_value = rand().toUInt();
    storeActive(m_value != minValue());
    if (Twin::speaksItems()) {
        m_onUnit.value = isActive();
        m_valueUnit.value = static_cast<unsigned char>(m_value & 0xFFu);
        Twin::setUp(m_onUnit, DynamicRow::onOff.single, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_groupUnit, DynamicRow::onOff.group, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_valueUnit, DynamicRow::indexClass, Unit::AckAndFeedback, 10, manager, this);
        connect(&m_onUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, true); });
        connect(&m_valueUnit, &Unit::feedback, this, [this](Rozodu::Action::Enum, const QUuid& key) { __index(key); });
    }
    // Stays behind the unit setup, because the first reference subscribes the units and they must
    // be configured by then.
    referenceFromBirth();
}

DynamicLightCouple::~DynamicLightCouple() = default;

int DynamicLightCouple::addRef()
{
    const int count = GValueLightCouple::addRef();
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, dynamicCommands(), true);
    return count;
}

int DynamicLightCouple::release()
{
    // The twin is still used after the count reaches 0, so the base release must leave it alive.
    const int count = GValueLightCouple::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, dynamicCommands(), false);
    return count;
}

int DynamicLightCouple::scenarioCount() const
{
    return attributes() ? attributes()->get_scenarios().size() : 0;
}

unsigned int DynamicLightCouple::maxValue() const
{
    // Without a second scenario there is nothing to switch to: the range shrinks to index 0
    // instead of wrapping below it.
    return unsigned(qMax(scenarioCount() - 1, 0));
}

QVariant DynamicLightCouple::rand() const
{
    const unsigned int last = maxValue();
    if (last == 0)
        return QVariant(0u);
    // With 4 scenarios last is 3, and the remainder 0 to 2 plus 1 gives 1 to 3. The early return
    // above also prevents a division by zero.
    return QVariant(unsigned(__qrand()) % last + 1u);
}

void DynamicLightCouple::updateIndex(unsigned int value, const QUuid& key)
{
    updateValue(qMin(value, maxValue()), key);
}

void DynamicLightCouple::__on(const QUuid& key, bool group)
{
    const bool on = group ? m_groupUnit.value : m_onUnit.value;
    Twin::record(m_history, devId(), group ? DynamicRow::onOff.group : DynamicRow::onOff.single, QJsonValue(on));
    setActive(on, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DynamicLightCouple::__index(const QUuid& key)
{
    // The journal gets the index as commanded, before clamping: with 4 scenarios a command of 9 is
    // recorded as 9 and applied as 3.
    Twin::record(m_history, devId(), DynamicRow::indexClass, QJsonValue(int(m_valueUnit.value)));
    updateIndex(m_valueUnit.value, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DynamicLightCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                            const QDateTime&, bool)
{
    if (!valid)
        return;
    bool on = false;
    if (Twin::switchedBy(index, DynamicRow::onOff, on)) {
        setActive(on, true, QUuid());
    } else if (index == unsigned(DynamicRow::indexCommand)) {
        int number = 0;
        // A value that cannot be read leaves the index alone, yet stateChanged is still emitted
        // below.
        if (Twin::readInt(value, number))
            updateIndex(unsigned(number), QUuid());
    } else {
        // An index that is none of this twin's commands ends here without a signal.
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

} // namespace Vesk::Orvel::Logic::Entities
