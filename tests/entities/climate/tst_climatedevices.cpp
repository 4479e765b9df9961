// The live fan, heated floor and temperature sensor on the recording session manager with the
// real variable manager: subscription in each protocol (and its undoing whatever the protocol
// is by the last release), the switch command, the refusals of bad input and missing rights,
// legacy values with their type faults, the sensor's chart, and the casts callers use.
#include "ClimateFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateQml.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

constexpr int kDevice = 24;

const QVector<Mode> kModes{Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems};

// The on function of each switched kind, and the opening of its wrong-type warning.
struct Switched
{
    const char* type;
    C::Enum cls;
    const char* wrongType;
};
const Switched kSwitched[] = {
    {"Fan", C::Fan_On, "Wrong value type:"},
    {"HeatedFloor", C::HeatedFloor_On, "Incorrect value type:"},
};

IStoredChannelProp* onOf(const Device& d)
{
    return dynamic_cast<Rozodu::JIOVLOn*>(d.object.get())->on();
}

Registrations expect(QVector<int> variables, QVector<int> classes)
{
    return {variables, classes};
}

} // namespace

class TestClimateDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        qRegisterMetaType<const QObject*>("const QObject*");
        System::registerAppQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerClimateQmlTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // From birth: the on function's reader in the item modes, else legacy variable 2. The last
    // release takes back what birth registered even after the protocol changed.
    void switchSubscription_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("releaseMode");
        for (int kind = 0; kind < 2; ++kind) {
            for (Mode mode : kModes)
                QTest::addRow("%s %d", kSwitched[kind].type, int(mode)) << kind << int(mode) << int(mode);
            QTest::addRow("%s items, released as legacy", kSwitched[kind].type)
                << kind << int(Mode::DemoItems) << int(Mode::Server);
            QTest::addRow("%s legacy, released as items", kSwitched[kind].type)
                << kind << int(Mode::Broker) << int(Mode::BrokerItems);
        }
    }

    void switchSubscription()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(int, releaseMode);
        const Switched& row = kSwitched[kind];
        useMode(*m_options, Mode(mode));
        Device d = ClimateTest::device(row.type, kDevice, m_m());
        useMode(*m_options, Mode(releaseMode));
        const Registrations expected =
            speaksItems(Mode(mode)) ? expect({}, {int(row.cls)}) : expect({2}, {});
        const QString fault = subscriptionFault(*d.object, manager(), int(row.cls) - 1, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // On sends index 0 and off index 1, both carrying true; in the item modes one item of the
    // on function carries the wanted state. A text that is no flag is refused with a warning; a
    // wrong shape is ignored without one.
    void switchCommands_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("outcome"); // on, off, refused, ignored
        for (int kind = 0; kind < 2; ++kind)
            for (Mode mode : {Mode::Server, Mode::DemoItems, Mode::BrokerItems, Mode::Demo}) {
                const auto add = [&](const char* name, const QVariant& input, const char* outcome) {
                    QTest::addRow("%s %d %s", kSwitched[kind].type, int(mode), name)
                        << kind << int(mode) << input << QString(outcome);
                };
                add("true", true, "on");
                add("false", false, "off");
                add("text on", QStringLiteral("true"), "on");
                add("number 0", 0, "off");
                add("text", QStringLiteral("abc"), "refused");
                add("nan", qQNaN(), "refused");
                add("map", QVariantMap{{"on", true}}, "ignored");
                add("nothing", QVariant(), "ignored");
            }
    }

    void switchCommands()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(QVariant, input);
        QFETCH(QString, outcome);
        const Switched& row = kSwitched[kind];
        useMode(*m_options, Mode(mode));
        Device d = ClimateTest::device(row.type, kDevice, m_m());
        BelvoTest::MessageCapture cap(false);
        onOf(d)->setValue(input);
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
                     (QJsonObject{{"id", kDevice}, {"class", int(row.cls)}, {"path", QJsonArray()}}));
            QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", on}}));
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            QCOMPARE(out.variableId, kDevice * 256 + (on ? 0 : 1));
            QCOMPARE(out.variableValue, QVariant(true));
        }
        // The display waits for the device's answer.
        QVERIFY(onOf(d)->storedValue()->isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // Only an editor switches a device: its own right, not its location's.
    void switchRights()
    {
        for (const Switched& row : kSwitched) {
            useMode(*m_options, Mode::Server);
            manager().clear();
            Device d = ClimateTest::device(row.type, kDevice, m_m(), false);
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            d->invalidateAccessRights(true);
            QCOMPARE(d->absAccessRights(), Auth::AccessRights::Reviewer);
            BelvoTest::MessageCapture cap(false);
            onOf(d)->setValue(true);
            const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), 1);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY(cap.texts(QtWarningMsg).first().contains("editor"));
            manager().releaseAR();
        }
    }

    // Legacy state 2 is the on value, made permanent with the validity received; a value of
    // another type keeps what was shown and warns with the kind's text, still announcing; other
    // indices are not the device's and change nothing.
    void switchLegacyValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("state");     // StoreType after the value
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("announced"); // stateChanged
        QTest::addColumn<bool>("warned");
        for (int kind = 0; kind < 2; ++kind) {
            const char* type = kSwitched[kind].type;
            QTest::addRow("%s on", type) << kind << 2 << boolValue(true) << true << int(StoreType::IsValid) << true
                                         << 2 << false;
            QTest::addRow("%s off", type) << kind << 2 << boolValue(false) << true << int(StoreType::IsValid)
                                          << false << 2 << false;
            QTest::addRow("%s invalid", type) << kind << 2 << Synchronizer::Value() << false
                                              << int(StoreType::IsInvalid) << false << 2 << false;
            QTest::addRow("%s untyped", type) << kind << 2 << Synchronizer::Value() << true
                                              << int(StoreType::IsValid) << false << 2 << false;
            QTest::addRow("%s number", type) << kind << 2 << intValue(1) << true << int(StoreType::IsEmpty) << false
                                             << 1 << true;
            for (int other : {0, 1, 3})
                QTest::addRow("%s index %d", type, other) << kind << other << boolValue(true) << true
                                                          << int(StoreType::IsEmpty) << false << 0 << false;
        }
    }

    void switchLegacyValues()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(bool, valid);
        QFETCH(int, state);
        QFETCH(bool, shown);
        QFETCH(int, announced);
        QFETCH(bool, warned);
        useMode(*m_options, Mode::Server);
        Device d = ClimateTest::device(kSwitched[kind].type, kDevice, m_m());
        QSignalSpy changes(d.object.get(), &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, index, value, valid);
        QCOMPARE(int(onOf(d)->state()), state);
        QCOMPARE(onOf(d)->value().toBool(), shown);
        QCOMPARE(changes.count(), announced);
        QCOMPARE(d->valid(), state == int(StoreType::IsValid));
        const QStringList warnings = cap.texts(QtWarningMsg);
        if (warned) {
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith(kSwitched[kind].wrongType), qPrintable(warnings.first()));
            QVERIFY(warnings.first().endsWith(QString::number(int(Synchronizer::Value::Int))));
        } else {
            QCOMPARE(warnings, QStringList());
        }
    }

    // A fan without attributes builds; each kind shows its on channel to QML as "on".
    void switchWithoutAttributes()
    {
        useMode(*m_options, Mode::Server);
        for (const Switched& row : kSwitched) {
            Device d = ClimateTest::device(row.type, kDevice, m_m());
            QVERIFY(d.object);
            QVERIFY(!d->record()->attributesAs<Zir::Attributes>());
            QCOMPARE(d->property("on").value<IStoredChannelProp*>(), onOf(d));
        }
    }

    // The sensor's subscription by project source and option: legacy temperature and chart
    // answer outside the item protocol, the readers everywhere but in a demo without items.
    void sensorSubscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("releaseMode");
        QTest::addColumn<QVector<int>>("variables");
        QTest::addColumn<bool>("readers");
        QTest::newRow("demo items") << int(Mode::DemoItems) << int(Mode::DemoItems) << QVector<int>() << true;
        QTest::newRow("demo") << int(Mode::Demo) << int(Mode::Demo) << QVector<int>{0, 2} << false;
        QTest::newRow("broker items") << int(Mode::BrokerItems) << int(Mode::BrokerItems) << QVector<int>() << true;
        QTest::newRow("broker") << int(Mode::Broker) << int(Mode::Broker) << QVector<int>{0, 2} << true;
        QTest::newRow("server") << int(Mode::Server) << int(Mode::Server) << QVector<int>{0, 2} << true;
        QTest::newRow("demo, released in items") << int(Mode::Demo) << int(Mode::DemoItems) << QVector<int>{0, 2}
                                                 << false;
        QTest::newRow("server, released in a demo") << int(Mode::Server) << int(Mode::Demo) << QVector<int>{0, 2}
                                                    << true;
    }

    void sensorSubscription()
    {
        QFETCH(int, mode);
        QFETCH(int, releaseMode);
        QFETCH(QVector<int>, variables);
        QFETCH(bool, readers);
        useMode(*m_options, Mode(mode));
        Device d = ClimateTest::device("TemperatureSensor", kDevice, m_m());
        useMode(*m_options, Mode(releaseMode));
        const Registrations expected = expect(
            variables, readers ? QVector<int>{int(C::TemperatureSensor_Temperature), int(C::TemperatureSensor_Chart)}
                               : QVector<int>());
        const QString fault = subscriptionFault(*d.object, manager(), int(C::TemperatureSensor_Temperature) - 1,
                                                expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A fresh sensor is empty and not valid; a legacy temperature keeps its low 16 bits and the
    // validity received; one of another type leaves the channel as it was, warns and announces.
    void sensorLegacyValues_data()
    {
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("25 degrees") << intValue(29815) << true << int(StoreType::IsValid) << 29815 << false;
        QTest::newRow("above 16 bits") << intValue(65536 + 29315) << true << int(StoreType::IsValid) << 29315 << false;
        QTest::newRow("invalid") << Synchronizer::Value() << false << int(StoreType::IsInvalid) << 0 << false;
        QTest::newRow("text") << textValue("warm") << true << int(StoreType::IsEmpty) << 0 << true;
    }

    void sensorLegacyValues()
    {
        QFETCH(Synchronizer::Value, value);
        QFETCH(bool, valid);
        QFETCH(int, state);
        QFETCH(int, shown);
        QFETCH(bool, warned);
        useMode(*m_options, Mode::Server);
        Device d = ClimateTest::device("TemperatureSensor", kDevice, m_m());
        auto* sensor = qobject_cast<E::TmpSensorObject*>(d.object.get());
        QCOMPARE(sensor->temperature()->state(), StoreType::IsEmpty);
        QVERIFY(!sensor->valid());
        QSignalSpy changes(sensor, &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, 0, value, valid);
        QCOMPARE(int(sensor->temperature()->state()), state);
        QCOMPARE(int(sensor->temperature()->stored().value()), shown);
        QCOMPARE(sensor->valid(), state == int(StoreType::IsValid));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(cap.texts(QtWarningMsg).size(), warned ? 1 : 0);
        if (warned)
            QVERIFY(cap.texts(QtWarningMsg).first().startsWith("Wrong value type:"));
        // Neither the chart answer index nor any other index announces anything.
        for (int index : {1, 2, 3})
            deliverVariable(manager(), kDevice, index, intValue(1));
        QCOMPARE(changes.count(), 1);
    }

    // One assistant per sensor, reused while the same owner asks; the live temperature reaches
    // it in degrees Celsius; a legacy answer that is no text is dropped with a warning.
    void sensorChart()
    {
        useMode(*m_options, Mode::Server);
        Device d = ClimateTest::device("TemperatureSensor", kDevice, m_m());
        auto* sensor = qobject_cast<E::TmpSensorObject*>(d.object.get());
        QObject ownerA;
        QObject ownerB;
        QPointer<E::ChartAssistant> a = sensor->assistant(&ownerA);
        QVERIFY(a);
        QCOMPARE(sensor->assistant(&ownerA), a.data());
        E::ChartAssistant* b = sensor->assistant(&ownerB);
        QVERIFY(!a);
        QVERIFY(b && b->parent() == &ownerB);
        QCOMPARE(sensor->assistant(&ownerB), b);
        QCOMPARE(b->commandVariable(), 1);
        QCOMPARE(b->chartClass(), C::TemperatureSensor_Chart);
        QCOMPARE(b->chartDS()->dataUnits(), QStringLiteral("°C"));
        QCOMPARE(b->chartDS()->dataPrec(), 1);

        deliverVariable(manager(), kDevice, 0, intValue(29815));
        QCOMPARE(b->chartDS()->currentValue().value(), 25.0);

        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, 2, intValue(7));
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
        deliverVariable(manager(), kDevice, 2, textValue("not json"));
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    }

    // Callers reach the sensor's aspects through the meta-object cast by their names.
    void sensorCasts()
    {
        useMode(*m_options, Mode::DemoItems);
        Device d = ClimateTest::device("TemperatureSensor", kDevice, m_m());
        QObject* object = d.object.get();
        auto* thermo = qobject_cast<Rozodu::JIOVLThermoSensor*>(object);
        QVERIFY(thermo);
        QVERIFY(object->qt_metacast("Rozodu::JIOVLThermoSensor"));
        QVERIFY(object->qt_metacast("IChartAssistantMgr"));
        QVERIFY(qobject_cast<E::IChartAssistantMgr*>(object));
        QCOMPARE(object->property("temperature").value<IStoredChannelProp*>(), thermo->temperature());
        // By items in the demo, as state items of its temperature.
        deliverState(manager(), kDevice, C::TemperatureSensor_Temperature,
                     Rozodu::createAtom(static_cast<unsigned short>(29315)));
        QCOMPARE(int(thermo->temperature()->stored().value()), 29315);
    }

private:
    BelvoTest::RecordingNavoManager* m_m() { return m_manager.get(); }
};

BELVO_TEST_MAIN(TestClimateDevices)
#include "tst_climatedevices.moc"
