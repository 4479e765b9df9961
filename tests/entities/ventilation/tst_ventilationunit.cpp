// The live ventilation unit and the air pipes on the recording session manager with the real
// variable manager: the family's scheme over them (readers from birth, none at class 0, no legacy
// variable, the one validity unit, casts by interface name), the unit's setters with every
// refusal, its two alerts through the real alert class, a unit built on a loader thread, its
// destruction while subscribed, and the unit from QML.
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "entities/ventilation/live/AirScheme.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "model/ZirQml.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ActionMode.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <typeinfo>

using namespace Vesk::Orvel;
using namespace VentTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

constexpr int kUnit = 41;

const QVector<int> kUnitClasses{1090101, 1090102, 1090110, 1090111, 1090112,
                                1090113, 1090114, 1090115, 1090116, 1090131};

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

} // namespace

class TestVentilationUnit : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        VentTest::registerTypes();
        // A second call changes nothing.
        E::registerVentilationQmlTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // The scheme in every mode (the family speaks items whatever the source and its options):
    // the readers from birth and none again on a second reference, all taken back by the last
    // release, no legacy variable, none under class 0 for a type the class does not serve; the
    // side of the air path; valid from birth only without functions.
    void scheme_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("asUnit"); // built as a ventilation unit whatever the type
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<int>>("classes");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("validAtBirth");
        for (LightTest::Mode mode : {LightTest::Mode::Server, LightTest::Mode::Demo, LightTest::Mode::DemoItems,
                                     LightTest::Mode::BrokerItems}) {
            const int m = int(mode);
            QTest::addRow("unit %d", m) << "VentilationUnit" << true << m << kUnitClasses << -2 << false;
            QTest::addRow("inflow pipe %d", m) << "InflowAirPipe" << false << m << QVector<int>() << 0 << true;
            QTest::addRow("outflow pipe %d", m) << "OutflowAirPipe" << false << m << QVector<int>() << 1 << true;
        }
        QTest::newRow("unit of a fan record") << "Fan" << true << int(LightTest::Mode::DemoItems) << QVector<int>()
                                              << -2 << false;
        // The other devices of the air path, as the family's factory builds them.
        const struct
        {
            const char* type;
            QVector<int> classes;
        } devices[] = {
            {"InflowAirFilter", {1090935}},
            {"OutflowAirFilter", {1091035}},
            {"CapillaryThermostat", {1092401}},
            {"DuctTemperatureSensor", {1091501, 1091502, 1091503}},
            {"ImmersionTemperatureSensor", {1091601, 1091602, 1091603}},
            {"DuctHumiditySensor", {1092201, 1092202, 1092203}},
            {"AirDifferentialPressureSensor", {1092301, 1092302, 1092303}},
            {"InflowAirValve", {1090701, 1090702, 1090703}},
            {"OutflowAirValve", {1090801, 1090802, 1090803}},
            {"HeaterWaterValve", {1091101, 1091102}},
            {"CoolerWaterValve", {1091201, 1091202}},
            {"InflowDuctFan", {1090501, 1090502, 1090511, 1090512, 1090513, 1090514, 1090532, 1090533}},
            {"OutflowDuctFan", {1090601, 1090602, 1090611, 1090612, 1090613, 1090614, 1090632, 1090633}},
            {"DuctHumidifier", {1092101}},
            {"ElectricAirHeater", {1090201, 1090203, 1090232}},
            {"WaterAirHeater", {1090301, 1090334}},
            {"WaterAirCooler", {1090401, 1090434}},
            // A recuperator reads its part's functions under its own id.
            {"PlateRecuperator", {1091734}},
            {"RotorRecuperator", {1091801, 1091811, 1091834}},
            {"CoolantRecuperator", {1091901, 1091911, 1091934}},
            {"BypassRecuperator", {1092011, 1092034}},
            {"HeaterWaterPump", {1091301, 1091302, 1091311, 1091332}},
            {"CoolerWaterPump", {1091401, 1091402, 1091411, 1091432}},
        };
        for (const auto& d : devices)
            for (LightTest::Mode mode : {LightTest::Mode::Server, LightTest::Mode::BrokerItems})
                QTest::addRow("%s %d", d.type, int(mode)) << d.type << false << int(mode) << d.classes << -2 << false;
    }

    void scheme()
    {
        QFETCH(QString, type);
        QFETCH(bool, asUnit);
        QFETCH(int, mode);
        QFETCH(QVector<int>, classes);
        QFETCH(int, direction);
        QFETCH(bool, validAtBirth);
        LightTest::useMode(*m_options, LightTest::Mode(mode));
        auto rec = LightTest::record(type, kUnit);
        E::MemberList members;
        QSharedPointer<E::EngineryObject> object;
        if (asUnit)
            object.reset(new E::VentilationUnitObject(&rec->enginery, members, rec->providers, m_manager.get()));
        else
            object = construct(*rec, m_manager.get());
        QVERIFY(object);
        QCOMPARE(object->valid(), validAtBirth);
        const QString fault = schemeFault(*object, manager(), classes);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (direction != -2)
            QCOMPARE(static_cast<E::AirPipeObject*>(object.data())->direction(), direction);
        // Nothing goes out by being built, referenced or released.
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());
    }

    // The family's class ids and their names, taken from the wire table once, agree with the
    // table for every function of every equipment type the family numbers; a name outside the
    // family is the table's as well.
    void classIdsAsTheWireTable()
    {
        const QMetaEnum table = QMetaEnum::fromType<Rozodu::ClassId::Enum>();
        const QMetaEnum types = QMetaEnum::fromType<Zir::EngineryType::Enum>();
        int numbered = 0;
        for (int t = 0; t < types.keyCount(); ++t) {
            const auto type = Zir::EngineryType::Enum(types.value(t));
            // The first function the type has gives its base; a type without any has none.
            int base = -1;
            for (int f = 1; f <= 99 && base < 0; ++f) {
                const int cls = int(E::AirScheme::functionClass(type, f));
                if (cls != int(C::Unknown))
                    base = cls - f;
            }
            if (base < 0)
                continue;
            ++numbered;
            QVERIFY2(base >= 1090000 && base < 1100000 && base % 100 == 0, types.key(t));
            QCOMPARE(int(E::AirScheme::deviceClass(type)), table.valueToKey(base) ? base : int(C::Unknown));
            for (int f = 1; f <= 99; ++f) {
                const char* key = table.valueToKey(base + f);
                const auto cls = E::AirScheme::functionClass(type, f);
                QCOMPARE(int(cls), key ? base + f : int(C::Unknown));
                if (key)
                    QCOMPARE(E::AirScheme::className(cls), QString::fromLatin1(key));
            }
        }
        QCOMPARE(numbered, 24);
        QCOMPARE(E::AirScheme::className(C::Air), QString::fromLatin1(table.valueToKey(int(C::Air))));
    }

    // What the classes answer to a cast by interface name, and what QML sees of a pipe.
    void castsByName()
    {
        Device unit = device("VentilationUnit", kUnit, m_manager.get());
        for (const char* name : {"IAlertObject", "Rozodu::JIOVLOn", "Rozodu::JIOVLElectricThermoControl"})
            QVERIFY2(unit->qt_metacast(name), name);
        QVERIFY(!unit->qt_metacast("IChartAssistantMgr"));
        QCOMPARE(unit->metaObject()->className(), "Vesk::Orvel::Logic::Entities::VentilationUnitObject");
        Device pipe = device("OutflowAirPipe", kUnit + 1, m_manager.get());
        QCOMPARE(typeid(*pipe.object), typeid(E::AirPipeObject));
        QCOMPARE(pipe->metaObject(), &E::EngineryObject::staticMetaObject);
        QVERIFY(!pipe->qt_metacast("IAlertObject"));
        // The validity entries: the class id of on for the unit, -1 for the pipe, nothing else.
        unit->setValid(int(C::VentilationUnit_Remote), true);
        unit->setValid(0, true);
        QVERIFY(!unit->valid());
        unit->setValid(int(C::VentilationUnit_On), true);
        QVERIFY(unit->valid());
        pipe->setValid(0, false);
        QVERIFY(pipe->valid());
        pipe->setValid(-1, false);
        QVERIFY(!pipe->valid());
    }

    // Ten empty channels at birth; validity follows on alone, through valid and invalid values.
    void validityFollowsOn()
    {
        Device unit = device("VentilationUnit", kUnit, m_manager.get());
        for (const char* name : {"on", "targetTemperature", "operationMode", "thermalMode", "fanSpeed", "failure",
                                 "status", "scheduled", "remote", "noInputVoltage"}) {
            IStoredChannelProp* ch = channel(unit.object.data(), name);
            QVERIFY2(ch, name);
            QVERIFY2(ch->storedValue()->isEmpty(), name);
            QCOMPARE(ch->parent(), unit.object.data());
        }
        QSignalSpy changed(unit.object.data(), SIGNAL(validChanged(const QObject*)));
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_Remote, Rozodu::createAtom(true));
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_Status,
                                new Rozodu::EnumData<Rozodu::RunStatus::Enum>(Rozodu::RunStatus::Working, QString()));
        QVERIFY(!unit->valid());
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(false));
        QVERIFY(unit->valid());
        QCOMPARE(channel(unit.object.data(), "status")->value().toInt(), int(Rozodu::RunStatus::Working));
        LightTest::deliverFlagged(manager(), kUnit, C::VentilationUnit_Remote, Rozodu::createAtom(false),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(unit->valid());
        LightTest::deliverFlagged(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(true),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(!unit->valid());
        QCOMPARE(changed.count(), 2);
        // The family announces no state change of its own.
        QSignalSpy state(unit.object.data(), SIGNAL(stateChanged(const QObject*, QByteArray)));
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(true));
        QCOMPARE(state.count(), 0);
    }

    // Every setter: one set item with the device's path, or nothing; a value of the right shape
    // that does not convert (and an enumerator number that names none) is refused with one
    // warning, a wrong shape is ignored without one; a word is rounded and held to 0..65535.
    void setters_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls");           // 0: nothing sent
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("warnings");

        const auto add = [](const char* name, const char* property, const QVariant& input, C::Enum cls,
                            const QJsonValue& value, int warnings = 0) {
            QTest::newRow(name) << QString(property) << input << int(cls) << value << warnings;
        };
        const C::Enum none = C::Unknown;
        add("on true", "on", true, C::VentilationUnit_On, true);
        add("on text false", "on", QStringLiteral("false"), C::VentilationUnit_On, false);
        add("on ten", "on", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("on nothing", "on", QVariant(), none, QJsonValue());
        add("remote 1", "remote", 1, C::VentilationUnit_Remote, true);
        add("remote true", "remote", true, C::VentilationUnit_Remote, true);
        add("remote 0", "remote", 0, C::VentilationUnit_Remote, false);
        add("scheduled false", "scheduled", false, C::VentilationUnit_Scheduled, false);
        add("scheduled map", "scheduled", QVariantMap{{"on", true}}, none, QJsonValue());
        add("mode 2", "operationMode", 2, C::VentilationUnit_OperationMode, "Summer");
        add("mode 1", "operationMode", 1, C::VentilationUnit_OperationMode, "Winter");
        add("mode 0", "operationMode", 0, C::VentilationUnit_OperationMode, "Auto");
        add("mode by name", "operationMode", QStringLiteral("Winter"), C::VentilationUnit_OperationMode, "Winter");
        add("mode enumerator", "operationMode", QVariant::fromValue(Rozodu::OperationMode::Summer),
            C::VentilationUnit_OperationMode, "Summer");
        add("mode 7", "operationMode", 7, none, QJsonValue(), 1);
        add("mode -1", "operationMode", -1, none, QJsonValue(), 1);
        add("mode 1.5", "operationMode", 1.5, none, QJsonValue(), 1);
        add("mode ten", "operationMode", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("mode nothing", "operationMode", QVariant(), none, QJsonValue());
        add("fan 2", "fanSpeed", 2, C::VentilationUnit_FanSpeed, "High");
        add("fan 3", "fanSpeed", 3, none, QJsonValue(), 1);
        add("failure true", "failure", true, none, QJsonValue());
        add("failure text true", "failure", QStringLiteral("true"), none, QJsonValue());
        add("failure false", "failure", false, C::VentilationUnit_Failure, false);
        add("failure 0", "failure", 0, C::VentilationUnit_Failure, false);
        add("failure ten", "failure", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("failure nothing", "failure", QVariant(), none, QJsonValue());
        add("target 28315", "targetTemperature", 28315, C::VentilationUnit_TargetTemperature, 28315);
        add("target rounded down", "targetTemperature", 29315.4, C::VentilationUnit_TargetTemperature, 29315);
        add("target rounded up", "targetTemperature", 29315.5, C::VentilationUnit_TargetTemperature, 29316);
        add("target text", "targetTemperature", QStringLiteral("29315"), C::VentilationUnit_TargetTemperature, 29315);
        add("target 70000", "targetTemperature", 70000, C::VentilationUnit_TargetTemperature, 65535);
        add("target -5", "targetTemperature", -5, C::VentilationUnit_TargetTemperature, 0);
        add("target ten", "targetTemperature", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("target nan", "targetTemperature", qQNaN(), none, QJsonValue(), 1);
        add("target nothing", "targetTemperature", QVariant(), none, QJsonValue());
        add("target list", "targetTemperature", QVariantList{1, 2}, none, QJsonValue());
        // The reported channels take no command.
        add("thermal mode", "thermalMode", 1, none, QJsonValue());
        add("status", "status", 2, none, QJsonValue());
        add("no input voltage", "noInputVoltage", false, none, QJsonValue());
    }

    void setters()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, warnings);
        LightTest::useMode(*m_options, LightTest::Mode::Server);
        Device unit = device("VentilationUnit", kUnit, m_manager.get());
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Editor);
        BelvoTest::MessageCapture cap(false);
        channel(unit.object.data(), property.toLatin1().constData())->setValue(input);
        const Command out = command(manager());
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains(unit->name()) && warning.contains("does not convert"), qPrintable(warning));
        QCOMPARE(out.items, cls == 0 ? 0 : 1);
        QVERIFY(manager().variableSends.isEmpty());
        if (cls == 0)
            return;
        QCOMPARE(manager().synBundles.size(), 1);
        QCOMPARE(out.cls, cls);
        QCOMPARE(out.action, QStringLiteral("set"));
        QVERIFY(out.withPath);
        QCOMPARE(out.value, value);
        // The channel shows what the device reports, not what was written.
        QVERIFY(channel(unit.object.data(), property.toLatin1().constData())->storedValue()->isEmpty());
    }

    // Only an editor commands: a reviewer's write is refused with the gate's warning.
    void reviewerIsRefused()
    {
        Device unit = device("VentilationUnit", kUnit, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kUnit, Auth::AccessRights::Reviewer}});
        unit->invalidateAccessRights(true);
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Reviewer);
        BelvoTest::MessageCapture cap(false);
        channel(unit.object.data(), "on")->setValue(true);
        channel(unit.object.data(), "failure")->setValue(false);
        QCOMPARE(manager().synItems().size(), 0);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 2);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains("editor") && warning.contains(unit->name()), qPrintable(warning));
        manager().releaseAR();
    }

    // Both alerts through the real alert class: a valid true adds the key message, a valid false
    // deletes it, an invalid value changes nothing, and with no right on the unit nothing shows.
    void alerts_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("failure") << int(C::VentilationUnit_Failure) << "VentilationUnit_Failure" << "barEventsFailure";
        QTest::newRow("no input voltage") << int(C::VentilationUnit_NoInputVoltage)
                                          << "VentilationUnit_NoInputVoltage" << "barEventsNoInputVoltage";
    }

    void alerts()
    {
        QFETCH(int, cls);
        QFETCH(QString, key);
        QFETCH(QString, text);
        Device unit = device("VentilationUnit", kUnit, m_manager.get());
        VentTest::Alerts events;
        auto* alerting = qobject_cast<E::IAlertObject*>(unit.object.data());
        QVERIFY(alerting);
        alerting->setController(&events);
        QCOMPARE(unit->findChildren<E::RozoduAlert*>().size(), 2);

        const auto deliver = [&](bool value, bool valid) {
            LightTest::deliverFlagged(manager(), kUnit, C::Enum(cls), Rozodu::createAtom(value),
                                      valid ? 0 : int(Rozodu::ActionMode::invalid));
        };
        deliver(true, false);
        QCOMPARE(events.added, QStringList());
        deliver(true, true);
        QCOMPARE(events.added, QStringList{key});
        QCOMPARE(events.shown.value(key), text);
        deliver(false, false);
        QVERIFY(events.deleted.isEmpty());
        deliver(false, true);
        QCOMPARE(events.deleted, QStringList{key});
        QVERIFY(events.shown.isEmpty());

        // Without any right on the unit nothing is shown.
        Device hidden = device("VentilationUnit", kUnit + 1, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kUnit + 1, Auth::AccessRights::None}});
        hidden->invalidateAccessRights(true);
        VentTest::Alerts none;
        qobject_cast<E::IAlertObject*>(hidden.object.data())->setController(&none);
        LightTest::deliverState(manager(), kUnit + 1, C::Enum(cls), Rozodu::createAtom(true));
        QVERIFY(none.added.isEmpty());
        manager().releaseAR();
    }

    // Built on a loader thread and moved: its channels and alerts moved with it (they are its
    // children), so a preliminary value reverts on this thread's clock.
    void builtOnLoaderThread()
    {
        auto rec = LightTest::record("VentilationUnit", kUnit);
        QSharedPointer<E::EngineryObject> unit = constructOnLoaderThread(*rec, m_manager.get());
        QVERIFY(unit);
        QCOMPARE(unit->thread(), QThread::currentThread());
        for (QObject* child : unit->children())
            QCOMPARE(child->thread(), QThread::currentThread());
        IStoredChannelProp* on = channel(unit.data(), "on");
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(false));
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(true), true);
        QCOMPARE(on->value(), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(on->value(), QVariant(false), 3000);
    }

    // Destroyed while subscribed: nothing of it stays registered, and items for its keys find no
    // reader (the sanitizer watches the rest).
    void destroyedWhileSubscribed()
    {
        {
            Device unit = device("VentilationUnit", kUnit, m_manager.get());
            QCOMPARE(unit->refCount(), 1);
        }
        QVERIFY(readClasses(manager(), kUnit).isEmpty());
        for (int cls : kUnitClasses)
            LightTest::deliverState(manager(), kUnit, C::Enum(cls), Rozodu::createAtom(true));
    }

    // From QML: numbers written to the enumerated channels, a temperature in kelvin times 100.
    void qml()
    {
        auto rec = LightTest::record("VentilationUnit", kUnit);
        QSharedPointer<E::EngineryObject> unit = constructOnLoaderThread(*rec, m_manager.get());
        unit->invalidateAccessRights(false);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("unit", unit.data());
        auto root = VentTest::document(engine, "property bool valid: unit.valid\n"
                                     "property var mode: unit.operationMode.value\n"
                                     "function winter() { unit.operationMode.value = 1 }\n"
                                     "function target() { unit.targetTemperature.value = (10 + 273.15) * 100 }\n"
                                     "function reset() { unit.failure.value = false }");
        QVERIFY(root);
        QCOMPARE(root->property("valid").toBool(), false);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "winter"));
        QCOMPARE(command(manager()).value, QJsonValue("Winter"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "target"));
        QCOMPARE(command(manager()).cls, int(C::VentilationUnit_TargetTemperature));
        QCOMPARE(command(manager()).value, QJsonValue(28315));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "reset"));
        QCOMPARE(command(manager()).value, QJsonValue(false));
        QCOMPARE(manager().synItems().size(), 3);
        LightTest::deliverState(manager(), kUnit, C::VentilationUnit_On, Rozodu::createAtom(true));
        QCOMPARE(root->property("valid").toBool(), true);
        // Enumerated values reach QML as their numbers.
        LightTest::deliverState(
            manager(), kUnit, C::VentilationUnit_OperationMode,
            new Rozodu::EnumData<Rozodu::OperationMode::Enum>(Rozodu::OperationMode::Summer, QString()));
        QCOMPARE(root->property("mode").toInt(), 2);
    }
};

BELVO_TEST_MAIN(TestVentilationUnit)
#include "tst_ventilationunit.moc"
