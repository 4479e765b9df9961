// The live scenario and its twin on the recording session manager: what the scenario registers
// in each protocol, the switch commands with the refusals of bad input and missing rights, the
// legacy state with its type fault, and what the twin answers, when, and tells a new session.
#include "MediaFixture.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

// The scenario's id is also the high part of its legacy variable ids, id * 256 + index: index 0 is
// 85 * 256 = 21760 and index 1 is 21761. The twin test takes the index back out of the low byte.
constexpr int kScenario = 85;

const QVector<Mode> kAllModes{Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems};

// Borrowed from the device, so it must not be used after d is gone; an object of another class
// gives null.
E::ScenarioObject* scenarioOf(const Device& d)
{
    return qobject_cast<E::ScenarioObject*>(d.object.get());
}

} // namespace

// Options and timer live for the whole run, the manager for one test function or data row. A test
// of one protocol sets it in the options before it builds its device, because the device registers
// for that protocol at birth; then it feeds the manager or the scenario and reads what was
// recorded.
class TestScenarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    std::unique_ptr<AppTimer> m_timer;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_timer = std::make_unique<AppTimer>();
        MediaTest::registerTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup()
    {
        // The test's devices are locals and are gone by now, so none outlives the manager it was
        // built on. The mode is put back because the options are shared and would carry one row's
        // protocol into the next test.
        m_manager.reset();
        useMode(*m_options, Mode::DemoItems);
    }

    // From birth: the on function's reader in the item modes, else legacy variable 2; the last
    // release takes back what birth registered even after the protocol changed.
    void subscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("releaseMode");
        for (Mode mode : kAllModes)
            QTest::addRow("%d", int(mode)) << int(mode) << int(mode);
        // These two rows change the protocol between birth and release: a release that went by the
        // current mode would give back the wrong kind of registration.
        QTest::newRow("items, released as legacy") << int(Mode::DemoItems) << int(Mode::Server);
        QTest::newRow("legacy, released as items") << int(Mode::Broker) << int(Mode::BrokerItems);
    }

    void subscription()
    {
        QFETCH(int, mode);
        QFETCH(int, releaseMode);
        // The mode must stand before the device is built, since birth decides what is registered;
        // the second switch comes after birth and before subscriptionFault() looks at the
        // registrations.
        useMode(*m_options, Mode(mode));
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get());
        useMode(*m_options, Mode(releaseMode));
        const Registrations expected =
            speaksItems(Mode(mode)) ? Registrations({}, {int(C::Scenario_On)}) : Registrations({2}, {});
        const QString fault = subscriptionFault(*d.object, manager(), 1060400, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // On sends index 0 and off index 1, both carrying true; in the item modes one item with the
    // scenario's path carries the wanted state. A text that is no flag is refused with a warning
    // naming the scenario, a wrong shape is ignored without one; nothing is shown before the answer.
    void commands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("outcome"); // on, off, refused, ignored
        for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::BrokerItems}) {
            const auto add = [&](const char* name, const QVariant& input, const char* outcome) {
                QTest::addRow("%d %s", int(mode), name) << int(mode) << input << QString(outcome);
            };
            add("true", true, "on");
            add("false", false, "off");
            add("text on", QStringLiteral("true"), "on");
            add("number 0", 0, "off");
            add("text", QStringLiteral("abc"), "refused");
            // Infinity is a number and so no wrong shape: it is refused with a warning, where the
            // map and the empty value pass silently.
            add("infinity", qInf(), "refused");
            add("map", QVariantMap{{"on", true}}, "ignored");
            add("nothing", QVariant(), "ignored");
        }
    }

    void commands()
    {
        QFETCH(int, mode);
        QFETCH(QVariant, input);
        QFETCH(QString, outcome);
        useMode(*m_options, Mode(mode));
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get());
        // Capturing starts after the device is built, so the warnings counted below come from the
        // write alone.
        BelvoTest::MessageCapture cap(false);
        scenarioOf(d)->on()->setValue(input);
        if (outcome == "refused" || outcome == "ignored") {
            const QString fault =
                refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), outcome == "refused" ? 1 : 0);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        const bool on = outcome == "on";
        const Sent out = sent(manager());
        if (speaksItems(Mode(mode))) {
            QCOMPARE(out.variables, 0);
            QCOMPARE(out.items, 1);
            QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
            QCOMPARE(out.item.value("address").toObject(),
                     (QJsonObject{{"id", kScenario}, {"class", int(C::Scenario_On)}, {"path", QJsonArray()}}));
            QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", on}}));
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            QCOMPARE(out.variableId, kScenario * 256 + (on ? 0 : 1));
            QCOMPARE(out.variableValue, QVariant(true));
        }
        QVERIFY(scenarioOf(d)->on()->storedValue()->isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // switchState() writes the negation of what is shown: on while nothing is known yet, off once
    // the scenario shows on.
    void switchState()
    {
        useMode(*m_options, Mode::Server);
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get());
        E::ScenarioObject* s = scenarioOf(d);
        QVERIFY(QMetaObject::invokeMethod(s, "switchState"));
        QCOMPARE(sent(manager()).variableId, kScenario * 256 + 0);
        manager().clear();
        // Index 2 reports the state, so the scenario now shows on and the next switch must ask for
        // off, variable 85 * 256 + 1 = 21761.
        deliverVariable(manager(), kScenario, 2, boolValue(true));
        QVERIFY(s->getState());
        s->switchState();
        QCOMPARE(sent(manager()).variableId, kScenario * 256 + 1);
    }

    // Only an editor of the scenario switches it.
    void rights()
    {
        useMode(*m_options, Mode::DemoItems);
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get(), QJsonObject(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kScenario, Auth::AccessRights::Reviewer}});
        // The rights changed after the device was built, so it is told to drop what it knew of
        // them before the switch is tried.
        d->invalidateAccessRights(true);
        BelvoTest::MessageCapture cap(false);
        scenarioOf(d)->switchState();
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(cap.texts(QtWarningMsg).first().contains("editor"));
        manager().releaseAR();
    }

    // Legacy state 2 is the on value with the validity received; a value of another type keeps
    // what was shown and warns, still announcing; another index is ignored without a signal. Items
    // are taken by the unit itself.
    void states()
    {
        useMode(*m_options, Mode::Server);
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get());
        E::ScenarioObject* s = scenarioOf(d);
        QVERIFY(!s->valid());
        QSignalSpy changed(s, &E::IEquipment::stateChanged);
        deliverVariable(manager(), kScenario, 2, boolValue(true));
        QVERIFY(s->getState() && s->valid());
        QCOMPARE(changed.count(), 2); // the channel's and the legacy handler's
        changed.clear();
        BelvoTest::MessageCapture cap(false);
        // The handler is called directly here, past the manager and the channel, so a message
        // gives one signal and not the two of the delivery above.
        s->processVariableLow(2, true, intValue(0), QDateTime::currentDateTime(), false);
        QVERIFY(s->getState() && s->valid());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList{"Wrong value type: 1"});
        QCOMPARE(changed.count(), 1);
        changed.clear();
        // The value is a proper bool, so it is the index alone that keeps it out.
        s->processVariableLow(3, true, boolValue(false), QDateTime::currentDateTime(), false);
        QCOMPARE(changed.count(), 0);
        // Without the validity flag the value is kept, the scenario invalid.
        s->processVariableLow(2, false, boolValue(false), QDateTime::currentDateTime(), false);
        QVERIFY(!s->getState());
        QVERIFY(!s->valid());

        // The second scenario is built after the switch so that it registers for items, and it has
        // an id of its own, 86, so that its state cannot be mistaken for that of 85, which is
        // still alive.
        useMode(*m_options, Mode::DemoItems);
        Device items = MediaTest::device("Scenario", 86, m_manager.get());
        deliverState(manager(), 86, C::Scenario_On, Rozodu::createAtom(true));
        QVERIFY(scenarioOf(items)->getState() && scenarioOf(items)->valid());
    }

    void texts_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("icon");
        QTest::newRow("title and icon") << QJsonObject{{"title", "Evening"}, {"icon", 7}} << "Evening" << 7u;
        QTest::newRow("no attributes") << QJsonObject() << "" << 0u;
    }

    void texts()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, text);
        QFETCH(uint, icon);
        Device d = MediaTest::device("Scenario", kScenario, m_manager.get(), attributes);
        // An unknown property name would also read as an empty text and 0, so it is the row with a
        // title and an icon that proves the names.
        QCOMPARE(d->property("text").toString(), text);
        QCOMPARE(d->property("iconId").toUInt(), icon);
        // Both sides are brought to the same interface type before they are compared, because a
        // pointer to a class and one to its base may differ in address. The test wants the same
        // object, not an equal value.
        QCOMPARE(qvariant_cast<IStoredChannelProp*>(d->property("on")), static_cast<IStoredChannelProp*>(scenarioOf(d)->on()));
    }

    // The twin, in each protocol: what it registers, what each command gives (acknowledgements 10
    // ms and states 40 ms after the command, under its key), and what a new session is told.
    void twin_data()
    {
        QTest::addColumn<bool>("items");
        // The steps are a small language that twin() reads: "start" asks for the opening state,
        // "set" and "get" send an item, "var N" sends a legacy variable with index N, and "var- N"
        // the same without the valid flag.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("after"); // active/unit
        QTest::newRow("items: start") << true << QStringList{"start"} << QStringList{"start false"} << "off/off";
        QTest::newRow("items: on") << true << QStringList{"set true"} << QStringList{"ack", "state true"} << "on/on";
        // The second command changes nothing, so it is acknowledged but brings no second state. In
        // the legacy rows, which expect no acknowledgement, the same repetition sends nothing at
        // all.
        QTest::newRow("items: on twice") << true << QStringList{"set true", "set true"}
                                         << QStringList{"ack", "state true", "ack"} << "on/on";
        QTest::newRow("items: on, off") << true << QStringList{"set true", "set false"}
                                        << QStringList{"ack", "state true", "ack", "state false"} << "off/off";
        QTest::newRow("items: off while off") << true << QStringList{"set false"} << QStringList{"ack"} << "off/off";
        QTest::newRow("items: a get changes nothing") << true << QStringList{"get"} << QStringList{"ack"} << "off/off";
        QTest::newRow("legacy: start") << false << QStringList{"start"} << QStringList{"v2=false"} << "off/off";
        // A legacy command moves isActive() and leaves on() off, whereas an item command moves
        // both, hence "on/off" here and "on/on" above.
        QTest::newRow("legacy: on") << false << QStringList{"var 0"} << QStringList{"v2=true"} << "on/off";
        QTest::newRow("legacy: on, off") << false << QStringList{"var 0", "var 1"} << QStringList{"v2=true", "v2=false"}
                                         << "off/off";
        QTest::newRow("legacy: on twice") << false << QStringList{"var 0", "var 0"} << QStringList{"v2=true"} << "on/off";
        QTest::newRow("legacy: without the valid flag") << false << QStringList{"var- 0"} << QStringList() << "off/off";
        QTest::newRow("legacy: another index") << false << QStringList{"var 2"} << QStringList() << "off/off";
    }

    void twin()
    {
        QFETCH(bool, items);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        QFETCH(QString, after);
        m_options->setProjectSrc(ProjectSrc::Demo);
        m_options->setUseJSONPacketsInDemo(items);
        // Declared before the record and the twin, so it is destroyed after them; the twin is
        // built on both.
        BelvoTest::RecordingNavoManager gateway;
        std::unique_ptr<Record> rec = record("Scenario", kScenario, QJsonObject{{"title", "Evening"}, {"icon", 7}});
        std::unique_ptr<E::EngineryCouple> built = MediaTest::buildTwin(*rec, &gateway);
        auto* twin = qobject_cast<E::ScenarioCouple*>(built.get());
        QVERIFY(twin);
        QCOMPARE(twin->refCount(), 1);
        const Registrations registered = registrations(gateway, kScenario, 1060400);
        // In the legacy protocol the twin listens where the live scenario speaks: to the commands
        // 0 and 1, not to the state variable 2, which it sends itself. In the item protocol both
        // sides register for the same class.
        QCOMPARE(registered, items ? Registrations({}, {int(C::Scenario_On)}) : Registrations({0, 1}, {}));

        QStringList out;
        QStringList misplaced;
        // Three cursors into the gateway's growing lists, kept across the steps so that each step
        // reads just what it added. In "on twice" the first step leaves acks and states at 1; the
        // second reads the acknowledgement at index 1 and finds no new state.
        int acks = 0;
        int states = 0;
        int variables = 0;
        for (const QString& step : steps) {
            const QStringList parts = step.split(' ');
            const QDateTime from = QDateTime::currentDateTime();
            QUuid key;
            if (parts.first() == "start") {
                for (Rozodu::SynItem* item : twin->initialRozodu()) {
                    out << "start " + item->getRawData().value("value").toVariant().toString();
                    if (item->get_address()->cls() != int(C::Scenario_On) || item->get_address()->withPath())
                        misplaced << "start item";
                    // The items of initialRozodu() belong to the caller, while those the gateway
                    // recorded are merely looked at below.
                    delete item;
                }
                // The low byte is the index: 85 * 256 + 2 = 21762 gives 2, hence "v2=false".
                for (const Synchronizer::Variable& v : twin->initialVariables())
                    out << QStringLiteral("v%1=%2").arg(v.getId() & 0xFFu).arg(v.getVal().GetBool() ? "true" : "false");
                continue;
            }
            if (parts.first().startsWith("var")) {
                deliverVariable(gateway, kScenario, parts.at(1).toInt(), boolValue(true), parts.first() != "var-");
            } else if (parts.first() == "get") {
                key = deliverItem(gateway, kScenario, C::Scenario_On, Rozodu::Action::get, nullptr);
            } else {
                key = deliverItem(gateway, kScenario, C::Scenario_On, Rozodu::Action::set,
                                         Rozodu::createAtom(parts.at(1) == "true"));
            }
            // The command ran between from and to, so an answer's stamp must lie in that span
            // moved by its delay. For a command run between 100 and 103 ms, the acknowledgement is
            // stamped 110 to 113 and the state 140 to 143. The delay is checked in the stamps, not
            // by waiting.
            const QDateTime to = QDateTime::currentDateTime();
            // Acknowledgements, states and variables are collected in turn, so their order in out
            // within a step is that of these loops; the order in time shows in the stamps. A wrong
            // key or stamp goes to misplaced, which keeps the expected lists short.
            for (; acks < gateway.ackItems().size(); ++acks) {
                const Rozodu::AckItem* ack = gateway.ackItems().at(acks);
                out << "ack";
                if (ack->keyValue() != key || ack->timestamp() < from.addMSecs(10) || ack->timestamp() > to.addMSecs(10))
                    misplaced << step + " ack";
            }
            for (; states < gateway.synItems().size(); ++states) {
                const Rozodu::SynItem* item = gateway.synItems().at(states);
                out << "state " + item->getRawData().value("value").toVariant().toString();
                if (item->keyValue() != key || item->action() != Rozodu::Action::state
                    || item->timestamp() < from.addMSecs(40) || item->timestamp() > to.addMSecs(40))
                    misplaced << step + " state";
            }
            for (; variables < gateway.variableSends.size(); ++variables)
                for (const Synchronizer::Variable& v : gateway.variableSends.at(variables).variables)
                    out << QStringLiteral("v%1=%2").arg(v.getId() & 0xFFu).arg(v.getVal().GetBool() ? "true" : "false");
        }
        QCOMPARE(out, sent);
        QCOMPARE(misplaced, QStringList());
        const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
        QCOMPARE(onOff(twin->isActive()) + '/' + onOff(twin->on()), after);
    }
};

BELVO_TEST_MAIN(TestScenarios)
#include "tst_scenarios.moc"
