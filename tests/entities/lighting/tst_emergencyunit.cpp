// The live emergency lighting unit on the recording session manager with the real variable
// manager: its switch and test commands in each protocol, legacy values and state items, which
// of them announce a state change, validity by the mode alone, subscription, the refusals of bad
// input and missing rights, the change windows, and what a QML document reads of it.
#include "LightFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/lighting/LightingQml.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/NValData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;
using Rozodu::EmergencyMode;

// Makes Value usable as a column type for addColumn and QFETCH in legacyValues. The macro has to
// stand at global scope and ahead of that first use, or the template instantiation fails to
// compile.
Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// The id given to the record and used in the deliveries. A legacy variable id is the device id
// times 256 plus the index, so index 7 of this unit is 31 * 256 + 7 = 7943.
constexpr int kDevice = 31;

// Fixed and in UTC, so the comparisons do not depend on the clock or time zone of the machine. The
// delivered records and the expected results both take it from here.
const QDateTime kTested = QDateTime(QDate(2026, 3, 2), QTime(4, 30), Qt::UTC);

// A legacy test record: the time of the test, then whole numbers.
Synchronizer::Value testRecord(const QVector<int>& numbers, bool withTime = true)
{
    // The order of the members matters, as the unit reads them by position. testRecord({3600,
    // 3600, 8}) gives four members: the time, duration, rated duration, result. Without the time
    // the first number moves into its place, which is how a row makes a record of the right length
    // but the wrong types.
    QVector<Synchronizer::Value> members;
    if (withTime) {
        Synchronizer::Value time;
        time.SetDateTime(kTested);
        members.append(time);
    }
    for (int n : numbers)
        members.append(intValue(n));
    Synchronizer::Value v;
    v.SetStruct(members);
    return v;
}

// The expected value of a test channel. Rows pass -1 for a duration or rated duration that the
// delivered record or item did not carry.
QVariant shownTest(int duration, int rated, QTestResult::Enum result)
{
    return QVariant::fromValue(QTestInfo(kTested, duration, rated, result));
}

// A state item's holder as it is read from the JSON of an item.
template<typename Holder>
Rozodu::SynDataBase* fromJson(const QJsonValue& value)
{
    // The value is wrapped under "value", the same key the commands test finds in the data of a
    // sent item. The holder is a bare pointer because the deliver functions take it over; a caller
    // that does not pass it on has to delete it.
    auto* holder = new Holder;
    holder->fill(QJsonObject{{"value", value}});
    return holder;
}

// The seven channels in the order of the unit's table.
const QStringList kChannels{"on", "chargeLevel", "mode", "functionAutoTestOn", "lastFunctionTestInfo",
                            "durationAutoTestOn", "lastDurationTestInfo"};

// Runs parallel to kChannels: kReads[i] is the class that feeds kChannels[i], and stateFor(i, n)
// builds a holder of the type it expects. A change of order in one of the three has to be made in
// the others.
const C::Enum kReads[] = {C::EmergencyUnit_On,
                          C::EmergencyUnit_ChargeLevel,
                          C::EmergencyUnit_Mode,
                          C::EmergencyUnit_FunctionAutoTestOn,
                          C::EmergencyUnit_LastFunctionTestInfo,
                          C::EmergencyUnit_DurationAutoTestOn,
                          C::EmergencyUnit_LastDurationTestInfo};
// The legacy indices of the same seven channels. They must stay ascending, since subscription()
// compares them unsorted with a list that comes back ascending. The gaps 0, 1, 3, 4, 7 and 10 are
// the command indices.
const int kLegacyStates[] = {2, 5, 6, 8, 9, 11, 12};

// A state of the channel's type, numbered n.
Rozodu::SynDataBase* stateFor(int channel, int n)
{
    // Neighbouring n give different values on each channel, which the revert test needs: n = 2
    // gives charge 200, mode 2, duration 2 and false; n = 3 gives 300, 3, 3 and true. Cases 4 and
    // 6 are the two test records, and the default covers the three switches.
    switch (channel) {
    case 1:
        return fromJson<Rozodu::NValData<unsigned short>>(n * 100);
    case 2:
        return Rozodu::createEnum(EmergencyMode::Enum(n), QString());
    case 4:
    case 6:
        return Rozodu::createAtom(QTestInfo(kTested, n, n, QTestResult::Passed));
    default:
        return Rozodu::createAtom(n % 2 == 1);
    }
}

} // namespace

// Drives one emergency unit per case through its QML-facing channels and through deliveries on the
// recording manager. A case picks the protocol with useMode, builds the unit with make(), then
// either writes to a channel and inspects what sent() recorded, or delivers a value and inspects
// the channel, the validity and the announcements. The mode comes before make() because the unit's
// registrations follow the mode in force. Options live for the whole run, so a mode stays set
// until the next useMode; the manager is replaced for each data row.
class TestEmergencyUnit : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Units are locals of the test functions, so they are gone before cleanup() resets the manager
    // they were built on.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    // A member rather than a local of make(), so that the record outlives the call that builds a
    // unit from it. The next make() replaces it, so a test must let go of one unit before it makes
    // another; the mode loops do this by declaring the unit inside the body.
    std::unique_ptr<Record> m_record;

    // Builds the unit through the same path as the registry and narrows it to the concrete class,
    // so that tests can reach its own methods. The result is null if the record's type yields
    // another class.
    std::unique_ptr<E::EmergencyUnitObject> make(bool editor = true, const QJsonObject& attributes = QJsonObject())
    {
        m_record = record("EmergencyUnit", kDevice, attributes);
        std::unique_ptr<E::EngineryObject> built = build(*m_record, m_manager.get());
        std::unique_ptr<E::EmergencyUnitObject> unit(qobject_cast<E::EmergencyUnitObject*>(built.release()));
        // With editor left on, the rights are settled here, before the caller writes anything.
        // reviewerRefused() passes false so that it can put its own rights in the manager first.
        if (unit && editor)
            unit->invalidateAccessRights(false);
        return unit;
    }

    // Fetches the channel by its property name, as a QML document would, and casts it to the
    // interface. A misspelt name gives null, and the callers use the result without checking it.
    static IStoredChannelProp* channel(QObject* unit, const QString& name)
    {
        return qobject_cast<IStoredChannelProp*>(unit->property(name.toLatin1().constData()).value<QObject*>());
    }

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    // stateChanged of the unit, counted; each must come from the unit with an empty detail.
    struct Announcements
    {
        int count = 0;
        bool plain = true;
        // Receiver of the connection made in count(). Tests declare the struct after the unit, so
        // this object goes first and takes the connection with it; a signal from the dying unit
        // then cannot reach counters that no longer exist.
        QObject context;
    };
    static void count(E::EmergencyUnitObject& unit, Announcements& into)
    {
        // Both captures are references, so the connection must not outlive them; passing the
        // context object ties it to the lifetime of the counters. Sender and context share the
        // test's thread, so a signal emitted there is counted by the time the delivery returns.
        connect(&unit, &E::IEquipment::stateChanged, &into.context,
                [&into, &unit](const QObject* source, const QByteArray& detail) {
                    ++into.count;
                    // Once false it stays false, so a single odd announcement among several is
                    // still caught by the check at the end.
                    into.plain = into.plain && source == &unit && detail.isEmpty();
                });
    }

private Q_SLOTS:
    // Runs once, before the first test. The options must exist before any useMode, and the QML
    // types must be registered before seenFromQml compiles its documents.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        System::registerAppQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerLightingQmlTypes();
    }

    // QtTest calls this before each data row as well as before each plain test, so no recorded
    // command or registration carries over between rows.
    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // One write, in each of the five protocol settings: an item in the two item modes, the
    // legacy variable in the three others. A command never touches what the channel shows.
    void commands_data()
    {
        // The cls and itemValue columns are checked in the item modes, legacyIndex and legacyValue
        // in the others, so one row describes the same command in both protocols.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonValue>("itemValue");
        QTest::addColumn<int>("legacyIndex");
        QTest::addColumn<bool>("legacyValue");

        // The input for "on" is a pair: the wanted state, then whether the unit acts alone. {true,
        // false} therefore means on with the group, which items express as a level of 100, or 0
        // for off. The legacy form has a separate index for each of the four cases and writes true
        // to it, even for off.
        const int on = C::EmergencyUnit_On;
        const int group = C::EmergencyUnit_GroupLevel;
        QTest::newRow("on") << "on" << QVariant(QVariantList{true, true}) << on << QJsonValue(true) << 0 << true;
        QTest::newRow("off") << "on" << QVariant(QVariantList{false, true}) << on << QJsonValue(false) << 1 << true;
        QTest::newRow("group on") << "on" << QVariant(QVariantList{true, false}) << group << QJsonValue(100) << 3
                                  << true;
        QTest::newRow("group off") << "on" << QVariant(QVariantList{false, false}) << group << QJsonValue(0) << 4
                                   << true;
        // Unlike the switch, a test has one legacy index for start and stop, and the value tells
        // them apart: 7 with true starts the function test, 7 with false stops it. The duration
        // test does the same on 10.
        const int function = C::EmergencyUnit_FunctionTest;
        const int duration = C::EmergencyUnit_DurationTest;
        QTest::newRow("function test") << "lastFunctionTestInfo" << QVariant(true) << function << QJsonValue(true) << 7
                                       << true;
        QTest::newRow("function test stop") << "lastFunctionTestInfo" << QVariant(false) << function
                                            << QJsonValue(false) << 7 << false;
        QTest::newRow("duration test") << "lastDurationTestInfo" << QVariant(true) << duration << QJsonValue(true)
                                       << 10 << true;
        // The number 0 and the text "true" in the last rows show that a test command accepts
        // values that convert to a boolean, not just booleans.
        QTest::newRow("duration test stop") << "lastDurationTestInfo" << QVariant(0) << duration << QJsonValue(false)
                                            << 10 << false;
        QTest::newRow("duration test as text") << "lastDurationTestInfo" << QVariant("true") << duration
                                               << QJsonValue(true) << 10 << true;
    }

    void commands()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, itemValue);
        QFETCH(int, legacyIndex);
        QFETCH(bool, legacyValue);

        for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems}) {
            useMode(*m_options, mode);
            // One manager serves all five modes of a row, so the commands recorded in the previous
            // round have to go before sent() is read again.
            manager().clear();
            auto unit = make();
            IStoredChannelProp* written = channel(unit.get(), target);
            // Set up after the unit is built, so that just the messages of the write count.
            BelvoTest::MessageCapture cap(false);
            written->setValue(input);
            QCOMPARE(cap.texts(QtWarningMsg), QStringList());
            const Sent out = sent(manager());
            if (speaksItems(mode)) {
                QCOMPARE(out.variables, 0);
                QCOMPARE(out.items, 1);
                QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
                // The whole address object is compared, so an extra or missing key fails too; the
                // empty path means the command addresses the function itself.
                QCOMPARE(out.item.value("address").toObject(),
                         (QJsonObject{{"id", kDevice}, {"class", cls}, {"path", QJsonArray()}}));
                QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", itemValue}}));
            } else {
                QCOMPARE(out.items, 0);
                QCOMPARE(out.variables, 1);
                // For "group off" this is 31 * 256 + 4 = 7940.
                QCOMPARE(out.variableId, kDevice * 256 + legacyIndex);
                QCOMPARE(out.variableValue, QVariant(legacyValue));
            }
            // No state has been delivered, so the channel must still be empty after the write. It
            // would fill here if a command stored its own value instead of waiting for the state
            // to come back.
            QCOMPARE(written->state(), StoreType::IsEmpty);
            // "on" does not hold a QTestInfo, so its value is left out here and the state check
            // above covers it.
            if (target != "on")
                QCOMPARE(written->value().value<QTestInfo>(), QTestInfo());
        }
    }

    // The toggle turns a lit unit off and a dark one on, alone or with its group.
    void switchOn_data()
    {
        // lit is the state delivered first, and the other columns describe the opposite command. A
        // lit unit toggled alone must send On = false, or legacy index 1.
        QTest::addColumn<bool>("lit");
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonValue>("itemValue");
        QTest::addColumn<int>("legacyIndex");

        QTest::newRow("lit alone") << true << true << int(C::EmergencyUnit_On) << QJsonValue(false) << 1;
        QTest::newRow("dark group") << false << false << int(C::EmergencyUnit_GroupLevel) << QJsonValue(100) << 3;
        QTest::newRow("lit group") << true << false << int(C::EmergencyUnit_GroupLevel) << QJsonValue(0) << 4;
        QTest::newRow("dark alone") << false << true << int(C::EmergencyUnit_On) << QJsonValue(true) << 0;
    }

    void switchOn()
    {
        QFETCH(bool, lit);
        QFETCH(bool, single);
        QFETCH(int, cls);
        QFETCH(QJsonValue, itemValue);
        QFETCH(int, legacyIndex);

        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            manager().clear();
            auto unit = make();
            // A state item is used in the legacy mode as well: the unit keeps its item readers in
            // both protocols, so the same delivery sets the starting state.
            deliverState(manager(), kDevice, C::EmergencyUnit_On, Rozodu::createAtom(lit));
            QCOMPARE(unit->isOn(), lit);
            // Called by name, as QML calls it. invokeMethod returns false if the method is not
            // invokable or the argument does not match, so the signature is tested along with the
            // effect.
            QVERIFY(QMetaObject::invokeMethod(unit.get(), "switchOn", Q_ARG(bool, single)));
            const Sent out = sent(manager());
            if (speaksItems(mode)) {
                QCOMPARE(out.item.value("address").toObject().value("class").toInt(), cls);
                QCOMPARE(out.item.value("data").toObject().value("value"), itemValue);
            } else {
                QCOMPARE(out.variableId, kDevice * 256 + legacyIndex);
                // True even when the unit is switched off, because the index already says which
                // way.
                QCOMPARE(out.variableValue, QVariant(true));
            }
            // Together with the checks above this rules out a second command, such as one in the
            // other protocol.
            QCOMPARE(out.items + out.variables, 1);
        }
    }

    // A wrong shape is ignored without a word; a value of the right shape that does not convert
    // is refused with a warning, never sent as false.
    void badInput_data()
    {
        // warned separates the two kinds of bad input: false for a shape the channel does not
        // take, true for the right shape holding something that is not a yes or no.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("warned");

        QTest::newRow("plain on") << "on" << QVariant(true) << false;
        QTest::newRow("one element") << "on" << QVariant(QVariantList{true}) << false;
        QTest::newRow("three elements") << "on" << QVariant(QVariantList{true, true, true}) << false;
        // QVariant::toBool gives true for any text except an empty one, "0" and "false", so a
        // plain conversion would switch the unit on for "maybe". This row and the "both" and
        // "start" rows guard against that.
        QTest::newRow("text state") << "on" << QVariant(QVariantList{"maybe", true}) << true;
        QTest::newRow("text group flag") << "on" << QVariant(QVariantList{true, "both"}) << true;
        QTest::newRow("list to a test") << "lastFunctionTestInfo" << QVariant(QVariantList{true, true}) << false;
        QTest::newRow("nothing to a test") << "lastDurationTestInfo" << QVariant() << false;
        QTest::newRow("text to a test") << "lastFunctionTestInfo" << QVariant("start") << true;
        // A NaN is a number and so has the right shape, yet it is neither on nor off; it must be
        // refused with a warning like the texts.
        QTest::newRow("nan to a test") << "lastDurationTestInfo" << QVariant(qQNaN()) << true;
        // These three channels take no commands. The values are of the channel's own type, so the
        // write is dropped because of the channel and not because of the value.
        QTest::newRow("charge") << "chargeLevel" << QVariant(5000) << false;
        QTest::newRow("mode") << "mode" << QVariant(1) << false;
        QTest::newRow("auto test") << "functionAutoTestOn" << QVariant(true) << false;
    }

    void badInput()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(bool, warned);

        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            manager().clear();
            auto unit = make();
            BelvoTest::MessageCapture cap(false);
            channel(unit.get(), target)->setValue(input);
            // The helper also checks that nothing was sent, so the rows without a warning still
            // prove that the input was ignored.
            const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), unit->name(), warned ? 1 : 0);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Only an editor switches the unit or starts a test.
    void reviewerRefused_data()
    {
        // Both inputs are ones that commands() sends successfully as an editor, so the missing
        // right is the one thing left that can stop them.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::newRow("switch") << "on" << QVariant(QVariantList{true, true});
        QTest::newRow("test") << "lastDurationTestInfo" << QVariant(true);
    }

    void reviewerRefused()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, input);

        useMode(*m_options, Mode::DemoItems);
        auto unit = make(false);
        // The order counts: the manager has to hold the Reviewer right before the unit is told to
        // look again. The comparison that follows makes sure the right has really arrived, so that
        // the refusal below is not put down to the wrong cause.
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
        unit->invalidateAccessRights(true);
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Reviewer);
        BelvoTest::MessageCapture cap(false);
        channel(unit.get(), target)->setValue(input);
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), unit->name(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void legacyValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<QString>("target");    // empty: an index the unit does not know as a state
        QTest::addColumn<QVariant>("shown");    // invalid: left as it was
        QTest::addColumn<QString>("critical");  // the one critical line, if any
        QTest::addColumn<int>("announced");

        // Builds the expected charge as an unsigned short, the type the charge channel stores.
        const auto word = [](int n) { return QVariant::fromValue<ushort>(ushort(n)); };
        QTest::newRow("on") << 2 << boolValue(true) << "on" << QVariant(true) << "" << 1;
        // The charge and the mode announce through their own connection as well.
        QTest::newRow("charge") << 5 << intValue(4250) << "chargeLevel" << word(4250) << "" << 2;
        QTest::newRow("mode") << 6 << intValue(4) << "mode" << QVariant(int(EmergencyMode::Emergency)) << ""
                              << 2;
        QTest::newRow("function auto test") << 8 << boolValue(true) << "functionAutoTestOn" << QVariant(true) << ""
                                            << 1;
        QTest::newRow("duration auto test") << 11 << boolValue(true) << "durationAutoTestOn" << QVariant(true) << ""
                                            << 1;
        // A function test record is the time and a result, so both durations stay at -1. The
        // numbers 7, 8 and 9 stand for Failed, Passed and PassedAndTimeOut across these tests.
        QTest::newRow("function test") << 9 << testRecord({8}) << "lastFunctionTestInfo"
                                       << shownTest(-1, -1, QTestResult::Passed) << "" << 1;
        QTest::newRow("duration test") << 12 << testRecord({3600, 3600, 8}) << "lastDurationTestInfo"
                                       << shownTest(3600, 3600, QTestResult::Passed) << "" << 1;
        // Here an additional number, 0, sits between the rated duration and the result. The result
        // must be taken from the end: reading it at its usual fourth place would give 0 instead of
        // 7, Failed.
        QTest::newRow("duration test, one more") << 12 << testRecord({3500, 3600, 0, 7}) << "lastDurationTestInfo"
                                                 << shownTest(3500, 3600, QTestResult::Failed) << "" << 1;
        // A record shorter than its layout, or with a member of another type, is a type error.
        QTest::newRow("function test without result") << 9 << testRecord({}) << "lastFunctionTestInfo" << QVariant()
                                                      << "Wrong value type: 0" << 1;
        // The time and two numbers make three members, one short of the four that a duration test
        // needs.
        QTest::newRow("duration test of three") << 12 << testRecord({3600, 8}) << "lastDurationTestInfo"
                                                << QVariant() << "Wrong value type: 0" << 1;
        // Four members, as many as a valid record has, but the first is a number where the time
        // belongs. Counting the members is therefore not enough to accept a record.
        QTest::newRow("duration test without time") << 12 << testRecord({1, 3600, 3600, 8}, false)
                                                    << "lastDurationTestInfo" << QVariant() << "Wrong value type: 0"
                                                    << 1;
        QTest::newRow("function test as a number") << 9 << intValue(8) << "lastFunctionTestInfo" << QVariant()
                                                   << "Wrong value type: 1" << 1;
        // The number ending the critical line varies with what was delivered: 0 for the records, 1
        // for the whole number, 4 for the texts. A refused value is still announced once, though
        // the channel stays empty.
        QTest::newRow("text on") << 2 << textValue("on") << "on" << QVariant() << "Wrong value type: 4" << 1;
        QTest::newRow("text mode") << 6 << textValue("Rest") << "mode" << QVariant() << "Wrong value type: 4" << 1;
        // Command indices arriving as states.
        for (int index : {0, 1, 3, 4, 7, 10})
            QTest::addRow("command index %d", index) << index << boolValue(true) << "" << QVariant() << "" << 0;
    }

    void legacyValues()
    {
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(QString, target);
        QFETCH(QVariant, shown);
        QFETCH(QString, critical);
        QFETCH(int, announced);

        useMode(*m_options, Mode::Server);
        auto unit = make();
        // Attached after the unit is built, so signals from its construction are not counted.
        Announcements changed;
        count(*unit, changed);
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, index, value);

        QCOMPARE(changed.count, announced);
        QVERIFY(changed.plain);
        QCOMPARE(cap.texts(QtCriticalMsg), critical.isEmpty() ? QStringList() : QStringList{critical});
        // Goes through all seven channels, not just the target, so a value that lands in the wrong
        // channel is caught. For a refused value or a command index the else branch applies to
        // each of them.
        for (const QString& name : kChannels) {
            IStoredChannelProp* ch = channel(unit.get(), name);
            if (name == target && shown.isValid()) {
                QCOMPARE(ch->value(), shown);
                QCOMPARE(ch->state(), StoreType::IsValid);
            } else {
                QCOMPARE(ch->state(), StoreType::IsEmpty);
            }
        }
        // "text mode" has the mode as target but shows nothing, so the unit must stay invalid
        // there; a good charge or test record does not make it valid either.
        QCOMPARE(unit->valid(), target == "mode" && shown.isValid());
    }

    // Items, as read from their JSON, reach every channel; only the charge and the mode announce
    // them.
    void states_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<bool>("announced");

        const auto word = [](int n) { return QVariant::fromValue<ushort>(ushort(n)); };
        // A JSON null is a valid delivery here: the channel shows 65535, the highest unsigned
        // short, and its state is IsValid rather than empty.
        QTest::newRow("charge null") << int(C::EmergencyUnit_ChargeLevel) << "chargeLevel" << QJsonValue()
                                     << word(65535) << true;
        QTest::newRow("charge") << int(C::EmergencyUnit_ChargeLevel) << "chargeLevel" << QJsonValue(4250)
                                << word(4250) << true;
        // Items carry the mode by name, whereas the legacy variable carries its number.
        QTest::newRow("mode") << int(C::EmergencyUnit_Mode) << "mode" << QJsonValue("DurationTest")
                              << QVariant(int(EmergencyMode::DurationTest)) << true;
        // The same change announces once when it comes as legacy variable 2, but not as an item.
        QTest::newRow("on") << int(C::EmergencyUnit_On) << "on" << QJsonValue(true) << QVariant(true) << false;
        QTest::newRow("auto test") << int(C::EmergencyUnit_DurationAutoTestOn) << "durationAutoTestOn"
                                   << QJsonValue(true) << QVariant(true) << false;
        // No rated duration is given, so the expected record has -1 in that place and 120 as the
        // duration.
        const QJsonObject test{{"timestamp", Rozodu::jsonValueOf(kTested)}, {"result", "Interrupted"},
                               {"duration", 120}};
        QTest::newRow("duration test") << int(C::EmergencyUnit_LastDurationTestInfo) << "lastDurationTestInfo"
                                       << QJsonValue(test) << shownTest(120, -1, QTestResult::Interrupted) << false;
    }

    void states()
    {
        QFETCH(int, cls);
        QFETCH(QString, target);
        QFETCH(QJsonValue, value);
        QFETCH(QVariant, shown);
        QFETCH(bool, announced);

        useMode(*m_options, Mode::DemoItems);
        auto unit = make();
        Announcements changed;
        count(*unit, changed);
        Rozodu::SynDataBase* holder = nullptr;
        // The holder's type has to match what the class's reader expects, so it is chosen by
        // class. The default serves the boolean classes; a new row of another type needs its own
        // case.
        switch (cls) {
        case C::EmergencyUnit_ChargeLevel:
            holder = fromJson<Rozodu::NValData<unsigned short>>(value);
            break;
        case C::EmergencyUnit_Mode:
            holder = fromJson<Rozodu::EnumData<EmergencyMode::Enum>>(value);
            break;
        case C::EmergencyUnit_LastDurationTestInfo:
            holder = fromJson<Rozodu::AtomData<QTestInfo>>(value);
            break;
        default:
            holder = fromJson<Rozodu::AtomData<bool>>(value);
        }
        deliverState(manager(), kDevice, C::Enum(cls), holder);
        IStoredChannelProp* ch = channel(unit.get(), target);
        QCOMPARE(ch->value(), shown);
        QCOMPARE(ch->state(), StoreType::IsValid);
        QCOMPARE(changed.count, announced ? 1 : 0);
        QVERIFY(changed.plain);
    }

    // The unit is valid exactly when its mode is, whatever the other channels hold.
    void validityFollowsTheMode()
    {
        // The legacy mode lets both routes be used on one unit: items fill the channels, and the
        // legacy variables later deliver values marked invalid.
        useMode(*m_options, Mode::Server);
        auto unit = make();
        int validChanges = 0;
        QObject counter;
        connect(unit.get(), &E::IEquipment::validChanged, &counter, [&] { ++validChanges; });
        // Six channels receive good values and the unit must still be invalid, so none of them can
        // stand in for the mode.
        for (int i = 0; i < kChannels.size(); ++i)
            if (kChannels.at(i) != "mode")
                deliverState(manager(), kDevice, kReads[i], stateFor(i, 1));
        QVERIFY(!unit->valid());
        deliverState(manager(), kDevice, C::EmergencyUnit_Mode, stateFor(2, 1));
        QVERIFY(unit->valid());
        // An invalid charge changes nothing; an invalid mode does.
        deliverVariable(manager(), kDevice, 5, intValue(0), false);
        QVERIFY(unit->valid());
        deliverVariable(manager(), kDevice, 6, intValue(0), false);
        QVERIFY(!unit->valid());
        // One change when the mode arrives and one when it becomes invalid. The six other values
        // and the invalid charge must not have emitted the signal at all.
        QCOMPARE(validChanges, 2);
    }

    // Legacy variables outside the item modes, the seven readers in every mode; the last
    // release takes everything back.
    void subscription()
    {
        const QVector<int> states(std::begin(kLegacyStates), std::end(kLegacyStates));
        QVector<int> readers;
        for (C::Enum cls : kReads)
            readers.append(int(cls));
        // kReads is in channel order, while the registrations come back ascending, so the copy is
        // sorted before the comparison.
        std::sort(readers.begin(), readers.end());

        for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems}) {
            useMode(*m_options, mode);
            auto unit = make();
            // Class ids are looked up from 1011000 up to but not including 1011100, so the seven
            // readers have to lie in that range. The item modes expect an empty legacy list, and
            // the other modes expect all seven indices.
            const QString fault = subscriptionFault(*unit, manager(), 1011000,
                                                    qMakePair(speaksItems(mode) ? QVector<int>() : states, readers));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // One preliminary value on every channel, one wait: the six short windows end first, the
    // lamp's 2000 ms window after them.
    void preliminaryValuesRevert()
    {
        useMode(*m_options, Mode::DemoItems);
        auto unit = make();
        QVector<QVariant> before;
        for (int i = 0; i < kChannels.size(); ++i) {
            // First a confirmed value, which the channel must fall back to. It is read back from
            // the channel rather than built again, so before holds exactly what was shown.
            deliverState(manager(), kDevice, kReads[i], stateFor(i, 2));
            before.append(channel(unit.get(), kChannels.at(i))->value());
        }
        for (int i = 0; i < kChannels.size(); ++i)
            deliverState(manager(), kDevice, kReads[i], stateFor(i, 3), true);
        QElapsedTimer clock;
        // Started after the preliminary deliveries, so the measured times come out slightly
        // shorter than the windows themselves.
        clock.start();
        const auto back = [&](int i) { return channel(unit.get(), kChannels.at(i))->value() == before.at(i); };
        // No event loop has run since the deliveries, so no timer can have fired yet; each channel
        // must still show its preliminary value, however slow the machine is.
        for (int i = 0; i < kChannels.size(); ++i)
            QVERIFY2(!back(i), qPrintable(kChannels.at(i)));
        // This macro runs the event loop while it polls, which is what lets the windows end. Index
        // 0, the lamp, is left out because its window is longer.
        QTRY_VERIFY_WITH_TIMEOUT(back(1) && back(2) && back(3) && back(4) && back(5) && back(6), 3000);
        const qint64 shortWindow = clock.elapsed();
        // The lower bound shows that the values did not revert at once; the upper one stays well
        // under 2000 ms, so the short windows cannot be mistaken for the lamp's.
        QVERIFY2(shortWindow >= 90 && shortWindow < 1500, qPrintable(QString::number(shortWindow)));
        QVERIFY(!back(0));
        QTRY_VERIFY_WITH_TIMEOUT(back(0), 5000);
        const qint64 longWindow = clock.elapsed();
        // Timers of this length may fire up to 5 % early.
        QVERIFY2(longWindow >= 1800 && longWindow < 3500, qPrintable(QString::number(longWindow)));
    }

    // Scene controls reach the unit by its interfaces; its attributes carry no power.
    void interfacesAndPower()
    {
        useMode(*m_options, Mode::Server);
        // The record does carry a power of 40, so the 0 expected below shows that the unit ignores
        // the attribute, not that it was absent.
        auto unit = make(true, QJsonObject{{"power", 40}});
        QVERIFY(qobject_cast<Rozodu::JIOVLOn*>(unit.get()));
        QVERIFY(qobject_cast<Rozodu::JIOVLEmerLigting*>(unit.get()));
        E::ILightingObject* lamp = lighting(unit.get());
        QVERIFY(lamp);
        QCOMPARE(lamp->powerValue(), 0u);
        // No state has been delivered, so a new unit counts as off.
        QVERIFY(lamp->isOff());
    }

    // A document reads the records and the numbers, writes a test command, and cannot create a
    // unit.
    void seenFromQml()
    {
        useMode(*m_options, Mode::Server);
        auto unit = make();
        // Delivered before the document is created, so its bindings find these values when first
        // evaluated. The record reads as duration 3600, rated 5400 and result 9, PassedAndTimeOut.
        deliverVariable(manager(), kDevice, 12, testRecord({3600, 5400, 9}));
        deliverVariable(manager(), kDevice, 5, intValue(9050));
        deliverVariable(manager(), kDevice, 6, intValue(int(EmergencyMode::FunctionTest)));

        // Declared after the unit so that it is destroyed before it; the document's bindings then
        // do not outlive the object they read.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("unit", unit.get());
        QQmlComponent component(&engine);
        // neverTested reads a channel that got no delivery and must show -1. stop() writes the
        // outcome of a comparison: with the mode at FunctionTest, which is 6, "!== 6" yields false
        // and so stops the function test. Were the mode unreadable, the strict comparison would
        // give true and the last check would fail.
        component.setData("import QtQuick 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "property int duration: unit.lastDurationTestInfo.value.duration\n"
                          "property int rated: unit.lastDurationTestInfo.value.ratedDuration\n"
                          "property int result: unit.lastDurationTestInfo.value.result\n"
                          "property int neverTested: unit.lastFunctionTestInfo.value.duration\n"
                          "property int charge: unit.chargeLevel.value\n"
                          "property int mode: unit.mode.value\n"
                          "property bool valid: unit.valid\n"
                          "function stop() { unit.lastFunctionTestInfo.value = unit.mode.value !== 6 }\n"
                          "}\n",
                          QUrl());
        // The document comes from memory, so the component is ready at once and create() needs no
        // wait; on a null result the error text shows why.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("duration").toInt(), 3600);
        QCOMPARE(root->property("rated").toInt(), 5400);
        QCOMPARE(root->property("result").toInt(), int(QTestResult::PassedAndTimeOut));
        QCOMPARE(root->property("neverTested").toInt(), -1);
        QCOMPARE(root->property("charge").toInt(), 9050);
        QCOMPARE(root->property("mode").toInt(), int(EmergencyMode::FunctionTest));
        QCOMPARE(root->property("valid").toBool(), true);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "stop"));
        const Sent out = sent(manager());
        // 31 * 256 + 7 = 7943, the function test, with false for stop: a write from QML takes the
        // same path as setValue in commands().
        QCOMPARE(out.variableId, kDevice * 256 + 7);
        QCOMPARE(out.variableValue, QVariant(false));

        QQmlComponent create(&engine);
        create.setData("import Orvel 1.0\nEmergencyUnitObject {}\n", QUrl());
        // The type must be known to the import yet refuse creation. Checking the message as well
        // tells this refusal from an unknown type or a syntax error, which would also set isError.
        QVERIFY(create.isError());
        QVERIFY2(create.errorString().contains("EmergencyUnitObject uncreatable"), qPrintable(create.errorString()));
    }
};

BELVO_TEST_MAIN(TestEmergencyUnit)
#include "tst_emergencyunit.moc"
