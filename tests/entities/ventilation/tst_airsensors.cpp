// The read-only devices of the air path on the recording session manager with the real variable
// manager: air filters, capillary thermostats and the duct pressure, humidity and temperature
// sensors. The family's scheme over them (readers from birth and by type, none at class 0 for a
// record of another type, no legacy variable, the one validity unit, the side, casts by
// interface name), their alerts through the real alert class, the sensors' charts through the
// real chart classes, a sensor built on a loader thread, and one destroyed while subscribed.
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirPressureSensorObject.h"
#include "entities/ventilation/live/CapillaryThermostatObject.h"
#include "entities/ventilation/live/DuctHumiditySensorObject.h"
#include "entities/ventilation/live/ThermoSensorObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "model/chart/ChartRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

using namespace Vesk::Orvel;
using namespace VentTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

constexpr int kDevice = 44;

using Make = QSharedPointer<E::EngineryObject> (*)(LightTest::Record&, Synchronizer::INavoManager*);

// Built directly, whatever the record's type: as the registry never does for a type the class
// does not serve.
template<class T>
QSharedPointer<E::EngineryObject> make(LightTest::Record& rec, Synchronizer::INavoManager* manager)
{
    return QSharedPointer<E::EngineryObject>(new T(&rec.enginery, rec.providers, manager));
}

// direction() or subtype() of the class; -2 for a class that has neither.
using Side = int (*)(QObject*);
template<class T>
int directionOf(QObject* o)
{
    return static_cast<T*>(o)->direction();
}
template<class T>
int subtypeOf(QObject* o)
{
    return static_cast<T*>(o)->subtype();
}
int noSide(QObject*)
{
    return -2;
}

// One device kind: its record type, its class, its functions (value, failure or alarm, chart;
// 0 for none) and the interfaces its class answers by name.
struct Kind
{
    const char* type;
    Make make;
    Side side;
    int sideValue;
    C::Enum value;
    C::Enum alarm;
    C::Enum chart;
    const char* valueProperty;
    const char* alertText; // null: no alert
    QStringList interfaces;
};

const QStringList kSensorInterfaces{"IAlertObject", "Rozodu::JIOVLSensorAlerts", "IChartAssistantMgr"};

const QVector<Kind>& kinds()
{
    static const QVector<Kind> all{
        {"InflowAirFilter", make<E::AirFilterObject>, directionOf<E::AirFilterObject>, 0, C::InflowAirFilter_Dirty,
         C::Unknown, C::Unknown, "dirty", "barEventsDirty", {"IAlertObject", "Rozodu::JIOVLFilter"}},
        {"OutflowAirFilter", make<E::AirFilterObject>, directionOf<E::AirFilterObject>, 1, C::OutflowAirFilter_Dirty,
         C::Unknown, C::Unknown, "dirty", "barEventsDirty", {"IAlertObject", "Rozodu::JIOVLFilter"}},
        {"CapillaryThermostat", make<E::CapillaryThermostatObject>, noSide, -2, C::CapillaryThermostat_Triggered,
         C::Unknown, C::Unknown, "triggeried", nullptr, {"Rozodu::JIOVLAlertSensor"}},
        {"DuctTemperatureSensor", make<E::ThermoSensorObject>, subtypeOf<E::ThermoSensorObject>, 0,
         C::DuctTemperatureSensor_Temperature, C::DuctTemperatureSensor_Failure, C::DuctTemperatureSensor_Chart,
         "temperature", "barEventsSensorFailure", kSensorInterfaces + QStringList{"Rozodu::JIOVLThermoSensor"}},
        {"ImmersionTemperatureSensor", make<E::ThermoSensorObject>, subtypeOf<E::ThermoSensorObject>, 1,
         C::ImmersionTemperatureSensor_Temperature, C::ImmersionTemperatureSensor_Failure,
         C::ImmersionTemperatureSensor_Chart, "temperature", "barEventsSensorFailure",
         kSensorInterfaces + QStringList{"Rozodu::JIOVLThermoSensor"}},
        {"DuctHumiditySensor", make<E::DuctHumiditySensorObject>, noSide, -2, C::DuctHumiditySensor_Humidity,
         C::DuctHumiditySensor_Failure, C::DuctHumiditySensor_Chart, "humidity", "barEventsSensorFailure",
         kSensorInterfaces + QStringList{"Rozodu::JIOVLHumiditySensor"}},
        {"AirDifferentialPressureSensor", make<E::AirPressureSensorObject>, noSide, -2,
         C::AirDifferentialPressureSensor_PressureDrop, C::AirDifferentialPressureSensor_Failure,
         C::AirDifferentialPressureSensor_Chart, "pressureDrop", "barEventsSensorFailure",
         kSensorInterfaces + QStringList{"Rozodu::JIOVLDifferentialPressureSensor"}},
    };
    return all;
}

// The function an alert follows: the filter's dirty value, a sensor's failure.
C::Enum alertClass(const Kind& k)
{
    return k.alarm != C::Unknown ? k.alarm : k.value;
}

QVector<int> readersOf(const Kind& k)
{
    QVector<int> out;
    for (C::Enum cls : {k.value, k.chart, k.alarm})
        if (cls != C::Unknown)
            out.append(int(cls));
    std::sort(out.begin(), out.end());
    return out;
}

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

// A value of the kind's value function that the unit takes, as the device sends it.
Rozodu::SynDataBase* valueOf(const Kind& k, int raw)
{
    if (k.alertText && k.alarm == C::Unknown) // filter
        return Rozodu::createAtom(raw != 0);
    if (k.chart == C::Unknown) // thermostat
        return Rozodu::createAtom(raw != 0);
    if (k.value == C::AirDifferentialPressureSensor_PressureDrop)
        return Rozodu::createAtom(static_cast<short>(raw));
    return Rozodu::createAtom(static_cast<unsigned short>(raw));
}

E::ChartAssistant* assistantOf(QObject* device, QObject* owner)
{
    return qobject_cast<E::IChartAssistantMgr*>(device)->assistant(owner);
}

// Every current point a chart source receives: value, valid, reset.
struct Points
{
    struct Point
    {
        double value;
        bool valid;
        bool reset;
    };
    QVector<Point> got;
    QMetaObject::Connection connection;

    explicit Points(E::ChartDSrcReader* source)
    {
        connection = QObject::connect(source->jsonChartProxy(), &System::JsonChartProxy::updateCurrent,
                                      [this](const QPair<qreal, bool>& value, const QDateTime&, bool reset) {
                                          got.append({value.first, value.second, reset});
                                      });
    }
    ~Points() { QObject::disconnect(connection); }
};

} // namespace

class TestAirSensors : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    Device build(const Kind& k, bool editor = true)
    {
        Device d = device(k.type, kDevice, m_manager.get(), editor);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        VentTest::registerTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // The scheme in every mode: the readers of the record's type from birth and none again on a
    // second reference, all taken back by the last release, no legacy variable; the class of
    // each type, its side, its casts by interface name; empty and invalid at birth. A record of
    // a type the class does not serve keeps every function at class 0 and registers nothing.
    void scheme_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("recordType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<int>>("readers");
        for (int i = 0; i < kinds().size(); ++i) {
            const Kind& k = kinds()[i];
            for (LightTest::Mode mode : {LightTest::Mode::Server, LightTest::Mode::Demo, LightTest::Mode::DemoItems,
                                         LightTest::Mode::Broker})
                QTest::addRow("%s %d", k.type, int(mode)) << i << QString(k.type) << int(mode) << readersOf(k);
            QTest::addRow("%s of a fan record", k.type)
                << i << QStringLiteral("Fan") << int(LightTest::Mode::DemoItems) << QVector<int>();
        }
        // A humidity sensor of a pressure sensor's record: the device numbers are not borrowed.
        QTest::newRow("humidity sensor of a pressure record")
            << 5 << QStringLiteral("AirDifferentialPressureSensor") << int(LightTest::Mode::Server) << QVector<int>();
    }

    void scheme()
    {
        QFETCH(int, kind);
        QFETCH(QString, recordType);
        QFETCH(int, mode);
        QFETCH(QVector<int>, readers);
        const Kind& k = kinds()[kind];
        LightTest::useMode(*m_options, LightTest::Mode(mode));
        auto rec = LightTest::record(recordType, kDevice);
        QSharedPointer<E::EngineryObject> object = k.make(*rec, m_manager.get());
        QVERIFY(!object->valid());
        QCOMPARE(channel(object.data(), k.valueProperty)->state(), StoreType::IsEmpty);
        const QString fault = schemeFault(*object, manager(), readers);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const bool served = recordType == QLatin1String(k.type);
        QCOMPARE(k.side(object.data()), served || k.sideValue == -2 ? k.sideValue : -1);
        if (served) {
            // The factory builds the same class for the type.
            QSharedPointer<E::EngineryObject> built = VentTest::construct(*rec, m_manager.get());
            QVERIFY(built);
            QCOMPARE(built->metaObject(), object->metaObject());
        }
        for (const QString& name : k.interfaces)
            QVERIFY2(object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
        QCOMPARE(object->qt_metacast("IAlertObject") != nullptr, k.alertText != nullptr);
        QCOMPARE(object->qt_metacast("IChartAssistantMgr") != nullptr, k.chart != C::Unknown);
        // Its units and alerts are its children.
        QCOMPARE(channel(object.data(), k.valueProperty)->parent(), object.data());
        QCOMPARE(object->findChildren<E::RozoduAlert*>().size(), served && k.alertText ? 1 : 0);
        // Nothing goes out by being built, referenced or released.
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());
    }

    // Validity follows the value function alone: a failure, raised or not, counts for nothing;
    // an invalid value or a state without data makes the device invalid again. Nothing of the
    // family announces a state change of its own.
    void validity_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::addRow("%s", kinds()[i].type) << i;
    }

    void validity()
    {
        QFETCH(int, kind);
        const Kind& k = kinds()[kind];
        Device d = build(k);
        QSignalSpy changed(d.object.data(), SIGNAL(validChanged(const QObject*)));
        QSignalSpy state(d.object.data(), SIGNAL(stateChanged(const QObject*, QByteArray)));
        if (k.alarm != C::Unknown) {
            LightTest::deliverState(manager(), kDevice, k.alarm, Rozodu::createAtom(false));
            QVERIFY(!d->valid());
        }
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, 1));
        QVERIFY(d->valid());
        if (k.alarm != C::Unknown) {
            LightTest::deliverState(manager(), kDevice, k.alarm, Rozodu::createAtom(true));
            QVERIFY(d->valid());
            LightTest::deliverFlagged(manager(), kDevice, k.alarm, Rozodu::createAtom(true),
                                      Rozodu::ActionMode::invalid);
            QVERIFY(d->valid());
        }
        LightTest::deliverFlagged(manager(), kDevice, k.value, valueOf(k, 1), Rozodu::ActionMode::invalid);
        QVERIFY(!d->valid());
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, 0));
        QVERIFY(d->valid());
        LightTest::deliverState(manager(), kDevice, k.value, nullptr);
        QVERIFY(!d->valid());
        QCOMPARE(channel(d.object.data(), k.valueProperty)->state(), StoreType::IsInvalid);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(state.count(), 0);
    }

    // The alerts through the real alert class: a valid true adds the key message with its text
    // key, a second true adds nothing, a valid false deletes it, an invalid value or a state
    // without data changes nothing, and with no right on the device nothing shows. The
    // thermostat raises nothing at all.
    void alerts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        for (int i = 0; i < kinds().size(); ++i) {
            const Kind& k = kinds()[i];
            QTest::addRow("%s", k.type) << i << (k.alertText ? E::AirScheme::className(alertClass(k)) : QString());
        }
    }

    void alerts()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        const Kind& k = kinds()[kind];
        const C::Enum cls = alertClass(k);
        Device d = build(k);
        VentTest::Alerts events;
        auto* alerting = qobject_cast<E::IAlertObject*>(d.object.data());
        if (!k.alertText) {
            QVERIFY(!alerting);
            LightTest::deliverState(manager(), kDevice, cls, Rozodu::createAtom(true));
            QCOMPARE(channel(d.object.data(), k.valueProperty)->value(), QVariant(true));
            QVERIFY(d->findChildren<E::RozoduAlert*>().isEmpty());
            return;
        }
        QVERIFY(alerting);
        alerting->setController(&events);
        const auto deliver = [&](bool value, bool valid) {
            LightTest::deliverFlagged(manager(), kDevice, cls, Rozodu::createAtom(value),
                                      valid ? 0 : int(Rozodu::ActionMode::invalid));
        };
        deliver(true, false);
        QCOMPARE(events.added, QStringList());
        deliver(true, true);
        deliver(true, true);
        QCOMPARE(events.added, QStringList{key});
        QCOMPARE(events.shown.value(key), QString(k.alertText));
        deliver(false, false);
        LightTest::deliverState(manager(), kDevice, cls, nullptr);
        QVERIFY(events.deleted.isEmpty());
        deliver(false, true);
        QCOMPARE(events.deleted, QStringList{key});
        QVERIFY(events.shown.isEmpty());
        // Accepting the message sends nothing to the device: its key has no '/'.
        deliver(true, true);
        const QList<E::RozoduAlert*> raised = d->findChildren<E::RozoduAlert*>();
        QCOMPARE(raised.size(), 1);
        QVERIFY(raised.first()->raised());
        raised.first()->accept(key);
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());

        // Without any right on the device nothing is shown.
        Device hidden = device(k.type, kDevice + 1, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice + 1, Auth::AccessRights::None}});
        hidden->invalidateAccessRights(true);
        VentTest::Alerts none;
        qobject_cast<E::IAlertObject*>(hidden.object.data())->setController(&none);
        LightTest::deliverState(manager(), kDevice + 1, cls, Rozodu::createAtom(true));
        QVERIFY(none.added.isEmpty());
        manager().releaseAR();
        QCOMPARE(manager().synItems().size(), 0);
    }

    // Each sensor's chart: one assistant for the owner, asked twice; its source of the kind's
    // type, precision and units; the stored value charted through the kind's conversion; a state
    // without data charted as an invalid point; a request sent as one run item to the chart
    // function.
    void charts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("charted");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("units");
        const auto add = [](int kind, int raw, double charted, E::ChartDSrcReader::Type type, int precision,
                            const QString& units) {
            QTest::addRow("%s %d", kinds()[kind].type, raw) << kind << raw << charted << int(type) << precision
                                                            << units;
        };
        add(3, 29315, 20.0, E::ChartDSrcReader::DOUBLE, 1, QStringLiteral("°C"));
        add(4, 27315, 0.0, E::ChartDSrcReader::DOUBLE, 1, QStringLiteral("°C"));
        add(5, 4550, 45.5, E::ChartDSrcReader::PERCENT, 0, QStringLiteral("%"));
        add(6, -5, -5.0, E::ChartDSrcReader::DOUBLE, 2, QString());
        add(6, 120, 120.0, E::ChartDSrcReader::DOUBLE, 2, QString());
    }

    void charts()
    {
        QFETCH(int, kind);
        QFETCH(int, raw);
        QFETCH(double, charted);
        QFETCH(int, type);
        QFETCH(int, precision);
        QFETCH(QString, units);
        const Kind& k = kinds()[kind];
        Device d = build(k);
        // No assistant yet: the values are taken all the same.
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, raw));
        QObject owner;
        QPointer<E::ChartAssistant> a = assistantOf(d.object.data(), &owner);
        QVERIFY(a);
        QCOMPARE(assistantOf(d.object.data(), &owner), a.data());
        QCOMPARE(a->parent(), &owner);
        QCOMPARE(a->chartClass(), k.chart);
        QCOMPARE(a->commandVariable(), -1);
        E::ChartDSrcReader* source = a->chartDS();
        QVERIFY(source);
        QVERIFY(a->rawDBDS());
        QCOMPARE(int(source->dataType()), type);
        QCOMPARE(source->dataPrec(), precision);
        QCOMPARE(source->dataUnits(), units);

        Points points(source);
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, raw));
        QCOMPARE(points.got.size(), 1);
        QCOMPARE(points.got[0].value, double(raw));
        QVERIFY(qAbs(source->currentValue().value() - charted) < 1e-9);
        QVERIFY(points.got[0].valid);
        QVERIFY(!points.got[0].reset);
        LightTest::deliverState(manager(), kDevice, k.value, nullptr);
        QCOMPARE(points.got.size(), 2);
        QVERIFY(!points.got[1].valid);
        QVERIFY(!d->valid());
        // The failure is not charted.
        LightTest::deliverState(manager(), kDevice, k.alarm, Rozodu::createAtom(true));
        QCOMPARE(points.got.size(), 2);

        // Requests go as run items of the chart function, whatever the source.
        LightTest::useMode(*m_options, LightTest::Mode::Server);
        a->send(Zir::ChartRequest());
        const Command out = command(manager());
        QCOMPARE(out.items, 1);
        QCOMPARE(out.cls, int(k.chart));
        QCOMPARE(out.action, QStringLiteral("run"));

        // Another owner's assistant replaces the first; the first dies.
        QObject other;
        E::ChartAssistant* b = assistantOf(d.object.data(), &other);
        QVERIFY(b && b != a.data());
        QVERIFY(!a);
    }

    // A preliminary value is shown, counts for validity and is charted at once; when no final
    // value follows within the change window the previous one returns and is charted again.
    void preliminaryCharted()
    {
        const Kind& k = kinds()[5];
        Device d = build(k);
        QObject owner;
        E::ChartAssistant* a = assistantOf(d.object.data(), &owner);
        Points points(a->chartDS());
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, 2000));
        LightTest::deliverState(manager(), kDevice, k.value, valueOf(k, 6000), true);
        QCOMPARE(channel(d.object.data(), k.valueProperty)->value().toInt(), 6000);
        QVERIFY(d->valid());
        QCOMPARE(points.got.size(), 2);
        QCOMPARE(a->chartDS()->currentValue().value(), 60.0);
        QTRY_COMPARE_WITH_TIMEOUT(channel(d.object.data(), k.valueProperty)->value().toInt(), 2000, 3000);
        QCOMPARE(points.got.size(), 3);
        QCOMPARE(a->chartDS()->currentValue().value(), 20.0);
        QVERIFY(d->valid());
    }

    // A duct sensor takes only its own functions, an immersion sensor only its own.
    void temperatureKindsKeepApart()
    {
        Device duct = device("DuctTemperatureSensor", kDevice, m_manager.get());
        Device immersion = device("ImmersionTemperatureSensor", kDevice + 1, m_manager.get());
        LightTest::deliverState(manager(), kDevice, C::ImmersionTemperatureSensor_Temperature,
                                Rozodu::createAtom(static_cast<unsigned short>(29315)));
        LightTest::deliverState(manager(), kDevice + 1, C::DuctTemperatureSensor_Temperature,
                                Rozodu::createAtom(static_cast<unsigned short>(29315)));
        QVERIFY(!duct->valid());
        QVERIFY(!immersion->valid());
        LightTest::deliverState(manager(), kDevice + 1, C::ImmersionTemperatureSensor_Temperature,
                                Rozodu::createAtom(static_cast<unsigned short>(29315)));
        QVERIFY(immersion->valid());
        QCOMPARE(channel(immersion.object.data(), "temperature")->value().toInt(), 29315);
    }

    // Built on a loader thread and moved: units, alert and chart storage moved with it (they are
    // its children), so a preliminary value reverts on this thread's clock.
    void builtOnLoaderThread()
    {
        auto rec = LightTest::record("AirDifferentialPressureSensor", kDevice);
        QSharedPointer<E::EngineryObject> sensor = constructOnLoaderThread(*rec, m_manager.get());
        QVERIFY(sensor);
        QCOMPARE(sensor->thread(), QThread::currentThread());
        QVERIFY(sensor->children().size() >= 4);
        for (QObject* child : sensor->children())
            QCOMPARE(child->thread(), QThread::currentThread());
        IStoredChannelProp* drop = channel(sensor.data(), "pressureDrop");
        LightTest::deliverState(manager(), kDevice, C::AirDifferentialPressureSensor_PressureDrop,
                                Rozodu::createAtom(static_cast<short>(-5)));
        LightTest::deliverState(manager(), kDevice, C::AirDifferentialPressureSensor_PressureDrop,
                                Rozodu::createAtom(static_cast<short>(40)), true);
        QCOMPARE(drop->value().toInt(), 40);
        QTRY_COMPARE_WITH_TIMEOUT(drop->value().toInt(), -5, 3000);
        // The stored value keeps its sign and type.
        QCOMPARE(drop->value().userType(), int(QMetaType::Short));
    }

    // Destroyed while subscribed, with an assistant living on with its owner: nothing of it
    // stays registered, items for its keys find no reader, and the assistant no longer sends
    // (the sanitizer watches the rest).
    void destroyedWhileSubscribed()
    {
        QObject owner;
        QPointer<E::ChartAssistant> a;
        {
            Device d = device("DuctHumiditySensor", kDevice, m_manager.get());
            a = assistantOf(d.object.data(), &owner);
            QVERIFY(a);
        }
        QVERIFY(readClasses(manager(), kDevice).isEmpty());
        for (C::Enum cls : {C::DuctHumiditySensor_Humidity, C::DuctHumiditySensor_Failure})
            LightTest::deliverState(manager(), kDevice, cls, Rozodu::createAtom(true));
        if (a)
            a->send(Zir::ChartRequest());
        QCOMPARE(manager().synItems().size(), 0);
    }
};

BELVO_TEST_MAIN(TestAirSensors)
#include "tst_airsensors.moc"
