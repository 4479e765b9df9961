// The duct fans, duct humidifiers, electric air heaters and water air heaters and coolers on the
// recording session manager with the real variable manager: the family's scheme over them
// (readers from birth and by type, none at class 0 for a record of another type, no legacy
// variable, the side, casts by interface name), validity by the one unit of each class, their
// alerts through the real alert class, their commands with every refusal (shape, conversion,
// right), the readings as they come (the status keys of each exchanger), the fan's on/off chart
// through the real chart classes, a fan built on a loader thread, one destroyed while subscribed,
// and fan, heater and humidifier from QML.
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/AirScheme.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/DuctHumidifierObject.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"
#include "entities/ventilation/live/WaterAirCoolerObject.h"
#include "entities/ventilation/live/WaterAirHeaterObject.h"
#include "history/HistoryQml.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/TypedSources.h"
#include "model/chart/ChartRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/PacketQmlTypes.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>

using namespace Vesk::Orvel;
using namespace VentTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

constexpr int kDevice = 45;

using Make = QSharedPointer<E::EngineryObject> (*)(LightTest::Record&, Synchronizer::INavoManager*);

// Built directly, whatever the record's type: as the registry never does for a type the class
// does not serve.
template<class T>
QSharedPointer<E::EngineryObject> make(LightTest::Record& rec, Synchronizer::INavoManager* manager)
{
    return QSharedPointer<E::EngineryObject>(new T(&rec.enginery, rec.providers, manager));
}

// One device kind: its record type, its class, the readers it registers, the unit its validity
// follows, its alerts (unit, text key) and the interfaces its class answers by name.
struct Kind
{
    const char* type;
    Make make;
    QVector<int> readers;
    const char* validProperty;
    C::Enum validClass;
    QVector<QPair<C::Enum, const char*>> alerts;
    QStringList interfaces;
    QStringList notInterfaces;
};

const QStringList kFanInterfaces{"IAlertObject",        "Rozodu::JIOVLOn",
                                 "Rozodu::JIOVLDuctFan", "Rozodu::JIOVLEngine",
                                 "Rozodu::JIOVLPressureFeedback", "IChartAssistantMgr"};

const QVector<Kind>& kinds()
{
    static const QVector<Kind> all{
        {"InflowDuctFan",
         make<E::DuctFanObject>,
         {1090501, 1090502, 1090511, 1090512, 1090513, 1090514, 1090532, 1090533},
         "on",
         C::InflowDuctFan_On,
         {{C::InflowDuctFan_Overheat, "barEventsOverheat"}, {C::InflowDuctFan_NoPressureDrop, "barEventsNoPressureDrop"}},
         kFanInterfaces,
         {}},
        {"OutflowDuctFan",
         make<E::DuctFanObject>,
         {1090601, 1090602, 1090611, 1090612, 1090613, 1090614, 1090632, 1090633},
         "on",
         C::OutflowDuctFan_On,
         {{C::OutflowDuctFan_Overheat, "barEventsOverheat"},
          {C::OutflowDuctFan_NoPressureDrop, "barEventsNoPressureDrop"}},
         kFanInterfaces,
         {}},
        {"DuctHumidifier",
         make<E::DuctHumidifierObject>,
         {1092101},
         "on",
         C::DuctHumidifier_On,
         {},
         {"Rozodu::JIOVLOn"},
         {"IAlertObject", "IChartAssistantMgr"}},
        {"ElectricAirHeater",
         make<E::ElectricAirHeaterObject>,
         {1090201, 1090203, 1090232},
         "on",
         C::ElectricAirHeater_On,
         {{C::ElectricAirHeater_Overheat, "barEventsOverheat"}},
         {"IAlertObject", "Rozodu::JIOVLOn", "Rozodu::JIOVLElectricHeater"},
         {"IChartAssistantMgr"}},
        {"WaterAirHeater",
         make<E::WaterAirHeaterObject>,
         {1090301, 1090334},
         "freezingThreat",
         C::WaterAirHeater_FreezingThreat,
         {{C::WaterAirHeater_FreezingThreat, "barEventsFreezingThreat"}},
         {"IAlertObject", "Rozodu::JIOVLWaterAirHeater"},
         {"Rozodu::JIOVLWaterHeatExchanger", "Rozodu::JIOVLOn", "IChartAssistantMgr"}},
        {"WaterAirCooler",
         make<E::WaterAirCoolerObject>,
         {1090401, 1090434},
         "freezingThreat",
         C::WaterAirCooler_FreezingThreat,
         {{C::WaterAirCooler_FreezingThreat, "barEventsFreezingThreat"}},
         {"IAlertObject", "Rozodu::JIOVLWaterAirCooler"},
         {"Rozodu::JIOVLWaterHeatExchanger", "Rozodu::JIOVLWaterAirHeater", "IChartAssistantMgr"}},
    };
    return all;
}

int kindOf(const char* type)
{
    for (int i = 0; i < kinds().size(); ++i)
        if (qstrcmp(kinds()[i].type, type) == 0)
            return i;
    return -1;
}

bool isChart(int cls)
{
    return cls == int(C::InflowDuctFan_Chart) || cls == int(C::OutflowDuctFan_Chart);
}

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

E::ChartAssistant* assistantOf(QObject* device, QObject* owner)
{
    return qobject_cast<E::IChartAssistantMgr*>(device)->assistant(owner);
}

// A status as the device sends it: by key name, read as a received item is read.
template<typename S>
Rozodu::SynDataBase* statusNamed(const QString& key)
{
    auto* data = new Rozodu::EnumData<S>(QString());
    data->fill(QJsonObject{{QStringLiteral("value"), key}});
    return data;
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

class TestAirMovers : public QObject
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
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // The scheme in every mode: the readers of the record's type from birth and none again on a
    // second reference, all taken back by the last release, no legacy variable; the class the
    // factory builds for the type, the fan's side, the casts by interface name (and those the
    // class must not answer); empty, invalid and silent at birth. A record of a type the class
    // does not serve keeps every function at class 0 and registers nothing.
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
                QTest::addRow("%s %d", k.type, int(mode)) << i << QString(k.type) << int(mode) << k.readers;
            QTest::addRow("%s of a fan record", k.type)
                << i << QStringLiteral("Fan") << int(LightTest::Mode::Server) << QVector<int>();
        }
        // The device numbers of one kind are not borrowed by another class.
        QTest::newRow("fan of a heater record") << kindOf("InflowDuctFan") << QStringLiteral("ElectricAirHeater")
                                                << int(LightTest::Mode::Server) << QVector<int>();
        QTest::newRow("cooler of a water heater record") << kindOf("WaterAirCooler") << QStringLiteral("WaterAirHeater")
                                                         << int(LightTest::Mode::Server) << QVector<int>();
        QTest::newRow("humidifier of a humidity sensor record")
            << kindOf("DuctHumidifier") << QStringLiteral("DuctHumiditySensor") << int(LightTest::Mode::Server)
            << QVector<int>();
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
        QCOMPARE(channel(object.data(), k.validProperty)->state(), StoreType::IsEmpty);
        const QString fault = schemeFault(*object, manager(), readers);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const bool served = recordType == QLatin1String(k.type);
        if (served) {
            QSharedPointer<E::EngineryObject> built = VentTest::construct(*rec, m_manager.get());
            QVERIFY(built);
            QCOMPARE(built->metaObject(), object->metaObject());
        }
        if (auto* fan = qobject_cast<E::DuctFanObject*>(object.data()))
            QCOMPARE(fan->direction(), !served ? -1 : recordType == QLatin1String("InflowDuctFan") ? 0 : 1);
        for (const QString& name : k.interfaces)
            QVERIFY2(object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
        for (const QString& name : k.notInterfaces)
            QVERIFY2(!object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
        // Its units and alerts are its children; no alert for a type it does not serve.
        QCOMPARE(channel(object.data(), k.validProperty)->parent(), object.data());
        QCOMPARE(object->findChildren<E::RozoduAlert*>().size(), served ? k.alerts.size() : 0);
        // Nothing goes out by being built, referenced or released.
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());
    }

    // Validity follows the one unit of the class alone: every other unit of the device holding
    // values, raised alarms and statuses included, counts for nothing; an invalid value or a
    // state without data makes the device invalid again.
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
        Device d = device(k.type, kDevice, m_manager.get());
        QSignalSpy changed(d.object.data(), SIGNAL(validChanged(const QObject*)));
        const auto others = [&] {
            for (int cls : k.readers) {
                if (cls == int(k.validClass) || isChart(cls))
                    continue; // the valid unit itself; the fan's chart reader
                Rozodu::SynDataBase* data = nullptr;
                if (cls == int(C::WaterAirHeater_Status))
                    data = new Rozodu::EnumData<Rozodu::WAHStatus::Enum>(Rozodu::WAHStatus::Working, QString());
                else if (cls == int(C::WaterAirCooler_Status))
                    data = new Rozodu::EnumData<Rozodu::WACStatus::Enum>(Rozodu::WACStatus::Working, QString());
                else if (cls % 100 == 14 || cls == int(C::ElectricAirHeater_PowerLevel))
                    data = Rozodu::createAtom(static_cast<unsigned short>(100));
                else if (cls % 100 >= 11 && cls % 100 <= 13)
                    data = Rozodu::createAtom(static_cast<unsigned int>(100));
                else
                    data = Rozodu::createAtom(true);
                LightTest::deliverState(manager(), kDevice, C::Enum(cls), data);
            }
        };
        others();
        QVERIFY(!d->valid());
        LightTest::deliverState(manager(), kDevice, k.validClass, Rozodu::createAtom(false));
        QVERIFY(d->valid());
        LightTest::deliverFlagged(manager(), kDevice, k.validClass, Rozodu::createAtom(true),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(!d->valid());
        LightTest::deliverState(manager(), kDevice, k.validClass, Rozodu::createAtom(true));
        QVERIFY(d->valid());
        // Emptied, invalid or not, the others leave it valid.
        for (int cls : k.readers)
            if (cls != int(k.validClass) && !isChart(cls))
                LightTest::deliverState(manager(), kDevice, C::Enum(cls), nullptr);
        QVERIFY(d->valid());
        LightTest::deliverState(manager(), kDevice, k.validClass, nullptr);
        QVERIFY(!d->valid());
        QCOMPARE(changed.count(), 4);
    }

    // Each alert through the real alert class: a valid true adds the key message with its text
    // key, a second true adds nothing, an invalid value or a state without data changes nothing,
    // a valid false deletes it; the fan's two alerts do not touch each other; with no right on
    // the device nothing shows.
    void alerts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("other"); // the device's other alert unit, 0 for none
        for (int i = 0; i < kinds().size(); ++i) {
            const Kind& k = kinds()[i];
            for (int a = 0; a < k.alerts.size(); ++a)
                QTest::addRow("%s %s", k.type, qPrintable(E::AirScheme::className(k.alerts[a].first)))
                    << i << int(k.alerts[a].first) << E::AirScheme::className(k.alerts[a].first)
                    << QString(k.alerts[a].second) << (k.alerts.size() == 2 ? int(k.alerts[1 - a].first) : 0);
        }
    }

    void alerts()
    {
        QFETCH(int, kind);
        QFETCH(int, cls);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, other);
        const Kind& k = kinds()[kind];
        Device d = device(k.type, kDevice, m_manager.get());
        VentTest::Alerts events;
        auto* alerting = qobject_cast<E::IAlertObject*>(d.object.data());
        QVERIFY(alerting);
        alerting->setController(&events);
        const auto deliver = [&](int to, bool value, bool valid) {
            LightTest::deliverFlagged(manager(), kDevice, C::Enum(to), Rozodu::createAtom(value),
                                      valid ? 0 : int(Rozodu::ActionMode::invalid));
        };
        QVERIFY(key.startsWith(QLatin1String(k.type)));
        deliver(cls, true, false);
        QCOMPARE(events.added, QStringList());
        deliver(cls, true, true);
        deliver(cls, true, true);
        QCOMPARE(events.added, QStringList{key});
        QCOMPARE(events.shown.value(key), text);
        deliver(cls, false, false);
        LightTest::deliverState(manager(), kDevice, C::Enum(cls), nullptr);
        QVERIFY(events.deleted.isEmpty());
        QCOMPARE(events.shown.value(key), text);
        if (other) {
            // The other alarm comes and goes; this one stays shown.
            const QString otherKey = E::AirScheme::className(C::Enum(other));
            deliver(other, true, true);
            QCOMPARE(events.shown.size(), 2);
            deliver(other, false, true);
            QCOMPARE(events.deleted, QStringList{otherKey});
            QCOMPARE(events.shown.keys(), QStringList{key});
        }
        deliver(cls, false, true);
        QCOMPARE(events.deleted.last(), key);
        QVERIFY(events.shown.isEmpty());
        QCOMPARE(manager().synItems().size(), 0);

        // Without any right on the device nothing is shown.
        Device hidden = device(k.type, kDevice + 1, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice + 1, Auth::AccessRights::None}});
        hidden->invalidateAccessRights(true);
        VentTest::Alerts none;
        qobject_cast<E::IAlertObject*>(hidden.object.data())->setController(&none);
        LightTest::deliverState(manager(), kDevice + 1, C::Enum(cls), Rozodu::createAtom(true));
        QVERIFY(none.added.isEmpty());
        manager().releaseAR();
    }

    // Every setter: one set item with the device's path and a holder of the wire's type, or
    // nothing; a value of the right shape that does not convert is refused with one warning, a
    // wrong shape is ignored without one; the power level goes out as written (10000 and above),
    // rounded, and only what does not fit 16 bits is held to its ends. The reported channels
    // take no command. Nothing changes locally.
    void commands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls"); // 0: nothing sent
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("warnings");

        const auto add = [](const char* name, const char* type, const char* property, const QVariant& input,
                            C::Enum cls, const QJsonValue& value, int warnings = 0) {
            QTest::newRow(name) << QString(type) << QString(property) << input << int(cls) << value << warnings;
        };
        const C::Enum none = C::Unknown;
        add("inflow fan on", "InflowDuctFan", "on", true, C::InflowDuctFan_On, true);
        add("outflow fan on", "OutflowDuctFan", "on", true, C::OutflowDuctFan_On, true);
        add("outflow fan 0", "OutflowDuctFan", "on", 0, C::OutflowDuctFan_On, false);
        add("fan text false", "InflowDuctFan", "on", QStringLiteral("false"), C::InflowDuctFan_On, false);
        add("fan abc", "InflowDuctFan", "on", QStringLiteral("abc"), none, QJsonValue(), 1);
        add("fan nothing", "OutflowDuctFan", "on", QVariant(), none, QJsonValue());
        add("fan map", "OutflowDuctFan", "on", QVariantMap{{"on", true}}, none, QJsonValue());
        for (const char* property :
             {"runningTime", "converterFrequency", "converterAmperage", "velocityLevel", "overheat", "noPressureDrop"})
            QTest::addRow("fan %s", property)
                << QStringLiteral("InflowDuctFan") << QString(property) << QVariant(1) << 0 << QJsonValue() << 0;
        add("humidifier on", "DuctHumidifier", "on", true, C::DuctHumidifier_On, true);
        add("humidifier 0", "DuctHumidifier", "on", 0, C::DuctHumidifier_On, false);
        add("humidifier nothing", "DuctHumidifier", "on", QVariant(), none, QJsonValue());
        add("heater on", "ElectricAirHeater", "on", true, C::ElectricAirHeater_On, true);
        add("heater 0", "ElectricAirHeater", "on", 0, C::ElectricAirHeater_On, false);
        add("heater on abc", "ElectricAirHeater", "on", QStringLiteral("abc"), none, QJsonValue(), 1);
        add("power 5000", "ElectricAirHeater", "powerLevel", 5000, C::ElectricAirHeater_PowerLevel, 5000);
        add("power 10000", "ElectricAirHeater", "powerLevel", 10000, C::ElectricAirHeater_PowerLevel, 10000);
        add("power 12000", "ElectricAirHeater", "powerLevel", 12000, C::ElectricAirHeater_PowerLevel, 12000);
        add("power 0", "ElectricAirHeater", "powerLevel", 0, C::ElectricAirHeater_PowerLevel, 0);
        add("power 4550.5", "ElectricAirHeater", "powerLevel", 4550.5, C::ElectricAirHeater_PowerLevel, 4551);
        add("power text", "ElectricAirHeater", "powerLevel", QStringLiteral("4550"), C::ElectricAirHeater_PowerLevel,
            4550);
        add("power 70000", "ElectricAirHeater", "powerLevel", 70000, C::ElectricAirHeater_PowerLevel, 65535);
        add("power -5", "ElectricAirHeater", "powerLevel", -5, C::ElectricAirHeater_PowerLevel, 0);
        add("power abc", "ElectricAirHeater", "powerLevel", QStringLiteral("abc"), none, QJsonValue(), 1);
        add("power nan", "ElectricAirHeater", "powerLevel", qQNaN(), none, QJsonValue(), 1);
        add("power nothing", "ElectricAirHeater", "powerLevel", QVariant(), none, QJsonValue());
        add("power list", "ElectricAirHeater", "powerLevel", QVariantList{1, 2}, none, QJsonValue());
        add("heater overheat", "ElectricAirHeater", "overheat", false, none, QJsonValue());
        add("water heater status", "WaterAirHeater", "status", 2, none, QJsonValue());
        add("water heater freezing", "WaterAirHeater", "freezingThreat", false, none, QJsonValue());
        add("cooler status", "WaterAirCooler", "status", 1, none, QJsonValue());
        add("cooler freezing", "WaterAirCooler", "freezingThreat", false, none, QJsonValue());
    }

    void commands()
    {
        QFETCH(QString, type);
        QFETCH(QString, property);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, warnings);
        LightTest::useMode(*m_options, LightTest::Mode::Server);
        Device d = device(type, kDevice, m_manager.get());
        QCOMPARE(d->absAccessRights(), Auth::AccessRights::Editor);
        IStoredChannelProp* unit = channel(d.object.data(), property.toLatin1().constData());
        QVERIFY(unit);
        BelvoTest::MessageCapture cap(false);
        unit->setValue(input);
        const Command out = command(manager());
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains(d->name()) && warning.contains("does not convert"), qPrintable(warning));
        QVERIFY(manager().variableSends.isEmpty());
        QVERIFY(unit->storedValue()->isEmpty());
        QCOMPARE(out.items, cls == 0 ? 0 : 1);
        if (cls == 0)
            return;
        QCOMPARE(manager().synBundles.size(), 1);
        QCOMPARE(out.cls, cls);
        QCOMPARE(out.action, QStringLiteral("set"));
        QVERIFY(out.withPath);
        QCOMPARE(out.value, value);
        const Rozodu::SynDataBase* data = manager().synItems().last()->get_data();
        if (property == QLatin1String("powerLevel"))
            QVERIFY(dynamic_cast<const Rozodu::AtomData<unsigned short>*>(data));
        else
            QVERIFY(dynamic_cast<const Rozodu::AtomData<bool>*>(data));
    }

    // Only an editor commands: a reviewer's writes are refused with the gate's warning.
    void reviewerIsRefused()
    {
        Device fan = device("InflowDuctFan", kDevice, m_manager.get(), false);
        Device heater = device("ElectricAirHeater", kDevice + 1, m_manager.get(), false);
        Device humidifier = device("DuctHumidifier", kDevice + 2, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer},
                                                               {kDevice + 1, Auth::AccessRights::Reviewer},
                                                               {kDevice + 2, Auth::AccessRights::Reviewer}});
        for (const Device* d : {&fan, &heater, &humidifier})
            (*d)->invalidateAccessRights(true);
        BelvoTest::MessageCapture cap(false);
        channel(fan.object.data(), "on")->setValue(true);
        channel(heater.object.data(), "on")->setValue(true);
        channel(heater.object.data(), "powerLevel")->setValue(5000);
        channel(humidifier.object.data(), "on")->setValue(false);
        QCOMPARE(manager().synItems().size(), 0);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 4);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains("editor"), qPrintable(warning));
        manager().releaseAR();
    }

    // The fan's readings are stored as they come, in their raw units; the power level as well,
    // above 100 % included.
    void readings()
    {
        Device fan = device("OutflowDuctFan", kDevice, m_manager.get());
        LightTest::deliverState(manager(), kDevice, C::OutflowDuctFan_RunningTime,
                                Rozodu::createAtom(static_cast<unsigned int>(250)));
        LightTest::deliverState(manager(), kDevice, C::OutflowDuctFan_ConverterFrequency,
                                Rozodu::createAtom(static_cast<unsigned int>(5000)));
        LightTest::deliverState(manager(), kDevice, C::OutflowDuctFan_ConverterAmperage,
                                Rozodu::createAtom(static_cast<unsigned int>(1250)));
        LightTest::deliverState(manager(), kDevice, C::OutflowDuctFan_VelocityLevel,
                                Rozodu::createAtom(static_cast<unsigned short>(7550)));
        auto* f = static_cast<E::DuctFanObject*>(fan.object.data());
        QCOMPARE(f->runningTime()->stored().value(), 250u);
        QCOMPARE(f->converterFrequency()->stored().value(), 5000u);
        QCOMPARE(f->converterAmperage()->stored().value(), 1250u);
        QCOMPARE(f->velocityLevel()->stored().value(), static_cast<unsigned short>(7550));
        QCOMPARE(channel(f, "velocityLevel")->value().toInt(), 7550);
        QVERIFY(!fan->valid());

        Device heater = device("ElectricAirHeater", kDevice + 1, m_manager.get());
        LightTest::deliverState(manager(), kDevice + 1, C::ElectricAirHeater_PowerLevel,
                                Rozodu::createAtom(static_cast<unsigned short>(12000)));
        QCOMPARE(channel(heater.object.data(), "powerLevel")->value().toInt(), 12000);
    }

    // The exchanger aspect is not answered by name, but reached from the heater's or the
    // cooler's own aspect by an ordinary cast: the same freezing-threat unit.
    void exchangerAspect()
    {
        Device heater = device("WaterAirHeater", kDevice, m_manager.get());
        Device cooler = device("WaterAirCooler", kDevice + 1, m_manager.get());
        auto* heating = qobject_cast<Rozodu::JIOVLWaterAirHeater*>(heater.object.data());
        auto* cooling = qobject_cast<Rozodu::JIOVLWaterAirCooler*>(cooler.object.data());
        QVERIFY(heating && cooling);
        Rozodu::JIOVLWaterHeatExchanger* fromHeater = heating;
        Rozodu::JIOVLWaterHeatExchanger* fromCooler = cooling;
        QCOMPARE(static_cast<IStoredChannelProp*>(fromHeater->freezingThreat()),
                 channel(heater.object.data(), "freezingThreat"));
        QCOMPARE(static_cast<IStoredChannelProp*>(fromCooler->freezingThreat()),
                 channel(cooler.object.data(), "freezingThreat"));
        QCOMPARE(static_cast<IStoredChannelProp*>(heating->status()), channel(heater.object.data(), "status"));
    }

    // The exchangers' statuses by key name, each of its own enumeration: a key the enumeration
    // does not know is logged as critical and stored as -1 with the item's validity, and leaves
    // the device's validity as it was.
    void statuses_data()
    {
        QTest::addColumn<bool>("cooler");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::newRow("heater None") << false << "None" << 0;
        QTest::newRow("heater Working") << false << "Working" << 2;
        QTest::newRow("heater Warming") << false << "Warming" << 3;
        QTest::newRow("heater Standby") << false << "Standby" << 4;
        QTest::newRow("heater Cooling") << false << "Cooling" << -1;
        QTest::newRow("cooler Stopped") << true << "Stopped" << 1;
        QTest::newRow("cooler Standby") << true << "Standby" << 3;
        QTest::newRow("cooler Warming") << true << "Warming" << -1;
    }

    void statuses()
    {
        QFETCH(bool, cooler);
        QFETCH(QString, key);
        QFETCH(int, stored);
        Device d = device(cooler ? "WaterAirCooler" : "WaterAirHeater", kDevice, m_manager.get());
        const C::Enum statusClass = cooler ? C::WaterAirCooler_Status : C::WaterAirHeater_Status;
        const C::Enum freezing = cooler ? C::WaterAirCooler_FreezingThreat : C::WaterAirHeater_FreezingThreat;
        for (bool validBefore : {false, true}) {
            if (validBefore)
                LightTest::deliverState(manager(), kDevice, freezing, Rozodu::createAtom(false));
            BelvoTest::MessageCapture cap(false);
            Rozodu::SynDataBase* data = cooler ? statusNamed<Rozodu::WACStatus::Enum>(key)
                                               : statusNamed<Rozodu::WAHStatus::Enum>(key);
            const QString scope = cooler ? QStringLiteral("WACStatus") : QStringLiteral("WAHStatus");
            LightTest::deliverState(manager(), kDevice, statusClass, data);
            IStoredChannelProp* status = channel(d.object.data(), "status");
            QCOMPARE(status->value().toInt(), stored);
            QCOMPARE(status->state(), StoreType::IsValid);
            QCOMPARE(d->valid(), validBefore);
            const QStringList critical = cap.texts(QtCriticalMsg);
            if (stored >= 0) {
                QVERIFY(critical.isEmpty());
                continue;
            }
            QCOMPARE(critical.size(), 1);
            QVERIFY2(critical.first().startsWith(QStringLiteral("unknown key %1 of ").arg(key))
                         && critical.first().contains(scope),
                     qPrintable(critical.first()));
        }
    }

    // The fan's chart: one assistant for the owner, asked twice; a BOOL source of precision 0
    // and no units, no legacy request index, requests as run items of the fan's chart function;
    // `on` true charted as 100, false as 0, an emptied `on` with the reset flag.
    void fanChart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("chart");
        QTest::newRow("inflow") << "InflowDuctFan" << int(C::InflowDuctFan_On) << int(C::InflowDuctFan_Chart);
        QTest::newRow("outflow") << "OutflowDuctFan" << int(C::OutflowDuctFan_On) << int(C::OutflowDuctFan_Chart);
    }

    void fanChart()
    {
        QFETCH(QString, type);
        QFETCH(int, on);
        QFETCH(int, chart);
        Device d = device(type, kDevice, m_manager.get());
        // No assistant yet: the values are taken all the same.
        LightTest::deliverState(manager(), kDevice, C::Enum(on), Rozodu::createAtom(true));
        QObject owner;
        QPointer<E::ChartAssistant> a = assistantOf(d.object.data(), &owner);
        QVERIFY(a);
        QCOMPARE(assistantOf(d.object.data(), &owner), a.data());
        QCOMPARE(a->parent(), &owner);
        QCOMPARE(int(a->chartClass()), chart);
        QCOMPARE(a->commandVariable(), -1);
        E::ChartDSrcReader* source = a->chartDS();
        QVERIFY(source);
        QVERIFY(qobject_cast<E::BoolDS*>(source));
        QVERIFY(a->rawDBDS());
        QCOMPARE(source->dataType(), E::ChartDSrcReader::BOOL);
        QCOMPARE(source->dataPrec(), 0);
        QCOMPARE(source->dataUnits(), QString());

        Points points(source);
        LightTest::deliverState(manager(), kDevice, C::Enum(on), Rozodu::createAtom(false));
        LightTest::deliverState(manager(), kDevice, C::Enum(on), Rozodu::createAtom(true));
        QCOMPARE(source->currentValue().value(), 100.0);
        // A reading of another unit is not charted.
        LightTest::deliverState(manager(), kDevice, C::Enum(chart + 12),
                                Rozodu::createAtom(static_cast<unsigned short>(5000)));
        LightTest::deliverState(manager(), kDevice, C::Enum(on), nullptr);
        // Emptied, as a new start of the session empties it.
        static_cast<E::DuctFanObject*>(d.object.data())->on()->generalReset();
        QCOMPARE(points.got.size(), 4);
        QCOMPARE(points.got[0].value, 0.0);
        QVERIFY(points.got[0].valid && !points.got[0].reset);
        QCOMPARE(points.got[1].value, 100.0);
        QVERIFY(points.got[1].valid && !points.got[1].reset);
        QVERIFY(!points.got[2].valid && !points.got[2].reset);
        QVERIFY(!points.got[3].valid);
        QVERIFY(points.got[3].reset);

        LightTest::useMode(*m_options, LightTest::Mode::Server);
        a->send(Zir::ChartRequest());
        const Command out = command(manager());
        QCOMPARE(out.items, 1);
        QCOMPARE(out.cls, chart);
        QCOMPARE(out.action, QStringLiteral("run"));

        // Another owner's assistant replaces the first; the first dies.
        QObject other;
        E::ChartAssistant* b = assistantOf(d.object.data(), &other);
        QVERIFY(b && b != a.data());
        QVERIFY(!a);
    }

    // Built on a loader thread and moved: units, alerts and chart storage moved with it (they
    // are its children), so a preliminary value reverts on this thread's clock.
    void builtOnLoaderThread_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("property");
        QTest::newRow("fan") << "InflowDuctFan" << int(C::InflowDuctFan_On) << "on";
        QTest::newRow("water heater") << "WaterAirHeater" << int(C::WaterAirHeater_FreezingThreat)
                                      << "freezingThreat";
    }

    void builtOnLoaderThread()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(QString, property);
        auto rec = LightTest::record(type, kDevice);
        QSharedPointer<E::EngineryObject> device = constructOnLoaderThread(*rec, m_manager.get());
        QVERIFY(device);
        QCOMPARE(device->thread(), QThread::currentThread());
        QVERIFY(device->findChildren<E::RozoduAlert*>().size() >= 1);
        for (QObject* child : device->findChildren<QObject*>())
            QCOMPARE(child->thread(), QThread::currentThread());
        IStoredChannelProp* unit = channel(device.data(), property.toLatin1().constData());
        LightTest::deliverState(manager(), kDevice, C::Enum(cls), Rozodu::createAtom(false));
        LightTest::deliverState(manager(), kDevice, C::Enum(cls), Rozodu::createAtom(true), true);
        QCOMPARE(unit->value(), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(unit->value(), QVariant(false), 3000);
        QVERIFY(device->valid());
    }

    // Destroyed while subscribed, with an assistant living on with its owner and the alerts
    // raised: nothing of it stays registered, items for its keys find no reader, and the
    // assistant no longer sends (the sanitizer watches the rest).
    void destroyedWhileSubscribed()
    {
        QObject owner;
        QPointer<E::ChartAssistant> a;
        VentTest::Alerts events;
        for (const Kind& k : kinds()) {
            {
                Device d = device(k.type, kDevice, m_manager.get());
                if (auto* alerting = qobject_cast<E::IAlertObject*>(d.object.data()))
                    alerting->setController(&events);
                if (qobject_cast<E::IChartAssistantMgr*>(d.object.data()))
                    a = assistantOf(d.object.data(), &owner);
                for (const auto& alert : k.alerts)
                    LightTest::deliverState(manager(), kDevice, alert.first, Rozodu::createAtom(true));
            }
            QVERIFY(readClasses(manager(), kDevice).isEmpty());
            for (int cls : k.readers)
                LightTest::deliverState(manager(), kDevice, C::Enum(cls), Rozodu::createAtom(true));
            if (a)
                a->send(Zir::ChartRequest());
            QCOMPARE(manager().synItems().size(), 0);
        }
    }

    // From QML: the fan switched on, the heater's level written in hundredths of a percent, the
    // humidifier reached through its meta-object, though it is no element of the module.
    void qml()
    {
        Device fan = device("InflowDuctFan", kDevice, m_manager.get());
        Device heater = device("ElectricAirHeater", kDevice + 1, m_manager.get());
        Device humidifier = device("DuctHumidifier", kDevice + 2, m_manager.get());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("fan", fan.object.data());
        engine.rootContext()->setContextProperty("heater", heater.object.data());
        engine.rootContext()->setContextProperty("humidifier", humidifier.object.data());
        QObject owner;
        engine.rootContext()->setContextProperty("owner", &owner);
        auto root = VentTest::document(engine, "property bool valid: fan.valid\n"
                                     "property var velocity: fan.velocityLevel.value\n"
                                     "property var chart: fan.assistant(owner)\n"
                                     "function on() { fan.on.value = true }\n"
                                     "function level() { heater.powerLevel.value = 45.5 * 100 }\n"
                                     "function humidify() { humidifier.on.value = true }");
        QVERIFY(root);
        QVERIFY(root->property("chart").value<E::ChartAssistant*>());
        QVERIFY(QMetaObject::invokeMethod(root.get(), "on"));
        QCOMPARE(command(manager()).cls, int(C::InflowDuctFan_On));
        QCOMPARE(command(manager()).value, QJsonValue(true));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "level"));
        QCOMPARE(command(manager()).cls, int(C::ElectricAirHeater_PowerLevel));
        QCOMPARE(command(manager()).value, QJsonValue(4550));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "humidify"));
        QCOMPARE(command(manager()).cls, int(C::DuctHumidifier_On));
        QCOMPARE(manager().synItems().size(), 3);
        QCOMPARE(root->property("valid").toBool(), false);
        LightTest::deliverState(manager(), kDevice, C::InflowDuctFan_On, Rozodu::createAtom(true));
        LightTest::deliverState(manager(), kDevice, C::InflowDuctFan_VelocityLevel,
                                Rozodu::createAtom(static_cast<unsigned short>(7550)));
        QCOMPARE(root->property("valid").toBool(), true);
        QCOMPARE(root->property("velocity").toInt(), 7550);

        // The humidifier's meta-object has its one property and no element is registered for it.
        const QMetaObject* meta = humidifier->metaObject();
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 1);
        QCOMPARE(QByteArray(meta->property(meta->propertyOffset()).name()), QByteArray("on"));
        QQmlComponent element(&engine);
        element.setData("import Orvel 1.0\nDuctHumidifierObject {}\n", QUrl());
        QVERIFY(element.isError());
        QQmlComponent fanElement(&engine);
        fanElement.setData("import Orvel 1.0\nDuctFanObject {}\n", QUrl());
        QVERIFY(fanElement.isError());
    }
};

BELVO_TEST_MAIN(TestAirMovers)
#include "tst_airmovers.moc"
