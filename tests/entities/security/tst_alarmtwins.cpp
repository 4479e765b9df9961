// The security twins of demo mode on the recording session manager with the real variable
// manager, in both protocols: what each is built with and listens to, what each command sends, in
// which order, with which key and due when, what each tells a new session, and that every
// command has run to its end when it returns.
#include "SecurityFixture.h"

#include "app/json/JsonEnum.h"
#include "app/settings/CoreOptions.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "entities/security/simulated/FireSensorCouple.h"
#include "entities/security/simulated/IntruderSensorCouple.h"
#include "entities/security/simulated/LeakageSensorCouple.h"
#include "entities/shading/ShadingFixture.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Vesk::Orvel;
using namespace SecurityTest;
using C = Rozodu::ClassId;

namespace {

// A unit as it answers: "FireSensor_Triggered mode 0 ack 300 state 1200 refuses reset set",
// with "unlinked" when it has no writer.
QString describeUnit(const Rozodu::LbkFUnitBase* unit, const QObject* owner, const QObject* writer)
{
    // The unit's refused actions are turned into names and sorted, so that the text does not
    // depend on the order in which the unit lists them: set and reset come out as "reset set"
    // either way.
    QStringList refused;
    for (Rozodu::Action::Enum action : unit->refusedActions())
        refused << enumToStr(action);
    std::sort(refused.begin(), refused.end());
    // Mode and the two delays are printed as the unit reports them, so a row that says "ack 300
    // state 1200" can be compared with the +300 and +1200 lines of the get in commands_data.
    QString text = QStringLiteral("%1 mode %2 ack %3 state %4")
                       .arg(enumToStr(C::Enum(unit->clsId())))
                       .arg(int(unit->feedbackMode()))
                       .arg(unit->ackDelay())
                       .arg(unit->synDelay());
    if (!refused.isEmpty())
        text += QStringLiteral(" refuses ") + refused.join(QLatin1Char(' '));
    // The cast is needed because the caller passes a plain QObject, while the unit holds its
    // writer as a JIPacketWriter. A unit with no writer therefore reads as "unlinked", and so does
    // one tied to a different writer.
    if (unit->writer() != dynamic_cast<const Rozodu::JIPacketWriter*>(writer))
        text += QStringLiteral(" unlinked");
    // A unit whose parent is not the twin would not be moved or deleted along with it, so it is
    // marked. No expected row has this word, which makes any such unit fail the comparison.
    if (unit->parent() != owner)
        text += QStringLiteral(" orphan");
    return text;
}

QStringList unitsOf(const QObject* twin, const QObject* writer)
{
    // Direct children only, listed in the order Qt keeps them, which is the order they were added
    // to the twin. The rows rely on that order: the intruder's triggered unit comes before its
    // guard unit.
    QStringList out;
    for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly))
        out << describeUnit(unit, twin, writer);
    return out;
}

// The variables and readers a twin registered: "0 1 255 / 1070101 1070102".
QString registered(BelvoTest::RecordingNavoManager& manager, int varId, int readerId)
{
    // The two parts are probed one by one, since a variable and a class reader are registered
    // under different keys. A twin that listens to nothing gives just "/".
    QStringList parts;
    // A variable's number is its id times 256 plus its index, so id 71 with index 255 is 71 * 256
    // + 255 = 18431. The loop covers the whole index range of one id and cannot run into the next.
    for (int i = 0; i < 256; ++i)
        if (manager.variableManager().variableProcessor(uint(varId * 256 + i)))
            parts << QString::number(i);
    parts << QStringLiteral("/");
    // Readers are looked up by the pair of id and class. The span of 400 classes has to reach the
    // leakage class 1070301, the highest one the rows expect.
    for (int cls = C::Alarm; cls < C::Alarm + 400; ++cls)
        if (manager.variableManager().classIdReader({readerId, cls}))
            parts << QString::number(cls);
    return parts.join(QLatin1Char(' '));
}

// Gives one step as the session delivers it and returns the key of a command item: an item
// "<action> <id> <class> [true|false]" (the subsystem's functions at the id it is addressed by),
// or a legacy variable "var <id>.<index> [true|false|text|invalid]" (true when not told).
QUuid give(BelvoTest::RecordingNavoManager& manager, const QString& step)
{
    // The words are split on single spaces, and later code tells the forms apart by the first word
    // and by the count, so a step must not contain a doubled space.
    const QStringList parts = step.split(QLatin1Char(' '));
    if (parts.first() == QLatin1String("var")) {
        // For "107.0" the part before the dot gives id 107 and the part after it index 0.
        const int id = parts.at(1).section(QLatin1Char('.'), 0, 0).toInt();
        const int index = parts.at(1).section(QLatin1Char('.'), 1, 1).toInt();
        // A missing third word means true, so "var 107.0" delivers a valid true. The word
        // "invalid" delivers false with the valid flag off, while "false" delivers a valid false;
        // the rows need both to tell an ignored value from an accepted one.
        const QString value = parts.value(2, QStringLiteral("true"));
        if (value == QLatin1String("text"))
            LightTest::deliverVariable(manager, id, index, LightTest::textValue(QStringLiteral("x")));
        else
            deliverBool(manager, id, index, value == QLatin1String("true"), value != QLatin1String("invalid"));
        // A variable carries no command key, so the caller gets a null one. This is why the state
        // that follows a demo trigger is expected with "null" and not with "key".
        return QUuid();
    }
    // Both names are looked up in the enums, so the spelling in a row must match the enumerator
    // exactly.
    const auto action = Rozodu::Action::Enum(strToEnum<Rozodu::Action>(parts.first()));
    const auto cls = C::Enum(strToEnum<C>(parts.at(2)));
    // The subsystem's guard is addressed by the location and not by the variable id written in the
    // step. The 107 in "set 107 Alarm_IntruderSensorsGuard true" is thus ignored, and the answers
    // name id 3.
    const int id = cls == C::Alarm_IntruderSensorsGuard ? kLocation : parts.at(1).toInt();
    // Only a fourth word makes the item carry a value: "set 71 IntruderSensor_Guard true" has four
    // words, "get 71 IntruderSensor_Guard" has three and goes out without one.
    if (parts.size() > 3)
        return command(manager, id, cls, action, parts.at(3) == QLatin1String("true"));
    return command(manager, id, cls, action);
}

// Everything a new session is told, as lines.
QStringList toldToNewSession(WireManager& manager, const QVector<QSharedPointer<E::EngineryShell>>& members,
                 E::DuvovodazCouple* subsystem)
{
    // Whatever the earlier steps sent is dropped first, so that the result holds the greeting of
    // the new session alone.
    manager.forget();
    const Window window = run([&] {
        // Members that are not demo twins are skipped by the cast. The rest report in site order,
        // and the expected lines depend on that.
        for (const auto& member : members)
            if (auto* twin = dynamic_cast<E::EngineryCouple*>(member.data())) {
                // Items and variables are both asked for and sent, whatever the protocol. The rows
                // expect lines of one kind only, so a twin that also answered in the other
                // protocol would be noticed.
                manager.sendRozoduSynPacket(twin->initialRozodu());
                manager.sendVariablesPacket(twin->initialVariables(), false, false);
            }
        // The subsystem comes after its sensors, so its lines are the last ones in each expected
        // list.
        manager.sendRozoduSynPacket(subsystem->initialRozodu());
        manager.sendVariablesPacket(subsystem->initialVariables(), false, false);
    });
    // No command led to these packets, so there is no key to compare with and a null one is
    // passed; the rows expect each item to be marked "new".
    return lines(manager, QUuid(), window);
}

} // namespace

// Runs data-driven cases on simulated sites. Each row chooses the protocol before it builds its
// Site, delivers steps as text through give(), and compares what the manager recorded with
// expected lines. Sites get the manager as a raw pointer, so every Site must be gone before
// cleanup() destroys it; they are locals of the test functions for that reason.
class TestAlarmTwins : public QObject
{
    Q_OBJECT

    System::CoreOptions m_options;
    // Created anew for each row, so recorded packets and registrations cannot leak from one row
    // into the next.
    std::unique_ptr<WireManager> m_manager;

    WireManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        // The signal spy can store an argument only if its type is known to the meta-object
        // system, and a pointer to a const QObject has to be registered under this exact name.
        qRegisterMetaType<const QObject*>("const QObject*");
        // These two settings hold for the whole run, while the protocol is chosen again for each
        // row.
        m_options.setProjectSrc(ProjectSrc::Demo);
        m_options.setUseTokenLocationID(true);
    }
    void init()
    {
        m_manager = std::make_unique<WireManager>();
        // Qt Test calls this before every data row. A legacy row leaves the option at false, so it
        // is put back here; firstReferenceUnderLock() sets no protocol itself and relies on this
        // default.
        m_options.setUseJSONPacketsInDemo(true);
    }
    void cleanup() { m_manager.reset(); }

    // Arming a subsystem of two disarmed intruder sensors A and B: in items, all with the
    // command's key, the acknowledgement (+10 ms), A's guard, the subsystem mixed, B's guard, the
    // subsystem armed (each +40 ms); in legacy variables A's guard, the subsystem no longer all
    // disarmed, B's guard, the subsystem all armed. All of it before the command returns; then
    // the subsystem announces the command under its key.
    void armingTwoDisarmedIntruders_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("sent");
        // The subsystem reports twice because it is told of each sensor in turn: after A it is
        // mixed, hence false and inconsistent, and only after B is it true.
        QTest::newRow("items") << true << "set 107 Alarm_IntruderSensorsGuard true"
                               << QStringList{"ack 3 Alarm_IntruderSensorsGuard +10 key",
                                              "state 71 IntruderSensor_Guard true +40 key",
                                              "state 3 Alarm_IntruderSensorsGuard false inconsistent +40 key",
                                              "state 72 IntruderSensor_Guard true +40 key",
                                              "state 3 Alarm_IntruderSensorsGuard true +40 key"};
        // Each flag goes out when it flips: index 3, all disarmed, turns false with the first
        // sensor, and index 1, all armed, turns true with the last. Variables have no
        // acknowledgement, key or due time.
        QTest::newRow("legacy variables") << false << "var 107.0"
                                          << QStringList{"var 71.2 true", "var 107.3 false", "var 72.2 true",
                                                         "var 107.1 true"};
    }

    void armingTwoDisarmedIntruders()
    {
        QFETCH(bool, items);
        QFETCH(QString, step);
        QFETCH(QStringList, sent);
        // The protocol must be set before the site is built, since the twins register their
        // variables or readers while they are constructed.
        m_options.setUseJSONPacketsInDemo(items);
        Site site(Side::Simulated, QStringLiteral("II"), m_manager.get());
        E::AlarmCouple* alarm = site.twin();
        // Attached after construction, so only signals caused by the command are counted.
        QSignalSpy announced(alarm, &E::IEquipment::stateChanged);
        QUuid key;
        // The key is known only once the command has been delivered, so it is carried out of the
        // lambda. The window brackets the call, and due times such as +40 are judged against it.
        const Window window = run([&] { key = give(manager(), step); });
        // No event loop runs between the command and this comparison, so a packet sent through a
        // queued call or a timer would be missing here.
        QCOMPARE(lines(manager(), key, window), sent);
        QVERIFY(alarm->allArmed() && !alarm->allDisarmed());
        // Two sensors changed and the subsystem passed through a mixed state, yet the command is
        // announced once. In legacy variables the announcement carries an empty key.
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().at(1).toByteArray(), items ? key.toByteArray() : QByteArray());
    }

    // Each row: a site by letter, the steps that lead up to the case (their output forgotten),
    // then the step whose output is checked, and what is logged on the way.
    void commands_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("logged");   // "C text" critical, "W text" warning
        const QString arm = QStringLiteral("set 107 Alarm_IntruderSensorsGuard true");
        const QString disarm = QStringLiteral("set 107 Alarm_IntruderSensorsGuard false");
        const QString ack = QStringLiteral("ack 3 Alarm_IntruderSensorsGuard +10 key");
        // The subsystem.
        QTest::newRow("arming when armed") << true << "II" << QStringList{arm} << arm << QStringList{} << "";
        // Nothing is sent, not even an acknowledgement, when every sensor is already where the
        // command wants it.
        QTest::newRow("disarming when disarmed") << true << "II" << QStringList{} << disarm << QStringList{} << "";
        // The sensor's own command also moves the subsystem, which reports its mixed state under
        // the sensor's key. It was not addressed itself, so it sends no acknowledgement.
        QTest::newRow("one of two armed by its own command")
            << true << "II" << QStringList{} << "set 71 IntruderSensor_Guard true"
            << QStringList{"ack 71 IntruderSensor_Guard +10 key", "state 71 IntruderSensor_Guard true +40 key",
                           "state 3 Alarm_IntruderSensorsGuard false inconsistent +40 key"}
            << "";
        // Sensor 71 is already armed and is passed over. The subsystem was mixed before, so only
        // its final armed state is reported.
        QTest::newRow("arming the other") << true << "II" << QStringList{"set 71 IntruderSensor_Guard true"} << arm
                                          << QStringList{ack, "state 72 IntruderSensor_Guard true +40 key",
                                                         "state 3 Alarm_IntruderSensorsGuard true +40 key"}
                                          << "";
        // The arming left true as the guard last asked for, and disarming 71 by itself did not
        // change that. The get applies this guard again, so 71 is armed and 72, still armed, stays
        // silent.
        QTest::newRow("a get while mixed arms the rest")
            << true << "II" << QStringList{arm, "set 71 IntruderSensor_Guard false"}
            << "get 107 Alarm_IntruderSensorsGuard"
            << QStringList{ack, "state 71 IntruderSensor_Guard true +40 key",
                           "state 3 Alarm_IntruderSensorsGuard true +40 key"}
            << "";
        // On a new site the guard asked for is false and both sensors are disarmed, so applying it
        // again changes nothing.
        QTest::newRow("a reset keeps the guard asked for") << true << "II" << QStringList{}
                                                           << "reset 107 Alarm_IntruderSensorsGuard"
                                                           << QStringList{} << "";
        QTest::newRow("another action") << true << "II" << QStringList{} << "list 107 Alarm_IntruderSensorsGuard"
                                        << QStringList{} << "C invalid Action:  \"list\"";
        // With no intruder the arming is acknowledged, but no state follows, because there is no
        // sensor whose change would move the subsystem.
        QTest::newRow("without intruders, arming") << true << "FL" << QStringList{} << arm << QStringList{ack} << "";
        QTest::newRow("without intruders, disarming")
            << true << "FL" << QStringList{} << disarm << QStringList{} << "";
        // The mirror of arming: index 1 turns false with the first sensor, index 3 turns true with
        // the last.
        QTest::newRow("legacy disarming")
            << false << "II" << QStringList{"var 107.0"} << "var 107.2"
            << QStringList{"var 71.2 false", "var 107.1 false", "var 72.2 false", "var 107.3 true"} << "";
        // The index alone picks the command, 0 to arm and 2 to disarm. The delivered false is
        // still a valid value, so it arms just as true would.
        QTest::newRow("legacy arming by false") << false << "II" << QStringList{} << "var 107.0 false"
                                                << QStringList{"var 71.2 true", "var 107.3 false", "var 72.2 true",
                                                               "var 107.1 true"}
                                                << "";
        QTest::newRow("legacy arming when armed") << false << "II" << QStringList{"var 107.0"} << "var 107.0"
                                                  << QStringList{} << "";
        QTest::newRow("legacy, not valid") << false << "II" << QStringList{} << "var 107.0 invalid" << QStringList{}
                                           << "";
        QTest::newRow("legacy, other indices") << false << "II" << QStringList{"var 107.1", "var 107.3", "var 107.255"}
                                               << "var 107.4" << QStringList{} << "";
        QTest::newRow("legacy without intruders")
            << false << "F" << QStringList{"var 107.0"} << "var 107.2" << QStringList{} << "";
        // The sensors.
        QTest::newRow("a fire's demo trigger") << true << "F" << QStringList{} << "var 71.255 true"
                                               << QStringList{"state 71 FireSensor_Triggered true +40 null"} << "";
        // The first trigger already set the state, and only a change is reported.
        QTest::newRow("the same trigger again") << true << "F" << QStringList{"var 71.255 true"} << "var 71.255 true"
                                                << QStringList{} << "";
        // A value that is not a bool is refused with a warning and leaves the state untouched.
        QTest::newRow("a trigger of another type") << true << "F" << QStringList{} << "var 71.255 text"
                                                   << QStringList{} << "W Wrong value type: 4";
        QTest::newRow("a set on a leak's triggered function")
            << true << "L" << QStringList{} << "set 71 LeakageSensor_Triggered true" << QStringList{}
            << "C invalid Action:  \"set\"";
        QTest::newRow("a reset on an intruder's triggered function")
            << true << "I" << QStringList{} << "reset 71 IntruderSensor_Triggered" << QStringList{}
            << "C invalid Action:  \"reset\"";
        // The answer uses the unit's own delays, 300 and 1200, and the command's key. The +40 of
        // the other rows belongs to states that a change sends by itself.
        QTest::newRow("a get on an intruder's triggered function")
            << true << "I" << QStringList{"var 71.255 true"} << "get 71 IntruderSensor_Triggered"
            << QStringList{"ack 71 IntruderSensor_Triggered +300 key", "state 71 IntruderSensor_Triggered true +1200 key"}
            << "";
        // The demo trigger works while the intruder is disarmed, and triggering does not touch the
        // guard, so the subsystem stays silent.
        QTest::newRow("a disarmed intruder triggered")
            << true << "IF" << QStringList{} << "var 71.255 true"
            << QStringList{"state 71 IntruderSensor_Triggered true +40 null"} << "";
        QTest::newRow("arming an intruder alone") << true << "I" << QStringList{} << "set 71 IntruderSensor_Guard true"
                                                  << QStringList{"ack 71 IntruderSensor_Guard +10 key",
                                                                 "state 71 IntruderSensor_Guard true +40 key",
                                                                 "state 3 Alarm_IntruderSensorsGuard true +40 key"}
                                                  << "";
        // Unlike the subsystem, a sensor acknowledges a command that changes nothing; only the
        // state is left out.
        QTest::newRow("arming it again") << true << "I" << QStringList{"set 71 IntruderSensor_Guard true"}
                                         << "set 71 IntruderSensor_Guard true"
                                         << QStringList{"ack 71 IntruderSensor_Guard +10 key"} << "";
        QTest::newRow("a get on an intruder's guard") << true << "I" << QStringList{}
                                                      << "get 71 IntruderSensor_Guard"
                                                      << QStringList{"ack 71 IntruderSensor_Guard +10 key"} << "";
        // A single sensor flips both flags of the subsystem in one step, and index 1 is then sent
        // before index 3. With two sensors the flips fall on different steps.
        QTest::newRow("legacy arming an intruder")
            << false << "I" << QStringList{} << "var 71.0" << QStringList{"var 71.2 true", "var 107.1 true", "var 107.3 false"}
            << "";
        QTest::newRow("legacy arming it again") << false << "I" << QStringList{"var 71.0"} << "var 71.0"
                                                << QStringList{} << "";
        // As with the subsystem, the index decides: 0 arms the intruder and 1 disarms it, even
        // when the value is false.
        QTest::newRow("legacy disarming it by false") << false << "I" << QStringList{"var 71.0"} << "var 71.1 false"
                                                      << QStringList{"var 71.2 false", "var 107.1 false",
                                                                     "var 107.3 true"}
                                                      << "";
        // The trigger comes in at index 255 for every sensor type, but goes out at a different
        // one: 3 for the intruder here, 0 for the leak in the next row.
        QTest::newRow("legacy trigger") << false << "IL" << QStringList{} << "var 71.255 true"
                                        << QStringList{"var 71.3 true"} << "";
        QTest::newRow("legacy leak trigger") << false << "IL" << QStringList{} << "var 72.255 true"
                                             << QStringList{"var 72.0 true"} << "";
        QTest::newRow("legacy trigger, not valid") << false << "I" << QStringList{} << "var 71.255 invalid"
                                                   << QStringList{} << "";
    }

    void commands()
    {
        QFETCH(bool, items);
        QFETCH(QString, letters);
        QFETCH(QStringList, before);
        QFETCH(QString, step);
        QFETCH(QStringList, sent);
        QFETCH(QString, logged);
        m_options.setUseJSONPacketsInDemo(items);
        Site site(Side::Simulated, letters, m_manager.get());
        // The earlier steps run for their effect on the state; what they sent is dropped below,
        // before the step under test.
        for (const QString& earlier : before)
            give(manager(), earlier);
        manager().forget();
        // Started after the earlier steps, so only messages logged by the checked step are
        // compared.
        BelvoTest::MessageCapture cap(false);
        QUuid key;
        const Window window = run([&] { key = give(manager(), step); });
        QCOMPARE(lines(manager(), key, window), sent);
        QStringList texts;
        // Critical messages are listed before warnings, whatever order they were logged in. A row
        // that expects both would have to follow that order.
        for (const QString& text : cap.texts(QtCriticalMsg))
            texts << QStringLiteral("C ") + text;
        for (const QString& text : cap.texts(QtWarningMsg))
            texts << QStringLiteral("W ") + text;
        QCOMPARE(texts.join(QLatin1Char('|')), logged);
        // The flags never both hold with sensors; without any they keep their start.
        E::AlarmCouple* alarm = site.twin();
        QVERIFY(!(alarm->allArmed() && alarm->allDisarmed()));
    }

    // Built with their units in both protocols, on a loader thread and moved when told, each unit
    // a child: in items with their classes, writer and answers; the detectors active, the
    // intruder disarmed, the subsystem disarmed; each listening from birth, taken back with its
    // last release.
    void construction_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<bool>("onLoader");
        QTest::addColumn<QStringList>("units");   // fire, intruder, leakage, subsystem
        QTest::addColumn<QStringList>("listening");
        // In legacy variables the units still exist, but they have no class, no writer and no
        // refused actions.
        const QString unlinked = QStringLiteral("Unknown mode 0 ack 300 state 1200 unlinked");
        // Index 255 is registered in items too, since the demo trigger is a variable in both
        // protocols. The subsystem has no trigger and listens to its one class alone.
        QTest::newRow("items") << true << false
                               << QStringList{"FireSensor_Triggered mode 0 ack 300 state 1200 refuses reset set",
                                              "IntruderSensor_Triggered mode 0 ack 300 state 1200 refuses reset set | "
                                              "IntruderSensor_Guard mode 1 ack 10 state 1200",
                                              "LeakageSensor_Triggered mode 0 ack 300 state 1200 refuses reset set",
                                              "Alarm_IntruderSensorsGuard mode 2 ack 300 state 1200"}
                               << QStringList{"255 / 1070201", "255 / 1070101 1070102", "255 / 1070301", "/ 1070001"};
        QTest::newRow("items, on a loader thread")
            << true << true
            << QStringList{"FireSensor_Triggered mode 0 ack 300 state 1200 refuses reset set",
                           "IntruderSensor_Triggered mode 0 ack 300 state 1200 refuses reset set | "
                           "IntruderSensor_Guard mode 1 ack 10 state 1200",
                           "LeakageSensor_Triggered mode 0 ack 300 state 1200 refuses reset set",
                           "Alarm_IntruderSensorsGuard mode 2 ack 300 state 1200"}
            << QStringList{"255 / 1070201", "255 / 1070101 1070102", "255 / 1070301", "/ 1070001"};
        // These are the command indices the legacy rows of commands_data use: 0 and 1 for the
        // intruder, 0 and 2 for the subsystem, and 255 for each trigger.
        QTest::newRow("legacy variables") << false << false
                                          << QStringList{unlinked, unlinked + " | " + unlinked, unlinked, unlinked}
                                          << QStringList{"255 /", "0 1 255 /", "255 /", "0 2 /"};
    }

    void construction()
    {
        QFETCH(bool, items);
        QFETCH(bool, onLoader);
        QFETCH(QStringList, units);
        QFETCH(QStringList, listening);
        m_options.setUseJSONPacketsInDemo(items);
        Site site(Side::Simulated, QStringLiteral("FIL"), m_manager.get(), onLoader);
        E::AlarmCouple* alarm = site.twin();
        QVERIFY(alarm);
        QStringList seen, listened;
        // Sensors sit at 71, 72 and 73 in the order of the letters, and use the same id for
        // variables and for readers.
        for (int i = 0; i < 3; ++i) {
            seen << unitsOf(site.members.at(i).data(), m_manager.get()).join(QStringLiteral(" | "));
            listened << registered(manager(), site.id(i), site.id(i));
        }
        seen << unitsOf(alarm, m_manager.get()).join(QStringLiteral(" | "));
        // The subsystem differs from its sensors: its variables are under the subsystem id, its
        // readers under the location id.
        listened << registered(manager(), kSubsystem, kLocation);
        QCOMPARE(seen, units);
        QCOMPARE(listened, listening);
        // Matters for the row built on a loader thread: a twin left there would get its queued
        // calls on a thread that no longer serves it. The loop below checks the units as well.
        QCOMPARE(alarm->thread(), QThread::currentThread());
        for (const QObject* unit : alarm->findChildren<QObject*>())
            QCOMPARE(unit->thread(), QThread::currentThread());
        QCOMPARE(alarm->self(), C::Alarm);
        // Of the three members only the intruder is taken up; fire and leakage sensors do not
        // count towards the guard.
        QCOMPARE(alarm->intruderSensors().size(), 1);
        QVERIFY(!alarm->allArmed() && alarm->allDisarmed() && !alarm->guard());
        auto* fire = site.member<E::FireSensorCouple>(0);
        auto* intruder = site.member<E::IntruderSensorCouple>(1);
        auto* leak = site.member<E::LeakageSensorCouple>(2);
        QVERIFY(fire && intruder && leak);
        // The detectors are active whatever they are told.
        for (E::EngineryCouple* detector : {static_cast<E::EngineryCouple*>(fire), static_cast<E::EngineryCouple*>(leak)}) {
            QVERIFY(detector->isActive());
            // Deactivating must have no effect on a detector, so the same check is made before and
            // after.
            detector->setActive(false, true, QUuid::createUuid());
            QVERIFY(detector->isActive());
        }
        QVERIFY(!intruder->isActive() && !intruder->guard() && !intruder->triggeried());
        // Neither building the site nor the refused deactivation may send anything.
        QVERIFY(manager().log.isEmpty());
        for (int i = 0; i < 3; ++i) {
            // Each twin holds exactly one reference after construction. Releasing it gives 0, and
            // the registrations must be gone at once, not only when the object is destroyed.
            auto* twin = site.member<E::EngineryCouple>(i);
            QCOMPARE(twin->refCount(), 1);
            QCOMPARE(twin->release(), 0);
            QCOMPARE(registered(manager(), site.id(i), site.id(i)), QStringLiteral("/"));
        }
        QCOMPARE(alarm->release(), 0);
        QCOMPARE(registered(manager(), kSubsystem, kLocation), QStringLiteral("/"));
    }

    // A twin takes its first reference, and so its registrations, only once the variable
    // manager's lock is free.
    void firstReferenceUnderLock()
    {
        // Declared outside the lambda so that the site outlives it and can be inspected once the
        // lock is free.
        std::unique_ptr<Site> site;
        // The constructor is expected to block on the held mutex, so the helper must report that
        // it did not finish. The checks below then read the completed site.
        QVERIFY(!ShadingTest::finishesWhileLocked(manager().mutex(), [&] {
            site = std::make_unique<Site>(Side::Simulated, QStringLiteral("FIL"), m_manager.get());
        }));
        QCOMPARE(site->twin()->refCount(), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(site->members.at(i)->refCount(), 1);
    }

    // What a new session is told: in items a state of each function with a new key, stamped now,
    // in legacy variables the states; before and after the subsystem armed everything.
    void initialValues_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("told");
        // Nothing was commanded yet, so each function tells its starting state. The intruder tells
        // two, triggered before guard.
        QTest::newRow("items") << true << "FIL" << QStringList{}
                               << QStringList{"state 71 FireSensor_Triggered false +0 new",
                                              "state 72 IntruderSensor_Triggered false +0 new",
                                              "state 72 IntruderSensor_Guard false +0 new",
                                              "state 73 LeakageSensor_Triggered false +0 new",
                                              "state 3 Alarm_IntruderSensorsGuard false +0 new"};
        // The triggers name no value and so deliver true. Sensor 73 is left alone to show that one
        // sensor's trigger does not reach another.
        QTest::newRow("items, after arming and triggers")
            << true << "FIL" << QStringList{"set 107 Alarm_IntruderSensorsGuard true", "var 71.255", "var 72.255"}
            << QStringList{"state 71 FireSensor_Triggered true +0 new", "state 72 IntruderSensor_Triggered true +0 new",
                           "state 72 IntruderSensor_Guard true +0 new", "state 73 LeakageSensor_Triggered false +0 new",
                           "state 3 Alarm_IntruderSensorsGuard true +0 new"};
        // The guard told is the one last asked for, even when a sensor went back since.
        QTest::newRow("items, the guard asked for")
            << true << "I" << QStringList{"set 107 Alarm_IntruderSensorsGuard true", "set 71 IntruderSensor_Guard false"}
            << QStringList{"state 71 IntruderSensor_Triggered false +0 new", "state 71 IntruderSensor_Guard false +0 new",
                           "state 3 Alarm_IntruderSensorsGuard true +0 new"};
        QTest::newRow("items, without intruders") << true << "F" << QStringList{}
                                                  << QStringList{"state 71 FireSensor_Triggered false +0 new",
                                                                 "state 3 Alarm_IntruderSensorsGuard false +0 new"};
        // The subsystem tells both flags, all armed at index 1 and all disarmed at index 3, so a
        // new session sees false and true at the start.
        QTest::newRow("legacy variables") << false << "FIL" << QStringList{}
                                          << QStringList{"var 71.0 false", "var 72.2 false", "var 72.3 false",
                                                         "var 73.0 false", "var 107.1 false", "var 107.3 true"};
        QTest::newRow("legacy, after arming") << false << "FIL" << QStringList{"var 107.0", "var 73.255"}
                                              << QStringList{"var 71.0 false", "var 72.2 true", "var 72.3 false",
                                                             "var 73.0 true", "var 107.1 true", "var 107.3 false"};
        // Without intruders the flags keep their starting values, so the subsystem still tells
        // itself as disarmed.
        QTest::newRow("legacy, without intruders")
            << false << "L" << QStringList{} << QStringList{"var 71.0 false", "var 107.1 false", "var 107.3 true"};
    }

    void initialValues()
    {
        QFETCH(bool, items);
        QFETCH(QString, letters);
        QFETCH(QStringList, before);
        QFETCH(QStringList, told);
        m_options.setUseJSONPacketsInDemo(items);
        Site site(Side::Simulated, letters, m_manager.get());
        for (const QString& step : before)
            give(manager(), step);
        QCOMPARE(toldToNewSession(manager(), site.members, site.twin()), told);
    }

    // The subsystem and its sensors destroyed while subscribed: commands delivered afterwards
    // reach nothing and nothing goes out (the sanitizer watches).
    void destroyedWhileSubscribed_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void destroyedWhileSubscribed()
    {
        QFETCH(bool, items);
        m_options.setUseJSONPacketsInDemo(items);
        { Site site(Side::Simulated, QStringLiteral("FIL"), m_manager.get()); }
        // The steps of both protocols are delivered in each row, so a registration left behind in
        // either form would be reached.
        for (const char* step : {"set 107 Alarm_IntruderSensorsGuard true", "set 72 IntruderSensor_Guard true",
                                    "get 71 FireSensor_Triggered", "var 107.0", "var 72.0", "var 71.255", "var 73.255"})
            give(manager(), QLatin1String(step));
        // An empty log shows that nothing answered; the check after it shows that the subsystem's
        // registrations were also removed.
        QVERIFY(manager().log.isEmpty());
        QCOMPARE(registered(manager(), kSubsystem, kLocation), QStringLiteral("/"));
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// after the declaration, as the last line does.
BELVO_TEST_MAIN(TestAlarmTwins)
#include "tst_alarmtwins.moc"
