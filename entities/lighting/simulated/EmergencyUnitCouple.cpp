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

using R = Rozodu::ClassId;
using Unit = Rozodu::LbkFUnitBase;
using Mode = Rozodu::EmergencyMode;

enum Legacy : unsigned int {
    On = 0, Off = 1, LampState = 2, GroupOn = 3, GroupOff = 4, ChargeState = 5, ModeState = 6,
    FunctionTest = 7, FunctionRecord = 9, DurationTest = 10, DurationRecord = 12,
};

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
    storeActive(LightingDetail::sceneValueOf<bool>(rand(), &ok));
    m_charge = __qrand() % 10001;
    m_mode = Mode::Normal;
    if (Twin::speaksItems()) {
        m_lampUnit.value = isActive();
        m_chargeUnit.value = static_cast<unsigned short>(m_charge);
        m_modeUnit.value = m_mode;
        m_modeUnit.disableActions({Rozodu::Action::set, Rozodu::Action::reset});
        Twin::setUp(m_lampUnit, R::EmergencyUnit_On, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_groupUnit, R::EmergencyUnit_GroupLevel, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_chargeUnit, R::EmergencyUnit_ChargeLevel, Unit::AckAndState, -1, manager, this);
        Twin::setUp(m_modeUnit, R::EmergencyUnit_Mode, Unit::AckAndState, -1, manager, this);
        Twin::setUp(m_functionUnit, R::EmergencyUnit_FunctionTest, Unit::FeedbackOnly, -1, manager, this);
        Twin::setUp(m_durationUnit, R::EmergencyUnit_DurationTest, Unit::FeedbackOnly, -1, manager, this);
        connect(&m_lampUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, true); });
        connect(&m_functionUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __test(key, false); });
        connect(&m_durationUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __test(key, true); });
    }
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
    const int count = GLightingCouple::release();
    if (count == 0)
        subscribe(false);
    return count;
}

void EmergencyUnitCouple::subscribe(bool on)
{
    Twin::subscribe(*this, {&m_lampUnit, &m_groupUnit, &m_chargeUnit, &m_modeUnit, &m_functionUnit, &m_durationUnit},
                    {On, Off, GroupOn, GroupOff, FunctionTest, DurationTest}, on);
}

void EmergencyUnitCouple::setActive(bool active, bool, const QUuid& key)
{
    if (active == isActive())
        return;
    storeActive(active);
    response(0, key);
}

void EmergencyUnitCouple::response(unsigned int, const QUuid& key)
{
    if (!Twin::speaksItems()) {
        sendBool(LampState, isActive());
        return;
    }
    m_lampUnit.value = isActive();
    replySyn(R::EmergencyUnit_On, key, 40, Rozodu::createAtom(isActive()), false);
}

void EmergencyUnitCouple::__on(const QUuid& key, bool group)
{
    if (group) {
        Twin::record(m_history, devId(), R::EmergencyUnit_GroupLevel, QJsonValue(int(m_groupUnit.value)));
        setActive(m_groupUnit.value != 0, true, key);
    } else {
        Twin::record(m_history, devId(), R::EmergencyUnit_On, QJsonValue(m_lampUnit.value));
        setActive(m_lampUnit.value, true, key);
    }
    Q_EMIT stateChanged(this, key.toByteArray());
}

void EmergencyUnitCouple::__test(const QUuid& key, bool duration)
{
    const bool start = duration ? m_durationUnit.value : m_functionUnit.value;
    Twin::record(m_history, devId(), duration ? R::EmergencyUnit_DurationTest : R::EmergencyUnit_FunctionTest,
                 QJsonValue(start));
    updateMode(key, kTestSeconds, duration ? Mode::DurationTest : Mode::FunctionTest, start);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void EmergencyUnitCouple::setMode(Rozodu::EmergencyMode::Enum mode, const QUuid& key, bool items)
{
    m_mode = mode;
    if (items) {
        m_modeUnit.value = mode;
        replySyn(R::EmergencyUnit_Mode, key, 40, Rozodu::createEnum(mode, QString()), false);
    } else {
        sendInt(ModeState, int(mode));
    }
}

void EmergencyUnitCouple::updateMode(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool start)
{
    // A stop is only recorded: a running test runs to its end.
    if (!start)
        return;
    const bool items = Twin::speaksItems();
    setMode(test, key, items);
    // Each start has its own timer, which dies with the twin.
    QTimer::singleShot(seconds * 1000, this, [this, key, seconds, test, items] {
        testPassed(key, seconds, test, items);
    });
}

void EmergencyUnitCouple::testPassed(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool items)
{
    const bool duration = test == Mode::DurationTest;
    const QDateTime now = QDateTime::currentDateTime();
    if (items) {
        const int reported = duration ? seconds : -1;
        replySyn(duration ? R::EmergencyUnit_LastDurationTestInfo : R::EmergencyUnit_LastFunctionTestInfo, key, 0,
                 Rozodu::createAtom(QTestInfo(now, reported, reported, QTestResult::Passed)), false);
    } else {
        Synchronizer::Value time;
        time.SetDateTime(now);
        // The function test's record is the pair the live unit reads: the time and the result.
        const QVector<Synchronizer::Value> members =
            duration ? QVector<Synchronizer::Value>{time, member(seconds), member(seconds), member(QTestResult::Passed)}
                     : QVector<Synchronizer::Value>{time, member(QTestResult::Passed)};
        Synchronizer::Value record;
        record.SetStruct(members);
        sendVariables({Twin::variable(devId(), duration ? DurationRecord : FunctionRecord, record)}, false, false);
    }
    setMode(Mode::Normal, key, items);
}

void EmergencyUnitCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                             const QDateTime&, bool)
{
    if (!valid)
        return;
    switch (index) {
    case On:
    case GroupOn:
        setActive(true, true, QUuid());
        break;
    case Off:
    case GroupOff:
        setActive(false, true, QUuid());
        break;
    case FunctionTest:
    case DurationTest: {
        bool start = false;
        if (Twin::readBool(value, start))
            updateMode(QUuid(), kTestSeconds, index == DurationTest ? Mode::DurationTest : Mode::FunctionTest, start);
        break;
    }
    default:
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

QVector<Rozodu::SynItem*> EmergencyUnitCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    // The twin's own state in each unit's type.
    return {Rozodu::prepareAtomSt(isActive(), makeAddress(R::EmergencyUnit_On, false)),
            Rozodu::prepareAtomSt(m_chargeUnit.value,
                                  makeAddress(R::EmergencyUnit_ChargeLevel, false)),
            Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(R::EmergencyUnit_Mode, false),
                                    Rozodu::createEnum(m_mode, QString()))};
}

QVector<Synchronizer::Variable> EmergencyUnitCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), LampState, isActive()), Twin::intVariable(devId(), ChargeState, m_charge),
            Twin::intVariable(devId(), ModeState, int(m_mode))};
}

} // namespace Vesk::Orvel::Logic::Entities
