#include "entities/lighting/simulated/DynamicLightCouple.h"

#include "app/values/Conversions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;
using Unit = Rozodu::LbkFUnitBase;

enum Legacy : unsigned int { On = 0, Off = 1, Index = 3, GroupOn = 5, GroupOff = 6 };

} // namespace

DynamicLightCouple::DynamicLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                       Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GValueLightCouple(record, providers, manager, R::DynamicLight_On, R::DynamicLight_ScenarioIndex)
    , m_history(std::move(history))
{
    m_value = rand().toUInt();
    storeActive(m_value != minValue());
    if (Twin::speaksItems()) {
        m_onUnit.value = isActive();
        m_valueUnit.value = static_cast<unsigned char>(m_value & 0xFFu);
        Twin::setUp(m_onUnit, R::DynamicLight_On, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_groupUnit, R::DynamicLight_GroupOn, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_valueUnit, R::DynamicLight_ScenarioIndex, Unit::AckAndFeedback, 10, manager, this);
        connect(&m_onUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, true); });
        connect(&m_valueUnit, &Unit::feedback, this, [this](Rozodu::Action::Enum, const QUuid& key) { __index(key); });
    }
    referenceFromBirth();
}

DynamicLightCouple::~DynamicLightCouple() = default;

int DynamicLightCouple::addRef()
{
    const int count = GValueLightCouple::addRef();
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, {On, Off, Index, GroupOn, GroupOff}, true);
    return count;
}

int DynamicLightCouple::release()
{
    const int count = GValueLightCouple::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, {On, Off, Index, GroupOn, GroupOff}, false);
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
    return QVariant(unsigned(__qrand()) % last + 1u);
}

void DynamicLightCouple::updateIndex(unsigned int value, const QUuid& key)
{
    updateValue(qMin(value, maxValue()), key);
}

void DynamicLightCouple::__on(const QUuid& key, bool group)
{
    const bool on = group ? m_groupUnit.value : m_onUnit.value;
    Twin::record(m_history, devId(), group ? R::DynamicLight_GroupOn : R::DynamicLight_On, QJsonValue(on));
    setActive(on, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DynamicLightCouple::__index(const QUuid& key)
{
    Twin::record(m_history, devId(), R::DynamicLight_ScenarioIndex, QJsonValue(int(m_valueUnit.value)));
    updateIndex(m_valueUnit.value, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DynamicLightCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                            const QDateTime&, bool)
{
    if (!valid)
        return;
    switch (index) {
    case On:
    case Off:
        setActive(index == On, true, QUuid());
        break;
    case GroupOn:
    case GroupOff:
        setActive(index == GroupOn, true, QUuid());
        break;
    case Index: {
        int number = 0;
        if (Twin::readInt(value, number))
            updateIndex(unsigned(number), QUuid());
        break;
    }
    default:
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

} // namespace Vesk::Orvel::Logic::Entities
