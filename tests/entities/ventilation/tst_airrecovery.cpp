// The recuperators with their parts and the water pumps on the recording session manager with
// the real variable manager: the parts registered through their recuperator (keyed by its id),
// validity by one unit alone, the alerts through the real alert class, the readings, the pump's
// one command with every refusal and the writes that send nothing, the pump's on/off chart
// through the real chart classes, devices built on a loader thread, destruction while
// subscribed, and both from QML.
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/RecuperatorParts.h"
#include "entities/ventilation/live/WaterPumpObject.h"
#include "history/HistoryQml.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "model/ZirQml.h"
#include "model/chart/ChartRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/PacketQmlTypes.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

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

constexpr int kRecuperator = 61;
constexpr int kPump = 62;

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

E::RecuperatorObject* recuperatorOf(const Device& d)
{
    return qobject_cast<E::RecuperatorObject*>(d.object.data());
}

// The four recuperator kinds: record type, the freezing threat, the part's functions (Unknown
// where the kind has none), the part's class name.
struct Kind
{
    const char* type;
    C::Enum freezing;
    C::Enum on;
    C::Enum level; // recuperation or bypass level
    const char* part;
};
const Kind kKinds[] = {
    {"PlateRecuperator", C::PlateRecuperator_FreezingThreat, C::Unknown, C::Unknown, nullptr},
    {"RotorRecuperator", C::RotorRecuperator_FreezingThreat, C::RotorRecuperator_On,
     C::RotorRecuperator_RecuperationLevel, "Vesk::Orvel::Logic::Entities::RotorRecuperatorObject"},
    {"CoolantRecuperator", C::CoolantRecuperator_FreezingThreat, C::CoolantRecuperator_On,
     C::CoolantRecuperator_RecuperationLevel, "Vesk::Orvel::Logic::Entities::CoolantRecuperatorObject"},
    {"BypassRecuperator", C::BypassRecuperator_FreezingThreat, C::Unknown, C::BypassRecuperator_BypassLevel,
     "Vesk::Orvel::Logic::Entities::BypassRecuperatorObject"},
};

} // namespace

class TestAirRecovery : public QObject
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

    // Each recuperator's part by its type: the aspects the scene labels reach, the part a child
    // of the recuperator answering its cast by name, the recuperator's own casts. After the last
    // release and a new first reference the part reads again under the recuperator's id.
    void recuperatorParts_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s", kKinds[i].type) << i;
    }

    void recuperatorParts()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device d = device(k.type, kRecuperator, m_manager.get());
        E::RecuperatorObject* recuperator = recuperatorOf(d);
        QVERIFY(recuperator);
        for (const char* name : {"Rozodu::JIOVLWaterHeatExchanger", "IAlertObject"})
            QVERIFY2(recuperator->qt_metacast(name), name);
        for (const char* name : {"IChartAssistantMgr", "Rozodu::JIOVLOn", "Rozodu::JIOVLActiveRecuperator"})
            QVERIFY2(!recuperator->qt_metacast(name), name);
        QCOMPARE(channel(recuperator, "freezingThreat")->parent(), recuperator);

        const bool active = k.on != C::Unknown;
        const bool bypass = !active && k.level != C::Unknown;
        Rozodu::JIOVLActiveRecuperator* ar = recuperator->arInterface();
        Rozodu::JIOVLBypassRecuperator* br = recuperator->brInterface();
        QCOMPARE(ar != nullptr, active);
        QCOMPARE(br != nullptr, bypass);

        // The parts among the recuperator's children: exactly the one of its type.
        QObject* part = nullptr;
        for (QObject* child : recuperator->children())
            if (qobject_cast<E::ActiveRecuperatorPart*>(child) || qobject_cast<E::BypassRecuperatorObject*>(child)) {
                QVERIFY(!part);
                part = child;
            }
        QCOMPARE(part != nullptr, k.part != nullptr);
        if (!part) {
            QCOMPARE(readClasses(manager(), kRecuperator), QVector<int>{int(k.freezing)});
            return;
        }
        QCOMPARE(part->metaObject()->className(), k.part);
        QCOMPARE(part->parent(), recuperator);
        QVERIFY(!qobject_cast<E::IEntity*>(part));
        if (active) {
            QCOMPARE(dynamic_cast<QObject*>(ar), part);
            QVERIFY(part->qt_metacast("Rozodu::JIOVLActiveRecuperator"));
            QVERIFY(!part->qt_metacast("Rozodu::JIOVLBypassRecuperator"));
            QCOMPARE(ar->on()->clsId(), int(k.on));
            QCOMPARE(ar->recuperationLevel()->clsId(), int(k.level));
            QCOMPARE(ar->on()->parent(), part);
            QCOMPARE(ar->recuperationLevel()->parent(), part);
            QCOMPARE(channel(part, "on"), ar->on());
            QCOMPARE(channel(part, "recuperationLevel"), ar->recuperationLevel());
        } else {
            QCOMPARE(dynamic_cast<QObject*>(br), part);
            QVERIFY(part->qt_metacast("Rozodu::JIOVLBypassRecuperator"));
            QVERIFY(!part->qt_metacast("Rozodu::JIOVLActiveRecuperator"));
            QCOMPARE(br->bypassLevel()->clsId(), int(k.level));
            QCOMPARE(br->bypassLevel()->parent(), part);
            QCOMPARE(channel(part, "bypassLevel"), br->bypassLevel());
        }

        // A state of the part's function under the recuperator's id reaches the part; after the
        // last release and a new first reference it does again.
        for (int round = 0; round < 2; ++round) {
            LightTest::deliverState(manager(), kRecuperator, k.level,
                                    Rozodu::createAtom(static_cast<unsigned short>(1000 + round)));
            IStoredChannelProp* level = active ? static_cast<IStoredChannelProp*>(ar->recuperationLevel())
                                               : static_cast<IStoredChannelProp*>(br->bypassLevel());
            QCOMPARE(level->value().toInt(), 1000 + round);
            QCOMPARE(recuperator->release(), 0);
            QVERIFY(readClasses(manager(), kRecuperator).isEmpty());
            QCOMPARE(recuperator->addRef(), 1);
        }
        // A release too many is refused and undoes nothing twice; the next first reference
        // registers the part again.
        QCOMPARE(recuperator->release(), 0);
        {
            BelvoTest::MessageCapture cap(false);
            QCOMPARE(recuperator->release(), -1);
            QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
        }
        QCOMPARE(recuperator->addRef(), 1);
        QCOMPARE(readClasses(manager(), kRecuperator).size(), active ? 3 : 2);
    }

    // The rotor's on state reaches its part; the coolant kind's, under the same id, finds no
    // reader and changes nothing.
    void stateReachesItsOwnPartOnly()
    {
        Device d = device("RotorRecuperator", kRecuperator, m_manager.get());
        Rozodu::JIOVLActiveRecuperator* rotor = recuperatorOf(d)->arInterface();
        LightTest::deliverState(manager(), kRecuperator, C::CoolantRecuperator_On, Rozodu::createAtom(true));
        LightTest::deliverState(manager(), kRecuperator, C::BypassRecuperator_BypassLevel,
                                Rozodu::createAtom(static_cast<unsigned short>(500)));
        QVERIFY(rotor->on()->storedValue()->isEmpty());
        LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_On, Rozodu::createAtom(true));
        QCOMPARE(rotor->on()->value(), QVariant(true));
        QVERIFY(!d->valid());
    }

    // Validity follows one unit alone: the freezing threat of a recuperator (its part's channels
    // do not count), the on state of a pump (its running time and overheat do not).
    void validity_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("own");          // the validity unit
        QTest::addColumn<QVector<int>>("others"); // units that do not count
        QTest::newRow("plate") << "PlateRecuperator" << int(C::PlateRecuperator_FreezingThreat) << QVector<int>();
        QTest::newRow("rotor") << "RotorRecuperator" << int(C::RotorRecuperator_FreezingThreat)
                               << QVector<int>{C::RotorRecuperator_On, C::RotorRecuperator_RecuperationLevel};
        QTest::newRow("coolant") << "CoolantRecuperator" << int(C::CoolantRecuperator_FreezingThreat)
                                 << QVector<int>{C::CoolantRecuperator_On, C::CoolantRecuperator_RecuperationLevel};
        QTest::newRow("bypass") << "BypassRecuperator" << int(C::BypassRecuperator_FreezingThreat)
                                << QVector<int>{C::BypassRecuperator_BypassLevel};
        QTest::newRow("heater pump") << "HeaterWaterPump" << int(C::HeaterWaterPump_On)
                                     << QVector<int>{C::HeaterWaterPump_RunningTime, C::HeaterWaterPump_Overheat};
        QTest::newRow("cooler pump") << "CoolerWaterPump" << int(C::CoolerWaterPump_On)
                                     << QVector<int>{C::CoolerWaterPump_RunningTime, C::CoolerWaterPump_Overheat};
    }

    void validity()
    {
        QFETCH(QString, type);
        QFETCH(int, own);
        QFETCH(QVector<int>, others);
        Device d = device(type, kRecuperator, m_manager.get());
        QVERIFY(!d->valid());
        // A value of the right type for each unit: bool for flags, a word for levels, a double
        // word for running times.
        const auto valueFor = [](int cls) -> Rozodu::SynDataBase* {
            switch (cls % 100) {
            case 11:
                if (cls / 100 % 100 == 13 || cls / 100 % 100 == 14)
                    return Rozodu::createAtom(static_cast<unsigned int>(5));
                return Rozodu::createAtom(static_cast<unsigned short>(5));
            default:
                return Rozodu::createAtom(true);
            }
        };
        for (int cls : others)
            LightTest::deliverState(manager(), kRecuperator, C::Enum(cls), valueFor(cls));
        QVERIFY(!d->valid());
        LightTest::deliverState(manager(), kRecuperator, C::Enum(own), Rozodu::createAtom(false));
        QVERIFY(d->valid());
        for (int cls : others)
            LightTest::deliverFlagged(manager(), kRecuperator, C::Enum(cls), valueFor(cls),
                                      int(Rozodu::ActionMode::invalid));
        QVERIFY(d->valid());
        LightTest::deliverFlagged(manager(), kRecuperator, C::Enum(own), Rozodu::createAtom(false),
                                  int(Rozodu::ActionMode::invalid));
        QVERIFY(!d->valid());
    }

    // The alerts through the real alert class: a valid true adds the key message, a valid false
    // deletes it; an invalid value changes nothing, so a raised alert stays raised while the value
    // is invalid; with no right on the device nothing shows.
    void alerts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const Kind& k : kKinds)
            QTest::newRow(k.type) << k.type << int(k.freezing)
                                  << QString::fromLatin1(k.type) + QStringLiteral("_FreezingThreat")
                                  << "barEventsFreezingThreat";
        QTest::newRow("heater pump") << "HeaterWaterPump" << int(C::HeaterWaterPump_Overheat)
                                     << "HeaterWaterPump_Overheat" << "barEventsOverheat";
        QTest::newRow("cooler pump") << "CoolerWaterPump" << int(C::CoolerWaterPump_Overheat)
                                     << "CoolerWaterPump_Overheat" << "barEventsOverheat";
    }

    void alerts()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(QString, key);
        QFETCH(QString, text);
        Device d = device(type, kRecuperator, m_manager.get());
        VentTest::Alerts events;
        auto* alerting = qobject_cast<E::IAlertObject*>(d.object.data());
        QVERIFY(alerting);
        alerting->setController(&events);
        QCOMPARE(d->findChildren<E::RozoduAlert*>().size(), 1);

        const auto deliver = [&](bool value, bool valid) {
            LightTest::deliverFlagged(manager(), kRecuperator, C::Enum(cls), Rozodu::createAtom(value),
                                      valid ? 0 : int(Rozodu::ActionMode::invalid));
        };
        deliver(true, false);
        QCOMPARE(events.added, QStringList());
        deliver(true, true);
        QCOMPARE(events.added, QStringList{key});
        QCOMPARE(events.shown.value(key), text);
        deliver(false, false);
        deliver(true, false);
        QVERIFY(events.deleted.isEmpty());
        QCOMPARE(events.shown.value(key), text);
        QCOMPARE(events.added.size(), 1);
        deliver(false, true);
        QCOMPARE(events.deleted, QStringList{key});
        QVERIFY(events.shown.isEmpty());
        deliver(true, false);
        QVERIFY(events.shown.isEmpty());

        // Without any right on the device nothing is shown.
        Device hidden = device(type, kRecuperator + 10, m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kRecuperator + 10, Auth::AccessRights::None}});
        hidden->invalidateAccessRights(true);
        VentTest::Alerts none;
        qobject_cast<E::IAlertObject*>(hidden.object.data())->setController(&none);
        LightTest::deliverState(manager(), kRecuperator + 10, C::Enum(cls), Rozodu::createAtom(true));
        QVERIFY(none.added.isEmpty());
        manager().releaseAR();
    }

    // Levels are kept as they come, above 10000 too; a running time in whole hours.
    void readings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("property"); // of the part, or of the device
        QTest::addColumn<int>("cls");
        QTest::addColumn<uint>("value");
        QTest::newRow("rotor 4550") << "RotorRecuperator" << "recuperationLevel"
                                    << int(C::RotorRecuperator_RecuperationLevel) << 4550u;
        QTest::newRow("rotor 12000") << "RotorRecuperator" << "recuperationLevel"
                                     << int(C::RotorRecuperator_RecuperationLevel) << 12000u;
        QTest::newRow("coolant 65535") << "CoolantRecuperator" << "recuperationLevel"
                                       << int(C::CoolantRecuperator_RecuperationLevel) << 65535u;
        QTest::newRow("bypass 10500") << "BypassRecuperator" << "bypassLevel"
                                      << int(C::BypassRecuperator_BypassLevel) << 10500u;
        QTest::newRow("pump 250 hours") << "HeaterWaterPump" << "runningTime" << int(C::HeaterWaterPump_RunningTime)
                                        << 250u;
        QTest::newRow("cooler pump 100000 hours") << "CoolerWaterPump" << "runningTime"
                                                  << int(C::CoolerWaterPump_RunningTime) << 100000u;
    }

    void readings()
    {
        QFETCH(QString, type);
        QFETCH(QString, property);
        QFETCH(int, cls);
        QFETCH(uint, value);
        Device d = device(type, kRecuperator, m_manager.get());
        QObject* holder = d.object.data();
        if (E::RecuperatorObject* recuperator = recuperatorOf(d))
            holder = recuperator->arInterface() ? dynamic_cast<QObject*>(recuperator->arInterface())
                                                : dynamic_cast<QObject*>(recuperator->brInterface());
        QVERIFY(holder);
        Rozodu::SynDataBase* data = nullptr;
        if (property == QLatin1String("runningTime"))
            data = Rozodu::createAtom(static_cast<unsigned int>(value));
        else
            data = Rozodu::createAtom(static_cast<unsigned short>(value));
        LightTest::deliverState(manager(), kRecuperator, C::Enum(cls), data);
        QCOMPARE(channel(holder, property.toLatin1().constData())->value().toUInt(), value);
    }

    // The pump's one command: one set item with a bool to the on function of its kind, with the
    // device's path, nothing changed locally; a value of the right shape that does not convert is
    // refused with the gate's warning, never sent as false; a wrong shape is ignored without one.
    void pumpCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls"); // 0: nothing sent
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("warnings");
        const auto add = [](const char* name, const char* type, const QVariant& input, C::Enum cls,
                            const QJsonValue& value, int warnings = 0) {
            QTest::newRow(name) << QString(type) << input << int(cls) << value << warnings;
        };
        add("heater true", "HeaterWaterPump", true, C::HeaterWaterPump_On, true);
        add("heater false", "HeaterWaterPump", false, C::HeaterWaterPump_On, false);
        add("heater 0", "HeaterWaterPump", 0, C::HeaterWaterPump_On, false);
        add("heater 1", "HeaterWaterPump", 1, C::HeaterWaterPump_On, true);
        add("cooler true", "CoolerWaterPump", true, C::CoolerWaterPump_On, true);
        add("cooler text", "CoolerWaterPump", QStringLiteral("false"), C::CoolerWaterPump_On, false);
        add("cooler abc", "CoolerWaterPump", QStringLiteral("abc"), C::Unknown, QJsonValue(), 1);
        add("cooler nothing", "CoolerWaterPump", QVariant(), C::Unknown, QJsonValue());
        add("cooler map", "CoolerWaterPump", QVariantMap{{"on", true}}, C::Unknown, QJsonValue());
    }

    void pumpCommands()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, warnings);
        Device pump = device(type, kPump, m_manager.get());
        QCOMPARE(pump->absAccessRights(), Auth::AccessRights::Editor);
        BelvoTest::MessageCapture cap(false);
        channel(pump.object.data(), "on")->setValue(input);
        const Command out = command(manager());
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains(pump->name()) && warning.contains("does not convert"), qPrintable(warning));
        QCOMPARE(out.items, cls == 0 ? 0 : 1);
        QVERIFY(manager().variableSends.isEmpty());
        if (cls == 0)
            return;
        QCOMPARE(manager().synBundles.size(), 1);
        QCOMPARE(out.cls, int(cls));
        QCOMPARE(out.action, QStringLiteral("set"));
        QVERIFY(out.withPath);
        QCOMPARE(out.value, value);
        QCOMPARE(channel(pump.object.data(), "on")->state(), StoreType::IsEmpty);
    }

    // Only an editor switches a pump: a reviewer's write is refused with the gate's warning.
    // Channels without a setter (every channel of a recuperator and its part, the pump's running
    // time and overheat) send nothing, for an editor too.
    void writesThatSendNothing()
    {
        {
            Device pump = device("HeaterWaterPump", kPump, m_manager.get(), false);
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kPump, Auth::AccessRights::Reviewer}});
            pump->invalidateAccessRights(true);
            BelvoTest::MessageCapture cap(false);
            channel(pump.object.data(), "on")->setValue(true);
            QCOMPARE(manager().synItems().size(), 0);
            QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
            QVERIFY2(cap.texts(QtWarningMsg).value(0).contains("editor"), qPrintable(cap.texts().join('\n')));
            manager().releaseAR();
        }
        Device pump = device("CoolerWaterPump", kPump + 1, m_manager.get());
        channel(pump.object.data(), "runningTime")->setValue(250);
        channel(pump.object.data(), "overheat")->setValue(true);
        for (const Kind& k : kKinds) {
            Device d = device(k.type, kRecuperator, m_manager.get());
            E::RecuperatorObject* recuperator = recuperatorOf(d);
            channel(recuperator, "freezingThreat")->setValue(true);
            if (Rozodu::JIOVLActiveRecuperator* ar = recuperator->arInterface()) {
                ar->on()->setValue(true);
                ar->recuperationLevel()->setValue(5000);
                QVERIFY(ar->on()->storedValue()->isEmpty());
            }
            if (Rozodu::JIOVLBypassRecuperator* br = recuperator->brInterface())
                br->bypassLevel()->setValue(5000);
            QVERIFY(channel(recuperator, "freezingThreat")->storedValue()->isEmpty());
        }
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());
    }

    // The pump's on/off chart of each kind: one assistant for the owner, asked twice, of a bool
    // source without decimals or units; on true places 100, false 0, an emptied on the reset flag;
    // requests as run items of the chart function.
    void pumpCharts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("chart");
        QTest::newRow("heater") << "HeaterWaterPump" << int(C::HeaterWaterPump_On) << int(C::HeaterWaterPump_Chart);
        QTest::newRow("cooler") << "CoolerWaterPump" << int(C::CoolerWaterPump_On) << int(C::CoolerWaterPump_Chart);
    }

    void pumpCharts()
    {
        QFETCH(QString, type);
        QFETCH(int, on);
        QFETCH(int, chart);
        Device pump = device(type, kPump, m_manager.get());
        QCOMPARE(static_cast<E::WaterPumpObject*>(pump.object.data())->subtype(), type == "HeaterWaterPump" ? 0 : 1);
        for (const char* name : {"IAlertObject", "Rozodu::JIOVLOn", "Rozodu::JIOVLEngine", "IChartAssistantMgr"})
            QVERIFY2(pump->qt_metacast(name), name);
        auto* charted = qobject_cast<E::IChartAssistantMgr*>(pump.object.data());
        QVERIFY(charted);
        // Nothing is fed while no assistant is kept.
        LightTest::deliverState(manager(), kPump, C::Enum(on), Rozodu::createAtom(false));
        QObject owner;
        E::ChartAssistant* a = charted->assistant(&owner);
        QVERIFY(a);
        QCOMPARE(charted->assistant(&owner), a);
        QCOMPARE(a->parent(), &owner);
        QCOMPARE(a->chartClass(), C::Enum(chart));
        QCOMPARE(a->commandVariable(), -1);
        QCOMPARE(a->chartDS()->dataType(), E::ChartDSrcReader::BOOL);
        QCOMPARE(a->chartDS()->dataPrec(), 0);
        QCOMPARE(a->chartDS()->dataUnits(), QString());

        struct Point
        {
            double value;
            bool valid;
            bool reset;
        };
        QVector<Point> points;
        const auto connection = QObject::connect(
            a->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateCurrent,
            [&points](const QPair<qreal, bool>& v, const QDateTime&, bool reset) {
                points.append({v.first, v.second, reset});
            });
        LightTest::deliverState(manager(), kPump, C::Enum(on), Rozodu::createAtom(true));
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].value, 100.0);
        QVERIFY(points[0].valid);
        QVERIFY(!points[0].reset);
        LightTest::deliverState(manager(), kPump, C::Enum(on), Rozodu::createAtom(false));
        QCOMPARE(points.size(), 2);
        QCOMPARE(points[1].value, 0.0);
        qobject_cast<Rozodu::JIOVLOn*>(pump.object.data())->on()->generalReset();
        QCOMPARE(points.size(), 3);
        QVERIFY(points[2].reset);
        QObject::disconnect(connection);

        a->send(Zir::ChartRequest());
        const Command out = command(manager());
        QCOMPARE(out.items, 1);
        QCOMPARE(out.cls, chart);
        QCOMPARE(out.action, QStringLiteral("run"));
    }

    // Built on a loader thread and moved: units, part (with its units), alerts and storage moved
    // with it, so a preliminary value on the part's unit reverts on this thread's clock.
    void builtOnLoaderThread()
    {
        for (const char* type : {"RotorRecuperator", "HeaterWaterPump"}) {
            auto rec = LightTest::record(type, kRecuperator);
            QSharedPointer<E::EngineryObject> object = constructOnLoaderThread(*rec, m_manager.get());
            QVERIFY(object);
            QCOMPARE(object->thread(), QThread::currentThread());
            const QList<QObject*> all = object->findChildren<QObject*>();
            QVERIFY(all.size() >= 4);
            for (QObject* child : all)
                QCOMPARE(child->thread(), QThread::currentThread());
        }
        auto rec = LightTest::record("RotorRecuperator", kRecuperator + 1);
        QSharedPointer<E::EngineryObject> object = constructOnLoaderThread(*rec, m_manager.get());
        Rozodu::JIOVLActiveRecuperator* rotor = qobject_cast<E::RecuperatorObject*>(object.data())->arInterface();
        QCOMPARE(dynamic_cast<QObject*>(rotor)->thread(), QThread::currentThread());
        LightTest::deliverState(manager(), kRecuperator + 1, C::RotorRecuperator_On, Rozodu::createAtom(false));
        LightTest::deliverState(manager(), kRecuperator + 1, C::RotorRecuperator_On, Rozodu::createAtom(true), true);
        QCOMPARE(rotor->on()->value(), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(rotor->on()->value(), QVariant(false), 3000);
    }

    // Destroyed while subscribed (once or several times over): nothing of it stays registered,
    // the part's readers included, and items for its keys find no reader (the sanitizer watches
    // the rest). A pump with an assistant living on with its owner likewise.
    void destroyedWhileSubscribed()
    {
        for (int references = 1; references <= 3; ++references) {
            QPointer<QObject> part;
            QPointer<QObject> level;
            {
                Device d = device("RotorRecuperator", kRecuperator, m_manager.get());
                for (int i = 1; i < references; ++i)
                    d->addRef();
                QCOMPARE(readClasses(manager(), kRecuperator).size(), 3);
                part = dynamic_cast<QObject*>(recuperatorOf(d)->arInterface());
                level = recuperatorOf(d)->arInterface()->recuperationLevel();
            }
            // The part and its units went with the recuperator.
            QVERIFY(!part && !level);
            QVERIFY(readClasses(manager(), kRecuperator).isEmpty());
            LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_On, Rozodu::createAtom(true));
            LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_RecuperationLevel,
                                    Rozodu::createAtom(static_cast<unsigned short>(4550)));
            LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_FreezingThreat,
                                    Rozodu::createAtom(true));
        }
        QObject owner;
        QPointer<E::ChartAssistant> a;
        {
            Device pump = device("CoolerWaterPump", kPump, m_manager.get());
            a = qobject_cast<E::IChartAssistantMgr*>(pump.object.data())->assistant(&owner);
        }
        QVERIFY(readClasses(manager(), kPump).isEmpty());
        LightTest::deliverState(manager(), kPump, C::CoolerWaterPump_On, Rozodu::createAtom(true));
        if (a)
            a->send(Zir::ChartRequest());
        QCOMPARE(manager().synItems().size(), 0);
    }

    // From QML: a recuperator's freezing threat and its part's channels read, a write sends
    // nothing; a pump switched on, its chart for a page asked twice.
    void qml()
    {
        auto rec = LightTest::record("RotorRecuperator", kRecuperator);
        QSharedPointer<E::EngineryObject> recuperator = constructOnLoaderThread(*rec, m_manager.get());
        auto pumpRec = LightTest::record("HeaterWaterPump", kPump);
        QSharedPointer<E::EngineryObject> pump = constructOnLoaderThread(*pumpRec, m_manager.get());
        recuperator->invalidateAccessRights(false);
        pump->invalidateAccessRights(false);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("recuperator", recuperator.data());
        engine.rootContext()->setContextProperty(
            "rotor", dynamic_cast<QObject*>(qobject_cast<E::RecuperatorObject*>(recuperator.data())->arInterface()));
        engine.rootContext()->setContextProperty("pump", pump.data());
        auto root = VentTest::document(engine, "property bool valid: recuperator.valid\n"
                                     "property var threat: recuperator.freezingThreat.value\n"
                                     "property var level: rotor.recuperationLevel.value\n"
                                     "property bool pumpValid: pump.valid\n"
                                     "function thaw() { recuperator.freezingThreat.value = false }\n"
                                     "function start() { pump.on.value = true }\n"
                                     "property QtObject page: QtObject {}\n"
                                     "function chart() { return pump.assistant(page) }");
        QVERIFY(root);
        QCOMPARE(root->property("valid").toBool(), false);
        LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_FreezingThreat, Rozodu::createAtom(true));
        LightTest::deliverState(manager(), kRecuperator, C::RotorRecuperator_RecuperationLevel,
                                Rozodu::createAtom(static_cast<unsigned short>(4550)));
        QCOMPARE(root->property("valid").toBool(), true);
        QCOMPARE(root->property("threat").toBool(), true);
        QCOMPARE(root->property("level").toInt(), 4550);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "thaw"));
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "start"));
        QCOMPARE(manager().synItems().size(), 1);
        QCOMPARE(command(manager()).cls, int(C::HeaterWaterPump_On));
        QCOMPARE(command(manager()).value, QJsonValue(true));
        LightTest::deliverState(manager(), kPump, C::HeaterWaterPump_On, Rozodu::createAtom(true));
        QCOMPARE(root->property("pumpValid").toBool(), true);
        QVariant first;
        QVariant second;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "chart", Q_RETURN_ARG(QVariant, first)));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "chart", Q_RETURN_ARG(QVariant, second)));
        auto* assistant = qvariant_cast<E::ChartAssistant*>(first);
        QVERIFY(assistant);
        QCOMPARE(qvariant_cast<E::ChartAssistant*>(second), assistant);
        QCOMPARE(assistant->parent(), root->property("page").value<QObject*>());
        QCOMPARE(assistant->chartClass(), C::HeaterWaterPump_Chart);
    }
};

BELVO_TEST_MAIN(TestAirRecovery)
#include "tst_airrecovery.moc"
