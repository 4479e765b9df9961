// The live climate subsystem on the recording session manager with the real variable manager:
// members by kind and the validity they start, what the project's description leaves out,
// subscription (only while attached, broker topics first out), one group command per write in
// each protocol with the refusals of bad input and rights, the group values and their
// disagreement by legacy variables and by items, the chart, and what QML sees of it, including
// a sensor built on a loader thread.
#include "ClimateFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateQml.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "model/ZirQml.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// Makes the type storable in a QVariant. The macro has to stand outside any namespace and name the
// type in full, which is why it comes ahead of the helpers.
Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// Device id of the subsystem under test. A legacy variable id is this number times 256 plus the
// channel's index, so the target command with index 5 travels as 103 * 256 + 5 = 26373.
constexpr int kClimate = 103;

// Pairs of device kind and device id. Order and counts matter: the tests expect 25 as the first
// sensor, two thermoregulators, one fan, one heated floor and two sensors. The light is there to
// be left out of those lists, so changing this table means changing the counts in
// membersAndValidity() and qml().
const QVector<QPair<QString, int>> kMembers{{"Thermoregulator", 21}, {"Thermoregulator", 22},
                                            {"Fan", 23},             {"HeatedFloor", 24},
                                            {"TemperatureSensor", 25}, {"TemperatureSensor", 26},
                                            {"SwitchingLight", 27}};

QJsonObject fullDesc()
{
    // Temperatures are in kelvin here, while channel values are in hundredths of a kelvin. The
    // lower bound 289.15 is the 16 °C that qml() reads back. Comfort must stay among the presets,
    // since the same test looks for its flag.
    return ClimateTest::thermoDesc(289.15, 303.15, 0.5, {"Auto", "Comfort", "Standby"}, {"Auto", "Heating", "Cooling"},
                                   {"Auto", "Low", "Medium", "High"}, {"Auto", "Horizontal", "Vertical"});
}

IStoredChannelPropInc* groupOf(E::ClimateObject& climate, const QString& name)
{
    // Reads the channel through the meta-object, so a data row can choose it by name. An unknown
    // name yields null, and the callers use the result at once, so the names in the tables must
    // match the property names exactly.
    return climate.property(qPrintable(name)).value<IStoredChannelPropInc*>();
}

// The registrations of a full description in legacy and in items.
const QVector<int> kLegacyAll{0, 3, 4, 6, 8, 10, 12, 14, 17, 18, 21, 22, 24};
// Offsets from C::Climate, turned into class ids by classes(). subscription() compares both lists
// as joined text, so their order counts as well as their content. The legacy list holds the
// indices that bring values in; command indices such as 1, 2 and 5 are absent because nothing is
// received on them.
const QVector<int> kClassesAll{1, 2, 3, 4, 5, 6, 8, 9, 10, 13};

// Overload for lists written in place: classes({8, 13}) gives C::Climate + 8 and C::Climate + 13.
// A braced list of numbers prefers this one over the QVector overload.
QVector<int> classes(std::initializer_list<int> tails)
{
    QVector<int> out;
    for (int tail : tails)
        out.append(int(C::Climate) + tail);
    return out;
}

// The same shift for a ready-made vector such as kClassesAll. An empty vector gives an empty
// result.
QVector<int> classes(const QVector<int>& tails)
{
    QVector<int> out;
    for (int tail : tails)
        out.append(int(C::Climate) + tail);
    return out;
}

// Legacy variables go by the subsystem's own id, readers and items by the id it is addressed by
// (its location's with the token option).
Registrations registered(BelvoTest::RecordingNavoManager& manager, const E::ClimateObject& climate)
{
    // Two lookups, with half of each answer kept. A single lookup by either id would miss the
    // other half whenever devId() and devClassId() differ.
    return {registrations(manager, climate.devId(), int(C::Climate)).first,
            registrations(manager, climate.devClassId(), int(C::Climate)).second};
}

// Turns registrations into one line, so that a failed comparison prints what was registered. The
// slash is written even when a side is empty: variables 0 and 3 without readers give "0 3 /", and
// no registrations at all give "/". That keeps a variable index from being taken for a class id.
QString describe(const Registrations& r)
{
    QStringList parts;
    for (int i : r.first)
        parts << QString::number(i);
    parts << QStringLiteral("/");
    for (int cls : r.second)
        parts << QString::number(cls);
    return parts.join(QLatin1Char(' '));
}

// Compiles and creates a small QML document, or returns null if it does not compile. Bindings are
// first evaluated inside create(), so context properties must be set on the engine before the
// call. The caller owns the result and must let it go before the engine, which holds when it is
// declared after the engine.
std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body, QString* errors = nullptr)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Orvel 1.0\n" + body + "\n", QUrl());
    // Taken before create(), so it carries compile errors; problems during creation do not show up
    // here. On success the text is empty.
    if (errors)
        *errors = component.errorString();
    return std::unique_ptr<QObject>(component.isError() ? nullptr : component.create());
}

} // namespace

// The options live for the whole run and nothing restores the mode afterwards, so each test has to
// call useMode() before it builds a subsystem. The manager is replaced for every data row, which
// keeps registrations and recorded sends of one row out of the next.
class TestClimateObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Subsystems get this as a raw pointer. They are locals of the test functions and so are gone
    // before cleanup() drops the manager; one kept as a member of this class would break that
    // order.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    std::unique_ptr<ClimateTest::Subsystem> make(const QJsonValue& attributes,
                                                 const QVector<QPair<QString, int>>& members = kMembers,
                                                 bool editor = true)
    {
        // The last argument decides whether the user may command the subsystem. It is true by
        // default so that writes go out; refusals() passes false for its reviewer rows.
        return ClimateTest::subsystem(kClimate, attributes, members, m_manager.get(), editor);
    }
    std::unique_ptr<ClimateTest::Subsystem> makeFull() { return make(ClimateTest::climateAttributes(fullDesc())); }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the first test. The options come first since the tests switch modes on
        // them. The QML registrations must be done before document() loads anything, because its
        // import line and names such as Preset depend on them.
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        qRegisterMetaType<const QObject*>("const QObject*");
        System::registerAppQmlTypes();
        Zir::registerZirQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerClimateQmlTypes();
    }

    // Qt Test calls this before each test function and again before each data row, so a row always
    // starts with a manager that has recorded nothing.
    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true); }
    void cleanup() { m_manager.reset(); }

    // Members go to the list of their kind, in order; another family's device to none. A
    // validity entry starts true when nothing could ever deliver it.
    void membersAndValidity()
    {
        useMode(*m_options, Mode::Server);
        auto s = makeFull();
        QCOMPARE(int(s->object->sensors().size()), 2);
        QCOMPARE(s->object->sensors().front()->devId(), 25);
        QCOMPARE(int(s->object->thermoregulators().size()), 2);
        QCOMPARE(int(s->object->fans().size()), 1);
        QCOMPARE(int(s->object->heatedFloors().size()), 1);
        QVERIFY(s->object->hasTemperatureSensors() && s->object->hasThermoregulators() && s->object->hasFans()
                && s->object->hasHeatedFloors());
        // Nothing has been delivered yet, and with members of each kind there are entries still
        // waiting for a value.
        QVERIFY(!s->object->valid());

        // Only temperature sensors: every entry but the temperature's starts true.
        auto sensorsOnly = ClimateTest::subsystem(kClimate + 1, ClimateTest::climateAttributes(fullDesc()),
                                                  {{"TemperatureSensor", 31}, {"SwitchingLight", 32}}, m_m());
        E::ClimateObject& c = *sensorsOnly->object;
        QVERIFY(c.hasTemperatureSensors());
        QVERIFY(!c.hasThermoregulators() && !c.hasHeatedFloors() && !c.hasFans());
        QVERIFY(!c.valid());
        c.attach();
        // The value is 293.15 K, or 20 °C. This one delivery makes the subsystem valid, because
        // the temperature was the last entry still open. It has to follow attach(), as the
        // variable is not registered before that.
        deliverVariable(manager(), kClimate + 1, 0, intValue(29315));
        QVERIFY(c.valid());
        QCOMPARE(int(c.temperature()->stored().value()), 29315);
    }

    // Without attributes, without a "thermoregulator" description, or with one without target:
    // a defined answer (no target, zeros, empty sets); the target is then not subscribed, yet
    // a written target is still sent.
    void withoutDescription_data()
    {
        QTest::addColumn<QJsonValue>("attributes");
        // Tells whether the row's description names presets and louver modes. The last row does so
        // with zeros for the temperatures, which separates having no target from having no sets.
        QTest::addColumn<bool>("sets");
        QTest::newRow("no attributes") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no thermoregulator") << QJsonValue(ClimateTest::climateAttributes()) << false;
        QTest::newRow("no target")
            << QJsonValue(ClimateTest::climateAttributes(ClimateTest::thermoDesc(0, 0, 0, {"Auto"}, {"Auto"}, {"Auto"},
                                                                                  {"Auto"})))
            << true;
    }

    void withoutDescription()
    {
        QFETCH(QJsonValue, attributes);
        QFETCH(bool, sets);
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            // Both modes run on the same manager within one row, so what the first pass recorded
            // must not count in the second.
            manager().clear();
            auto s = make(attributes);
            E::ClimateObject& c = *s->object;
            QVERIFY(!c.hasTarget());
            QCOMPARE(c.minTmp(), 0.0);
            QCOMPARE(c.maxTmp(), 0.0);
            QCOMPARE(c.step(), 0.0);
            QCOMPARE(int(c.presets()) != 0, sets);
            QCOMPARE(int(c.louverModes()) != 0, sets);
            c.attach();
            const Registrations now = registered(manager(), c);
            QVERIFY(!now.first.contains(6));
            QVERIFY(!now.second.contains(int(C::Climate_TargetTemperature)));
            // Index 8 brings the preset in. It is registered when there are presets to choose from
            // and the mode speaks legacy; in the item mode the expected answer is false even with
            // sets.
            QCOMPARE(now.first.contains(8), sets && !speaksItems(mode));
            c.targetTemp()->setValue(29465);
            // Adding both counters lets one check serve both protocols: the write must produce a
            // single command, whichever way it travels.
            const Sent out = sent(manager());
            QCOMPARE(out.items + out.variables, 1);
            c.detach();
        }
    }

    // Nothing before attach; then the table of the project source and options; the Ferro topic
    // only on a broker with the item protocol, taken back before anything else; detach leaves
    // nothing, whatever the protocol is by then.
    void subscription_data()
    {
        // The mode at attach() and the mode at detach() are separate columns. They differ in the
        // last two rows, where detach() has to undo what attach() registered and cannot work that
        // out from the current protocol.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("releaseMode");
        QTest::addColumn<QVector<int>>("variables");
        QTest::addColumn<QVector<int>>("readers");
        QTest::addColumn<bool>("topic");
        // In this mode the legacy variables carry the group values, yet two classes are still read
        // as items. The demo row expects no readers at all, and the item rows expect no legacy
        // variables.
        QTest::newRow("server") << int(Mode::Server) << int(Mode::Server) << kLegacyAll << classes({8, 13}) << false;
        QTest::newRow("demo") << int(Mode::Demo) << int(Mode::Demo) << kLegacyAll << QVector<int>() << false;
        QTest::newRow("demo items") << int(Mode::DemoItems) << int(Mode::DemoItems) << QVector<int>()
                                    << classes(kClassesAll) << false;
        QTest::newRow("broker") << int(Mode::Broker) << int(Mode::Broker) << kLegacyAll << classes({8, 13}) << false;
        QTest::newRow("broker items") << int(Mode::BrokerItems) << int(Mode::BrokerItems) << QVector<int>()
                                      << classes(kClassesAll) << true;
        QTest::newRow("server, detached in items")
            << int(Mode::Server) << int(Mode::BrokerItems) << kLegacyAll << classes({8, 13}) << false;
        QTest::newRow("demo, detached in items")
            << int(Mode::Demo) << int(Mode::DemoItems) << kLegacyAll << QVector<int>() << false;
    }

    void subscription()
    {
        QFETCH(int, mode);
        QFETCH(int, releaseMode);
        QFETCH(QVector<int>, variables);
        QFETCH(QVector<int>, readers);
        QFETCH(bool, topic);
        useMode(*m_options, Mode(mode));
        auto s = makeFull();
        E::ClimateObject& c = *s->object;
        // Reads the manager anew at each call, so the same expression serves before attach, after
        // it, during the unsubscription and after detach.
        const auto now = [&] { return describe(registered(manager(), c)); };
        QCOMPARE(c.refCount(), 0);
        QCOMPARE(now(), describe(Registrations()));
        c.attach();
        QCOMPARE(c.refCount(), 1);
        QCOMPARE(now(), describe(Registrations(variables, readers)));
        QCOMPARE(manager().topics()->subscribed.size(), topic ? 1 : 0);
        if (topic)
            QVERIFY(manager().topics()->subscribed.first().first().startsWith("Ferro/State/"));
        QString atUnsubscribe;
        // The observer refers to locals of this function, while the manager lives on until
        // cleanup(). A failing QCOMPARE returns early, so the reset must sit in a guard. Being
        // declared after the subsystem, the guard also runs before the subsystem is destroyed.
        const auto unhook = qScopeGuard([this] { manager().topics()->observer = nullptr; });
        // Set after attach(), and it skips subscribe calls, so it takes its snapshot at the moment
        // the topics are given back.
        manager().topics()->observer = [&](const QStringList&, bool subscribe) {
            if (!subscribe)
                atUnsubscribe = now();
        };
        useMode(*m_options, Mode(releaseMode));
        c.detach();
        QCOMPARE(c.refCount(), 0);
        QCOMPARE(now(), describe(Registrations()));
        QCOMPARE(manager().topics()->unsubscribed.size(), topic ? 1 : 0);
        if (topic) {
            QCOMPARE(manager().topics()->unsubscribed.first(), manager().topics()->subscribed.first());
            // The snapshot still shows the full set, which proves that the topics went first. Had
            // detach() dropped variables or readers earlier, the text would be shorter.
            QCOMPARE(atUnsubscribe, describe(Registrations(variables, readers)));
        }
    }

    // One command per write, addressed to the subsystem: legacy index and value, or one item of
    // the channel's class.
    void commands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("legacyIndex");
        QTest::addColumn<QVariant>("legacyValue");
        QTest::addColumn<QJsonValue>("itemValue");
        // Makes three rows of one case, one per mode. The server row is checked against the legacy
        // index and value, the two item rows against the item value. The mode number in the row
        // name keeps the names distinct.
        const auto both = [](const char* name, const char* channel, const QVariant& input, int index,
                             const QVariant& value, const QJsonValue& item) {
            for (Mode mode : {Mode::Server, Mode::DemoItems, Mode::BrokerItems})
                QTest::addRow("%s %d", name, int(mode)) << int(mode) << QString(channel) << input << index << value
                                                        << item;
        };
        // Legacy has separate indices for on and off, and both are sent with true: on is index 1,
        // off is index 2. Items use one class and put the state in the value, hence true and false
        // in the last column.
        both("thermoregulators on", "trsOn", true, 1, true, true);
        both("thermoregulators off", "trsOn", false, 2, true, false);
        both("heated floors on", "hfsOn", true, 15, true, true);
        both("heated floors off", "hfsOn", QStringLiteral("false"), 16, true, false);
        both("fans on", "fansOn", 1, 19, true, true);
        both("fans off", "fansOn", false, 20, true, false);
        // 21.5 °C is 294.65 K, sent as 29465. The input is a double, so the case also covers the
        // way from a floating-point product to a whole number.
        both("target from QML", "targetTemp", (21.5 + 273.15) * 100, 5, 29465, 29465);
        // The limit here is that of 16 bits, 0 to 65535, and not the range of the description:
        // 65535 stands for 655.35 K, far above its 303.15.
        both("target above the range", "targetTemp", 70000, 5, 65535, 65535);
        both("target below the range", "targetTemp", -5, 5, 0, 0);
        both("target as text", "targetTemp", QStringLiteral("29815"), 5, 29815, 29815);
        // Legacy carries the position of the flag's bit and items carry its name. Comfort is 64,
        // which is 2 to the power 6, so legacy gets 6 and items get "Comfort".
        both("preset comfort", "preset", int(Zir::Preset::Comfort), 7, 6, "Comfort");
        both("preset by name", "preset", QStringLiteral("Standby"), 7, 5, "Standby");
        both("preset unknown", "preset", 0, 7, -1, "Unknown");
        both("mode heating", "mode", int(Zir::Mode::Heating), 9, 3, "Heating");
        both("fan speed low", "fsMode", int(Zir::FanSpeedMode::Low), 11, 2, "Low");
        both("louver vertical", "lvMode", int(Zir::LouverMode::Vertical), 13, 6, "Vertical");
        // Legacy carries -1 for anything that is not a single known flag.
        QTest::newRow("preset combination legacy") << int(Mode::Server) << "preset" << QVariant(66) << 7
                                                    << QVariant(-1) << QJsonValue();
        // 64 is a single bit but no fan speed, whereas 66 above is two bits, 64 and 2. Both end as
        // -1. The item value is left null because these rows run in a legacy mode.
        QTest::newRow("fan speed 64 legacy") << int(Mode::Server) << "fsMode" << QVariant(64) << 11 << QVariant(-1)
                                             << QJsonValue();
    }

    void commands()
    {
        QFETCH(int, mode);
        QFETCH(QString, channel);
        QFETCH(QVariant, input);
        QFETCH(int, legacyIndex);
        QFETCH(QVariant, legacyValue);
        QFETCH(QJsonValue, itemValue);
        useMode(*m_options, Mode(mode));
        auto s = makeFull();
        s->object->attach();
        // Clears after attach(), so that what subscribing caused is not counted and the numbers
        // below belong to the write alone.
        manager().clear();
        BelvoTest::MessageCapture cap(false);
        groupOf(*s->object, channel)->setValue(input);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        const Sent out = sent(manager());
        if (speaksItems(Mode(mode))) {
            QCOMPARE(out.variables, 0);
            QCOMPARE(out.items, 1);
            QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
            const QJsonObject address = out.item.value("address").toObject();
            QCOMPARE(address.value("id").toInt(), s->object->devClassId());
            QVERIFY(address.value("class").toInt() > int(C::Climate));
            QCOMPARE(out.item.value("data").toObject().value("value"), itemValue);
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            // The variable id holds both the subsystem and the channel: for index 7 it is 26368 +
            // 7 = 26375.
            QCOMPARE(out.variableId, kClimate * 256 + legacyIndex);
            QCOMPARE(out.variableValue, legacyValue);
        }
    }

    // A value of the right shape that does not convert is refused with a warning naming the
    // subsystem; a wrong shape silently; only an editor of the subsystem commands.
    void refusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QVariant>("input");
        // Number of warnings expected: 1 for a value that fails to convert or a user without the
        // right, 0 for a shape no channel takes, such as a map or a list.
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("reviewer");
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            QTest::addRow("target text %d", int(mode)) << int(mode) << "targetTemp" << QVariant("abc") << 1 << false;
            QTest::addRow("target nan %d", int(mode)) << int(mode) << "targetTemp" << QVariant(qQNaN()) << 1 << false;
            QTest::addRow("flag text %d", int(mode)) << int(mode) << "fansOn" << QVariant("maybe") << 1 << false;
            QTest::addRow("preset bogus name %d", int(mode)) << int(mode) << "preset" << QVariant("Bogus") << 1
                                                             << false;
            QTest::addRow("preset half %d", int(mode)) << int(mode) << "preset" << QVariant(6.5) << 1 << false;
            QTest::addRow("flag map %d", int(mode)) << int(mode) << "trsOn" << QVariant(QVariantMap{}) << 0 << false;
            QTest::addRow("target list %d", int(mode)) << int(mode) << "targetTemp" << QVariant(QVariantList{1, 2})
                                                       << 0 << false;
            // The input itself is good, so the refusal can come from the rights alone.
            QTest::addRow("reviewer %d", int(mode)) << int(mode) << "trsOn" << QVariant(true) << 1 << true;
        }
        // In items a number naming no enumerator has no name to travel by.
        QTest::newRow("preset 3 in items") << int(Mode::DemoItems) << "preset" << QVariant(3) << 1 << false;
        QTest::newRow("mode 256 in items") << int(Mode::BrokerItems) << "mode" << QVariant(256) << 1 << false;
    }

    void refusals()
    {
        QFETCH(int, mode);
        QFETCH(QString, channel);
        QFETCH(QVariant, input);
        QFETCH(int, warnings);
        QFETCH(bool, reviewer);
        useMode(*m_options, Mode(mode));
        auto s = make(ClimateTest::climateAttributes(fullDesc()), kMembers, !reviewer);
        if (reviewer) {
            // The order matters: the rights are put into the manager first, and the object is told
            // to drop its own answer afterwards. The check that follows makes sure the row really
            // runs as a reviewer.
            manager().initAR(Synchronizer::INavoManager::PairRights{{{-1, kClimate}, Auth::AccessRights::Reviewer}});
            s->object->invalidateAccessRights(false);
            QCOMPARE(s->object->accessRights(), Auth::AccessRights::Reviewer);
        }
        s->object->attach();
        manager().clear();
        BelvoTest::MessageCapture cap(false);
        groupOf(*s->object, channel)->setValue(input);
        // The helper returns a description of what went wrong, or an empty string if the refusal
        // went as expected, so the message of a failure says more than a bare comparison.
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), s->object->name(), warnings);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Legacy group values: all on, all off and neither; the target 0 and a negative index mean
    // the members differ; the temperature keeps its low 16 bits.
    void legacyValues_data()
    {
        QTest::addColumn<QString>("channel");
        // Position i of this list goes with position i of the values, and they are delivered in
        // that order, so a row can play a sequence.
        QTest::addColumn<QVector<int>>("indices");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("inconsistent");
        for (const auto& [name, on, off] :
             {std::make_tuple("trsOn", 3, 4), std::make_tuple("hfsOn", 17, 18), std::make_tuple("fansOn", 21, 22)}) {
            QTest::addRow("%s all on", name) << name << QVector<int>{on, off} << QVector<int>{1, 0} << 1 << false;
            QTest::addRow("%s all off", name) << name << QVector<int>{on, off} << QVector<int>{0, 1} << 0 << false;
            // The third delivery sets the "on" flag back to 0 after 1 and 0. Both flags are then
            // 0, meaning neither all on nor all off, so the group shows 0 and is marked as
            // disagreeing. Both flags at 1 end the same way.
            QTest::addRow("%s then differ", name) << name << QVector<int>{on, off, on} << QVector<int>{1, 0, 0} << 0
                                                  << true;
            QTest::addRow("%s both", name) << name << QVector<int>{on, off} << QVector<int>{1, 1} << 0 << true;
        }
        QTest::newRow("target") << "targetTemp" << QVector<int>{6} << QVector<int>{29465} << 29465 << false;
        QTest::newRow("target differs") << "targetTemp" << QVector<int>{6} << QVector<int>{0} << 0 << true;
        // 65536 + 29465 is 95001; its low 16 bits are 29465, and the value counts as an ordinary
        // target.
        QTest::newRow("target 17 bits") << "targetTemp" << QVector<int>{6} << QVector<int>{65536 + 29465} << 29465
                                        << false;
        // The reverse of the command: the number is a bit position, so 6 is shown as 64 and, two
        // rows on, 7 as 128. Negative numbers show 2 together with the disagreement, and 40, too
        // high for a flag, shows 0 without it.
        QTest::newRow("preset comfort") << "preset" << QVector<int>{8} << QVector<int>{6} << 64 << false;
        QTest::newRow("preset differs") << "preset" << QVector<int>{8} << QVector<int>{-1} << 2 << true;
        QTest::newRow("mode stop") << "mode" << QVector<int>{10} << QVector<int>{7} << 128 << false;
        QTest::newRow("fan speed differs") << "fsMode" << QVector<int>{12} << QVector<int>{-3} << 2 << true;
        QTest::newRow("louver out of reach") << "lvMode" << QVector<int>{14} << QVector<int>{40} << 0 << false;
        QTest::newRow("temperature") << "temperature" << QVector<int>{0} << QVector<int>{65536 + 29815} << 29815
                                     << false;
    }

    void legacyValues()
    {
        QFETCH(QString, channel);
        QFETCH(QVector<int>, indices);
        QFETCH(QVector<int>, values);
        QFETCH(int, shown);
        QFETCH(bool, inconsistent);
        useMode(*m_options, Mode::Server);
        auto s = makeFull();
        s->object->attach();
        QSignalSpy changes(s->object.get(), &E::IEquipment::stateChanged);
        for (int i = 0; i < indices.size(); ++i) {
            const int index = indices.at(i);
            // The type must fit the index, since a value of the wrong type is not taken over, as
            // legacyFaults() shows. Indices 3, 4, 17, 18 and those from 21 up are sent as
            // booleans, the rest as integers. A row with a new index has to agree with this line.
            const bool isFlag = (index >= 3 && index <= 4) || (index >= 17 && index <= 18) || index >= 21;
            deliverVariable(manager(), kClimate, index, isFlag ? boolValue(values.at(i) != 0) : intValue(values.at(i)));
        }
        IStoredChannelProp* ch = s->object->property(qPrintable(channel)).value<IStoredChannelProp*>();
        QVERIFY(ch);
        QCOMPARE(ch->value().toInt(), shown);
        QCOMPARE(ch->state(), StoreType::IsValid);
        // Disagreement exists only on channels of this interface. For a channel without it the
        // last column of the row is not looked at.
        if (auto* inc = qobject_cast<IStoredChannelPropInc*>(ch))
            QCOMPARE(inc->isInconsistent(), inconsistent);
        // Every value handled is announced as a change of the subsystem.
        QVERIFY(changes.count() >= indices.size());
    }

    // A legacy value of another type keeps what was shown, warns and still announces; indices
    // that are commands or unknown are ignored; a chart answer that is no text is dropped with a
    // warning.
    void legacyFaults()
    {
        useMode(*m_options, Mode::Server);
        auto s = makeFull();
        E::ClimateObject& c = *s->object;
        c.attach();
        QSignalSpy changes(&c, &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kClimate, 3, textValue("on"));
        // The channel was empty before and stays so, which shows that the text was not turned into
        // a flag.
        QCOMPARE(c.trsOn()->state(), StoreType::IsEmpty);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
        QVERIFY(cap.texts(QtWarningMsg).first().startsWith("Incorrect value type:"));
        // Commands come first, with 23 being the one for the chart; 25 and 200 belong to no
        // channel. Neither the change count nor the warning count may move.
        for (int index : {1, 2, 5, 7, 9, 11, 13, 15, 16, 19, 20, 23, 25, 200})
            deliverVariable(manager(), kClimate, index, intValue(1));
        deliverVariable(manager(), kClimate, 24, textValue("{}"), false);
        QCOMPARE(changes.count(), 1);

        // No assistant: dropped silently; with one, an answer of another type warns.
        deliverVariable(manager(), kClimate, 24, intValue(5));
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
        QObject owner;
        E::ChartAssistant* chart = c.assistant(&owner);
        QVERIFY(chart);
        // The same value as before, but now there is an assistant to receive it, so the second
        // warning appears. A chart answer is no state, so the change count stays at 1.
        deliverVariable(manager(), kClimate, 24, intValue(5));
        QCOMPARE(cap.texts(QtWarningMsg).size(), 2);
        QCOMPARE(changes.count(), 1);
    }

    // In items, each group unit shows the last state's flags: a fans-on state marked
    // inconsistent shows the members disagreeing; the temperature feeds the chart in Celsius.
    void itemStates()
    {
        useMode(*m_options, Mode::DemoItems);
        auto s = makeFull();
        E::ClimateObject& c = *s->object;
        c.attach();
        deliverFlagged(manager(), c.devClassId(), C::Climate_FansOn, Rozodu::createAtom(true),
                       int(Rozodu::ActionMode::inconsistent));
        // Unlike legacy, where disagreement shows 0, an item brings value and flag side by side:
        // the group stays on and is marked at the same time. The next state without the flag
        // clears the mark.
        QVERIFY(c.fansOn()->stored().value());
        QVERIFY(c.fansOn()->isInconsistent());
        deliverState(manager(), c.devClassId(), C::Climate_FansOn, Rozodu::createAtom(false));
        QVERIFY(!c.fansOn()->isInconsistent());

        QObject owner;
        QPointer<E::ChartAssistant> chart = c.assistant(&owner);
        QCOMPARE(chart->commandVariable(), 23);
        QCOMPARE(chart->chartClass(), C::Climate_Chart);
        QCOMPARE(chart->chartDS()->dataUnits(), QStringLiteral("°C"));
        deliverState(manager(), c.devClassId(), C::Climate_Temperature,
                     Rozodu::createAtom(static_cast<unsigned short>(29815)));
        // 29815 hundredths of a kelvin are 298.15 K, and less 273.15 that is 25 °C.
        QCOMPARE(chart->chartDS()->currentValue().value(), 25.0);
        // Asking again with the same owner returns the same chart. Another owner gets a new one
        // and the old one is destroyed, which the QPointer shows by turning null, so a pointer
        // from an earlier call must not be kept.
        QCOMPARE(c.assistant(&owner), chart.data());
        QObject other;
        QVERIFY(c.assistant(&other) != nullptr);
        QVERIFY(!chart);
    }

    // QML reads the subsystem: its casts by name, the sets as flags, and the member lists as
    // arrays; a write of a channel's value from QML sends.
    void qml()
    {
        useMode(*m_options, Mode::Server);
        auto s = makeFull();
        E::ClimateObject& c = *s->object;
        // Each name must be known to the object's qt_metacast(); an unknown one gives null. Code
        // that looks up these interfaces by string depends on the exact spelling.
        for (const char* name : {"Rozodu::JIOVLThermoregulatorsManager", "Rozodu::JIOVLHeatedFloorsManager",
                                 "Rozodu::JIOVLClimaticFansManager", "Rozodu::JIOVLClimaticThermoManager",
                                 "Rozodu::JIOVLThermoSensor", "IChartAssistantMgr"})
            QVERIFY2(c.qt_metacast(name), name);
        c.attach();
        manager().clear();
        QQmlEngine engine;
        // The engine does not take over the object. It is declared after the subsystem, so it goes
        // first and no binding outlives what it reads.
        engine.rootContext()->setContextProperty("climate", &c);
        QString errors;
        auto root = document(engine, R"(QtObject {
            property int sensorCount: {
                var n = 0
                for (var i = 0; i < climate.sensors.length; ++i)
                    if (climate.sensors[i].devId > 0)
                        ++n
                return n
            }
            property int memberCount: climate.thermoregulators.length + climate.fans.length
                                      + climate.heatedFloors.length
            property bool comfort: (climate.presets & Preset.Comfort) === 64
            property real minimum: climate.minTmp - 273.15
            property real shown: climate.targetTemp.value / 100 - 273.15
            function write() { climate.targetTemp.value = (21.5 + 273.15) * 100; climate.fansOn.value = true }
        })", &errors);
        QVERIFY2(root, qPrintable(errors));
        QCOMPARE(root->property("sensorCount").toInt(), 2);
        // Two thermoregulators, one fan and one heated floor make 4; the light must not appear in
        // the lists.
        QCOMPARE(root->property("memberCount").toInt(), 4);
        QVERIFY(root->property("comfort").toBool());
        QCOMPARE(root->property("minimum").toDouble(), 16.0);
        QMetaObject::invokeMethod(root.get(), "write");
        QCOMPARE(manager().variableSends.size(), 2);
        // The function writes the target first, so the first send is index 5, with id 26373. The
        // fans command is the second.
        QCOMPARE(int(manager().variableSends.first().variables.first().getId()), kClimate * 256 + 5);
        QCOMPARE(plain(manager().variableSends.first().variables.first().getVal()), QVariant(29465));
        // The command went out on index 5, but the shown value comes in on index 6. The binding
        // must follow this delivery: 298.15 less 273.15 is 25.
        deliverVariable(manager(), kClimate, 6, intValue(29815));
        QCOMPARE(root->property("shown").toDouble(), 25.0);
    }

    // A sensor built on a loader thread and moved: a state item then updates a QML binding on
    // the GUI thread.
    void sensorFromLoaderThread()
    {
        useMode(*m_options, Mode::DemoItems);
        std::unique_ptr<Record> rec = record("TemperatureSensor", 25);
        std::unique_ptr<E::EngineryObject> sensor = ClimateTest::buildOnLoaderThread(*rec, m_m());
        QVERIFY(sensor);
        QCOMPARE(sensor->thread(), QThread::currentThread());
        auto* tmp = qobject_cast<E::TmpSensorObject*>(sensor.get());
        // The channel is checked as well as the sensor, because moving a QObject takes along its
        // children and nothing else. A channel created without a parent would stay with the loader
        // thread.
        QCOMPARE(tmp->temperature()->thread(), QThread::currentThread());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("sensor", sensor.get());
        QString errors;
        auto root = document(engine, "QtObject { property real celsius: sensor.temperature.value / 100 - 273.15 }",
                             &errors);
        QVERIFY2(root, qPrintable(errors));
        // Addressed by 25, the sensor's own device id, as this sensor stands alone and belongs to
        // no subsystem here.
        deliverState(manager(), 25, C::TemperatureSensor_Temperature,
                     Rozodu::createAtom(static_cast<unsigned short>(29815)));
        QCOMPARE(root->property("celsius").toDouble(), 25.0);
    }

private:
    // Kept out of the slots section on purpose of how Qt Test works: it runs private slots as
    // tests, so a helper has to stay an ordinary method.
    BelvoTest::RecordingNavoManager* m_m() { return m_manager.get(); }
};

// The class with Q_OBJECT is defined in a source file, so its moc output must be included below
// it, or the meta-object code would be left out of the build.
BELVO_TEST_MAIN(TestClimateObject)
#include "tst_climateobject.moc"
