/*
 * Plays the part of a dimming light: it starts at a random level, takes on/off and level commands,
 * and announces the result through stateChanged. Commands arrive either as items, through the
 * units and __on() or __level(), or as legacy variables, through processVariableLow(). Both ways
 * meet in setActive() and updateLevel(), which hold the state rules. Subscriptions last from the
 * first reference to the last release.
 */
#include "entities/lighting/simulated/DimmingLightCouple.h"

#include "app/values/Conversions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Unit = Rozodu::LbkFUnitBase;
using DimmingRow = LightLayout::DimmingLight;

// The legacy commands, in the order the twin subscribes them.
QVector<int> dimmingCommands()
{
    return {DimmingRow::onOff.legacyIndex(true, true),   DimmingRow::onOff.legacyIndex(false, true),
            DimmingRow::level.legacySingle,              DimmingRow::onOff.legacyIndex(true, false),
            DimmingRow::onOff.legacyIndex(false, false), DimmingRow::level.legacyGroup};
}

} // namespace

DimmingLightCouple::DimmingLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                       Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GValueLightCouple(record, providers, manager, DimmingRow::onOff.single, DimmingRow::level.single,
                        DimmingRow::onState, DimmingRow::levelState)
    , m_history(std::move(history))
{
    m_value = rand().toUInt();
    // Keeps the on state in step with the drawn level: a draw of 0 starts the light off.
    storeActive(m_value != 0);
    const bool items = Twin::speaksItems();
    m_chart = std::make_unique<GLightingLbkResource>(this, LoopbackEntries(), items, true);
    if (items) {
        // The units take over the starting state before they are set up, so that they do not begin
        // with their defaults.
        m_onUnit.value = isActive();
        m_valueUnit.value = static_cast<unsigned char>(m_value);
        Twin::setUp(m_onUnit, DimmingRow::onOff.single, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_valueUnit, DimmingRow::level.single, Unit::AckAndFeedback, 10, manager, this);
        // The group unit takes feedback only and is given no starting value, since the light's own
        // level is held by m_valueUnit.
        Twin::setUp(m_groupUnit, DimmingRow::level.group, Unit::FeedbackOnly, -1, manager, this);
        connect(&m_onUnit, &Unit::feedback, this, [this](Rozodu::Action::Enum, const QUuid& key) { __on(key); });
        connect(&m_valueUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __level(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __level(key, true); });
    }
    referenceFromBirth();
}

DimmingLightCouple::~DimmingLightCouple() = default;

int DimmingLightCouple::addRef()
{
    const int count = GValueLightCouple::addRef();
    // Only the step from 0 to 1 subscribes; further references share that subscription.
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, dimmingCommands(), true);
    return count;
}

int DimmingLightCouple::release()
{
    const int count = GValueLightCouple::release();
    // Mirrors addRef() with the same units and commands, so a change to one list has to be made in
    // both methods.
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit, &m_valueUnit, &m_groupUnit}, dimmingCommands(), false);
    return count;
}

unsigned int DimmingLightCouple::lowerLimit() const
{
    return attributes() ? attributes()->get_lowerLimit() : 0u;
}

unsigned int DimmingLightCouple::upperLimit() const
{
    // Without attributes both limits are 0, and rand() and updateLevel() then yield 0 for every
    // input.
    return attributes() ? attributes()->get_upperLimit() : 0u;
}

GLightingLbkResource* DimmingLightCouple::getLoopbackResource() const
{
    return m_chart.get();
}

QVariant DimmingLightCouple::rand() const
{
    // A non-negative __qrand() gives 90 to 100, which is then fitted to the limits: with an upper
    // limit of 95, a draw of 98 becomes 95, and with a lower limit of 92, a draw of 91 becomes 0.
    const unsigned int r = unsigned(__qrand() % 11 + 90);
    if (r <= lowerLimit())
        return QVariant(0u);
    return QVariant(r > upperLimit() ? upperLimit() : r);
}

void DimmingLightCouple::updateLevel(unsigned int level, const QUuid& key)
{
    // "Not above" the lower limit is off, on purpose unlike the live light's "below".
    if (level <= lowerLimit())
        level = 0;
    else if (level > upperLimit())
        level = upperLimit();
    // With limits of 10 and 90, a level of 10 arrives here as 0, 11 stays 11 and 95 becomes 90.
    updateValue(level, key);
}

void DimmingLightCouple::__on(const QUuid& key)
{
    Twin::record(m_history, devId(), DimmingRow::onOff.single, QJsonValue(m_onUnit.value));
    setActive(m_onUnit.value, true, key);
    // Passes on the key of the item that caused the change; the legacy path sends an empty one.
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DimmingLightCouple::__level(const QUuid& key, bool group)
{
    const unsigned char value = group ? m_groupUnit.value : m_valueUnit.value;
    // Records the level as received, before updateLevel() fits it to the limits: with an upper
    // limit of 90, a command of 95 is recorded as 95 while the light goes to 90.
    Twin::record(m_history, devId(), group ? DimmingRow::level.group : DimmingRow::level.single,
                 QJsonValue(int(value)));
    updateLevel(value, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void DimmingLightCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                            const QDateTime&, bool)
{
    if (!valid)
        return;
    bool on = false;
    // Single and group switching are treated alike here, as are the two level commands below; no
    // call to Twin::record() is made on this path.
    if (Twin::switchedBy(index, DimmingRow::onOff, on)) {
        setActive(on, true, QUuid());
    } else if (index == unsigned(DimmingRow::level.legacySingle) || index == unsigned(DimmingRow::level.legacyGroup)) {
        int level = 0;
        if (Twin::readInt(value, level))
            updateLevel(unsigned(level), QUuid());
    } else {
        // An index that is neither a switch nor a level command leaves without a stateChanged
        // signal.
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

} // namespace Vesk::Orvel::Logic::Entities
