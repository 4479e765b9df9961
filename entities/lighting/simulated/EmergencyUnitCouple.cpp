/*
 * Simulates a lamp, a charge drawn once at construction, and timed tests that show up as a change
 * of mode. Item commands arrive as unit feedback in __on and __test, which record them in the
 * journal before acting; legacy commands arrive in processVariableLow and are not recorded. Both
 * routes meet in setActive for the lamp and in updateMode for the tests, where a timer later calls
 * testPassed to send the record and restore the Normal mode. isActive(), m_charge and m_mode hold
 * the state under both protocols, while the units are written only in item mode.
 */
#include "entities/lighting/simulated/EmergencyUnitCouple.h"

#include "app/values/Conversions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QJsonValue>
#include <QTimer>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Unit = Rozodu::LbkFUnitBase;
using Mode = Rozodu::EmergencyMode;
using EmergencyRow = LightLayout::EmergencyUnit;

// Wraps a number as one field of the structure that testPassed sends as a legacy test record.
Synchronizer::Value member(int number)
{
    Synchronizer::Value value;
    value.SetInt(number);
    return value;
}

} // namespace

EmergencyUnitCouple::EmergencyUnitCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                         Synchronizer::INavoManager* manager,
                                         const QSharedPointer<HistoryCouple>& history)
    : GLightingCouple(record, providers, manager)
    , m_history(history)
{
    bool ok = false;
    // The twin's rand() is fixed at true, so the lamp starts lit.
    storeActive(LightingDetail::sceneValueOf<bool>(rand(), &ok));
    // Gives 0 to 10000, both included, which fits the unsigned short of the charge unit. Nothing
    // changes the charge afterwards.
    m_charge = __qrand() % 10001;
    m_mode = Mode::Normal;
    if (Twin::speaksItems()) {
        m_lampUnit.value = isActive();
        m_chargeUnit.value = static_cast<unsigned short>(m_charge);
        m_modeUnit.value = m_mode;
        // With set and reset disabled the mode cannot be commanded directly; it moves only when a
        // test starts or ends.
        m_modeUnit.disableActions({Rozodu::Action::set, Rozodu::Action::reset});
        Twin::setUp(m_lampUnit, EmergencyRow::onOff.single, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_groupUnit, EmergencyRow::onOff.group, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_chargeUnit, EmergencyRow::chargeClass, Unit::AckAndState, -1, manager, this);
        Twin::setUp(m_modeUnit, EmergencyRow::modeClass, Unit::AckAndState, -1, manager, this);
        // The two test units act as triggers: their feedback starts a test, and its progress is
        // shown by the mode unit instead.
        Twin::setUp(m_functionUnit, EmergencyRow::functionTestClass, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_durationUnit, EmergencyRow::durationTestClass, Unit::FeedbackOnly, -1, manager, this);
        connect(&m_lampUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, true); });
        connect(&m_functionUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __test(key, false); });
        connect(&m_durationUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __test(key, true); });
    }
    // Runs after the units are set up and connected, since gaining the first reference subscribes
    // them.
    referenceFromBirth();
}

EmergencyUnitCouple::~EmergencyUnitCouple() = default;

int EmergencyUnitCouple::addRef()
{
    const int count = GLightingCouple::addRef();
    if (count == 1)
        subscribe(true);
    return count;
}

int EmergencyUnitCouple::release()
{
    // Only the step to 0 unsubscribes; earlier releases just lower the count. The object must
    // outlive the base call, as subscribe still works on it.
    const int count = GLightingCouple::release();
    if (count == 0)
        subscribe(false);
    return count;
}

// Both directions share these lists, so whatever the first reference subscribes the last release
// takes back. Charge and mode appear among the units but have no legacy command.
void EmergencyUnitCouple::subscribe(bool on)
{
    Twin::subscribe(*this, {&m_lampUnit, &m_groupUnit, &m_chargeUnit, &m_modeUnit, &m_functionUnit, &m_durationUnit},
                    {EmergencyRow::onOff.legacyIndex(true, true), EmergencyRow::onOff.legacyIndex(false, true),
                     EmergencyRow::onOff.legacyIndex(true, false), EmergencyRow::onOff.legacyIndex(false, false),
                     EmergencyRow::functionTestCommand, EmergencyRow::durationTestCommand},
                    on);
}

void EmergencyUnitCouple::setActive(bool active, bool, const QUuid& key)
{
    // The force flag is ignored: a command that repeats the current state sends no response,
    // though the command handlers still emit stateChanged.
    if (active == isActive())
        return;
    // Must precede response, which reads the new state back through isActive().
    storeActive(active);
    response(0, key);
}

void EmergencyUnitCouple::response(unsigned int, const QUuid& key)
{
    if (!Twin::speaksItems()) {
        sendBool(EmergencyRow::onState, isActive());
        return;
    }
    // A group command fills only the group unit, so this is where the lamp unit, and with it on(),
    // catches up.
    m_lampUnit.value = isActive();
    replySyn(EmergencyRow::onOff.single, key, 40, Rozodu::createAtom(isActive()), false);
}

void EmergencyUnitCouple::__on(const QUuid& key, bool group)
{
    // The group value is a level, not a switch: the journal keeps the number, and anything but 0
    // lights the lamp. A level of 40 is recorded as 40 and switches on.
    if (group) {
        Twin::record(m_history, devId(), EmergencyRow::onOff.group, QJsonValue(int(m_groupUnit.value)));
        setActive(m_groupUnit.value != 0, true, key);
    } else {
        Twin::record(m_history, devId(), EmergencyRow::onOff.single, QJsonValue(m_lampUnit.value));
        setActive(m_lampUnit.value, true, key);
    }
    Q_EMIT stateChanged(this, key.toByteArray());
}

void EmergencyUnitCouple::__test(const QUuid& key, bool duration)
{
    const bool start = duration ? m_durationUnit.value : m_functionUnit.value;
    Twin::record(m_history, devId(), duration ? EmergencyRow::durationTestClass : EmergencyRow::functionTestClass,
                 QJsonValue(start));
    updateMode(key, kTestSeconds, duration ? Mode::DurationTest : Mode::FunctionTest, start);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void EmergencyUnitCouple::setMode(Rozodu::EmergencyMode::Enum mode, const QUuid& key, bool items)
{
    // Updated under both protocols, because the initial state is built from m_mode and not from
    // the unit.
    m_mode = mode;
    if (items) {
        m_modeUnit.value = mode;
        replySyn(EmergencyRow::modeClass, key, 40, Rozodu::createEnum(mode, QString()), false);
    } else {
        sendInt(EmergencyRow::modeState, int(mode));
    }
}

void EmergencyUnitCouple::updateMode(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool start)
{
    // A stop is only recorded: a running test runs to its end.
    if (!start)
        return;
    // The protocol is read once at the start and handed to the timer, so the test's end is
    // reported the same way as its beginning.
    const bool items = Twin::speaksItems();
    setMode(test, key, items);
    // Each start has its own timer, which dies with the twin.
    QTimer::singleShot(seconds * 1000, this, [this, key, seconds, test, items] {
        // The lambda holds copies: the caller's key is only a reference and may be gone when the
        // timer fires.
        testPassed(key, seconds, test, items);
    });
}

void EmergencyUnitCouple::testPassed(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool items)
{
    const bool duration = test == Mode::DurationTest;
    const QDateTime now = QDateTime::currentDateTime();
    if (items) {
        // A function test has no length to report and puts -1 in both number fields; a duration
        // test of 10 seconds puts 10 in both.
        const int reported = duration ? seconds : -1;
        replySyn(duration ? EmergencyRow::durationRecordClass : EmergencyRow::functionRecordClass, key, 0,
                 Rozodu::createAtom(QTestInfo(now, reported, reported, QTestResult::Passed)), false);
    } else {
        Synchronizer::Value time;
        time.SetDateTime(now);
        // The function test's record is the pair the live unit reads: the time and the result.
        const QVector<Synchronizer::Value> members =
            duration ? QVector<Synchronizer::Value>{time, member(seconds), member(seconds), member(QTestResult::Passed)}
                     : QVector<Synchronizer::Value>{time, member(QTestResult::Passed)};
        // The order of the members is the record's format: a duration test sends time, seconds,
        // seconds and result, a function test only time and result.
        Synchronizer::Value record;
        record.SetStruct(members);
        const int index = duration ? EmergencyRow::durationRecordState : EmergencyRow::functionRecordState;
        sendVariables({Twin::variable(devId(), index, record)}, false, false);
    }
    // Uses the protocol captured at the start, not a fresh query, and follows the record so that
    // the result is handed over before the test mode is left.
    setMode(Mode::Normal, key, items);
}

void EmergencyUnitCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                             const QDateTime&, bool)
{
    if (!valid)
        return;
    // Worked out before the branches because it both admits the command and picks which test to
    // start.
    const bool duration = index == unsigned(EmergencyRow::durationTestCommand);
    bool on = false;
    if (Twin::switchedBy(index, EmergencyRow::onOff, on)) {
        setActive(on, true, QUuid());
    } else if (duration || index == unsigned(EmergencyRow::functionTestCommand)) {
        bool start = false;
        // An unreadable value starts nothing, and false is passed on as a stop, which updateMode
        // ignores. Either way stateChanged follows. The empty key marks a change without an item
        // command behind it.
        if (Twin::readBool(value, start))
            updateMode(QUuid(), kTestSeconds, duration ? Mode::DurationTest : Mode::FunctionTest, start);
    } else {
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

QVector<Rozodu::SynItem*> EmergencyUnitCouple::initialRozodu()
{
    // Exactly one of initialRozodu and initialVariables returns content, depending on the protocol
    // in use.
    if (!Twin::speaksItems())
        return {};
    // The twin's own state in each unit's type.
    return {Rozodu::prepareAtomSt(isActive(), makeAddress(EmergencyRow::onOff.single, false)),
            Rozodu::prepareAtomSt(m_chargeUnit.value, makeAddress(EmergencyRow::chargeClass, false)),
            Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(EmergencyRow::modeClass, false),
                                    Rozodu::createEnum(m_mode, QString()))};
}

QVector<Synchronizer::Variable> EmergencyUnitCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    // Reads the twin's own fields, since the mode unit is not kept up to date in legacy mode.
    return {Twin::boolVariable(devId(), EmergencyRow::onState, isActive()),
            Twin::intVariable(devId(), EmergencyRow::chargeState, m_charge),
            Twin::intVariable(devId(), EmergencyRow::modeState, int(m_mode))};
}

} // namespace Vesk::Orvel::Logic::Entities
