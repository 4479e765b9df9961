// The air valves and water valves on the recording session manager with the real variable
// manager: the family's scheme over them, their commands with every refusal (shape, conversion,
// enumerator, right), the motion channel that shows the reported motion while it is written with
// commands, validity by motion or position, the position charts through the real chart classes,
// a valve built on a loader thread, one destroyed while subscribed, and the air valve from QML.
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/HistoryQml.h"
#include "history/chart/ChartDSrcReader.h"
#include "model/chart/ChartRequest.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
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
using State = Rozodu::MotionFlapState;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

constexpr int kValve = 43;

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

Rozodu::SynDataBase* motionOf(State::Enum state)
{
    return new Rozodu::EnumData<State::Enum>(state, QString());
}

Rozodu::SynDataBase* positionOf(int position)
{
    return Rozodu::createAtom(static_cast<unsigned short>(position));
}

// The four valve kinds: record type, functions, side.
struct Kind
{
    const char* type;
    bool air;
    C::Enum motion; // Unknown for a water valve
    C::Enum position;
    C::Enum chart;
    int side;
};
const Kind kKinds[] = {
    {"InflowAirValve", true, C::InflowAirValve_Motion, C::InflowAirValve_PositionLevel, C::InflowAirValve_Chart, 0},
    {"OutflowAirValve", true, C::OutflowAirValve_Motion, C::OutflowAirValve_PositionLevel, C::OutflowAirValve_Chart,
     1},
    {"HeaterWaterValve", false, C::Unknown, C::HeaterWaterValve_PositionLevel, C::HeaterWaterValve_Chart, 0},
    {"CoolerWaterValve", false, C::Unknown, C::CoolerWaterValve_PositionLevel, C::CoolerWaterValve_Chart, 1},
};

int sideOf(QObject* valve, bool air)
{
    return air ? static_cast<E::AirValveObject*>(valve)->direction()
               : static_cast<E::WaterValveObject*>(valve)->subtype();
}

} // namespace

class TestAirValves : public QObject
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

    // The scheme in every mode: motion, position and chart readers (water: position and chart)
    // from birth, none again on a second reference, all taken back by the last release, no
    // legacy variable; the side; the casts by interface name. A record of another type, even
    // the other valve class's, keeps every function at class 0 and registers nothing.
    void scheme_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("recordType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<int>>("readers");
        for (int i = 0; i < 4; ++i) {
            const Kind& k = kKinds[i];
            QVector<int> readers{int(k.position), int(k.chart)};
            if (k.air)
                readers.prepend(int(k.motion));
            for (LightTest::Mode mode : {LightTest::Mode::Server, LightTest::Mode::Demo, LightTest::Mode::BrokerItems})
                QTest::addRow("%s %d", k.type, int(mode)) << i << QString(k.type) << int(mode) << readers;
            QTest::addRow("%s of a fan record", k.type)
                << i << QStringLiteral("Fan") << int(LightTest::Mode::DemoItems) << QVector<int>();
        }
        QTest::newRow("air valve of a water valve record")
            << 0 << QStringLiteral("HeaterWaterValve") << int(LightTest::Mode::Server) << QVector<int>();
        QTest::newRow("water valve of an air valve record")
            << 2 << QStringLiteral("OutflowAirValve") << int(LightTest::Mode::Server) << QVector<int>();
    }

    void scheme()
    {
        QFETCH(int, kind);
        QFETCH(QString, recordType);
        QFETCH(int, mode);
        QFETCH(QVector<int>, readers);
        const Kind& k = kKinds[kind];
        LightTest::useMode(*m_options, LightTest::Mode(mode));
        auto rec = LightTest::record(recordType, kValve);
        QSharedPointer<E::EngineryObject> valve;
        if (k.air)
            valve.reset(new E::AirValveObject(&rec->enginery, rec->providers, m_manager.get()));
        else
            valve.reset(new E::WaterValveObject(&rec->enginery, rec->providers, m_manager.get()));
        QVERIFY(!valve->valid());
        const QString fault = schemeFault(*valve, manager(), readers);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const bool served = recordType == QLatin1String(k.type);
        QCOMPARE(sideOf(valve.data(), k.air), served ? k.side : -1);
        if (served) {
            QSharedPointer<E::EngineryObject> built = VentTest::construct(*rec, m_manager.get());
            QVERIFY(built);
            QCOMPARE(built->metaObject(), valve->metaObject());
        }
        QVERIFY(valve->qt_metacast("Rozodu::JIOVLValve"));
        QVERIFY(valve->qt_metacast("IChartAssistantMgr"));
        QCOMPARE(valve->qt_metacast("Rozodu::JIOVLFlap") != nullptr, k.air);
        QVERIFY(!valve->qt_metacast("IAlertObject"));
        QCOMPARE(channel(valve.data(), "positionLevel")->parent(), valve.data());
        QCOMPARE(channel(valve.data(), "motion") != nullptr, k.air);
        QCOMPARE(manager().synItems().size(), 0);
        QVERIFY(manager().variableSends.isEmpty());
    }

    // The commands: one set item with the valve's path, or nothing. Motion takes a command
    // (its number or key name) and sends it by name; a number or text naming no command is
    // refused with a warning, never sent as "Open". A position is rounded and held to 0..65535,
    // never cut to its low bits, and otherwise sent as written; a text that is no number is
    // refused, never sent as 0. A wrong shape is ignored without a word.
    void commands_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls"); // 0: nothing sent
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("warnings");
        const auto add = [](const char* name, int kind, const char* property, const QVariant& input, C::Enum cls,
                            const QJsonValue& value, int warnings = 0) {
            QTest::newRow(name) << kind << QString(property) << input << int(cls) << value << warnings;
        };
        const C::Enum none = C::Unknown;
        add("motion 1", 1, "motion", 1, C::OutflowAirValve_Motion, "Close");
        add("motion 0", 1, "motion", 0, C::OutflowAirValve_Motion, "Open");
        add("motion inflow 1", 0, "motion", 1, C::InflowAirValve_Motion, "Close");
        add("motion by name", 1, "motion", QStringLiteral("Close"), C::OutflowAirValve_Motion, "Close");
        add("motion command", 1, "motion", QVariant::fromValue(Rozodu::MotionFlapCommand::Open),
            C::OutflowAirValve_Motion, "Open");
        add("motion 1.0", 1, "motion", 1.0, C::OutflowAirValve_Motion, "Close");
        add("motion 2", 1, "motion", 2, none, QJsonValue(), 1);
        add("motion -1", 1, "motion", -1, none, QJsonValue(), 1);
        add("motion 0.5", 1, "motion", 0.5, none, QJsonValue(), 1);
        add("motion ten", 1, "motion", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("motion state name", 1, "motion", QStringLiteral("Closing"), none, QJsonValue(), 1);
        add("motion nothing", 1, "motion", QVariant(), none, QJsonValue());
        add("motion map", 1, "motion", QVariantMap{{"motion", 1}}, none, QJsonValue());
        add("heater 2500", 2, "positionLevel", 2500, C::HeaterWaterValve_PositionLevel, 2500);
        add("heater 40000", 2, "positionLevel", 40000, C::HeaterWaterValve_PositionLevel, 40000);
        add("heater 12000", 2, "positionLevel", 12000, C::HeaterWaterValve_PositionLevel, 12000);
        add("heater 70000", 2, "positionLevel", 70000, C::HeaterWaterValve_PositionLevel, 65535);
        add("heater -5", 2, "positionLevel", -5, C::HeaterWaterValve_PositionLevel, 0);
        add("heater 2500.4", 2, "positionLevel", 2500.4, C::HeaterWaterValve_PositionLevel, 2500);
        add("heater 2500.5", 2, "positionLevel", 2500.5, C::HeaterWaterValve_PositionLevel, 2501);
        add("heater text", 2, "positionLevel", QStringLiteral("2500"), C::HeaterWaterValve_PositionLevel, 2500);
        add("heater ten", 2, "positionLevel", QStringLiteral("ten"), none, QJsonValue(), 1);
        add("heater infinite", 2, "positionLevel", qInf(), none, QJsonValue(), 1);
        add("heater nothing", 2, "positionLevel", QVariant(), none, QJsonValue());
        add("heater list", 2, "positionLevel", QVariantList{1, 2}, none, QJsonValue());
        add("cooler 10000", 3, "positionLevel", 10000, C::CoolerWaterValve_PositionLevel, 10000);
        add("air position 12000", 0, "positionLevel", 12000, C::InflowAirValve_PositionLevel, 12000);
        add("air position 70000", 1, "positionLevel", 70000, C::OutflowAirValve_PositionLevel, 65535);
        add("air position ten", 1, "positionLevel", QStringLiteral("ten"), none, QJsonValue(), 1);
    }

    void commands()
    {
        QFETCH(int, kind);
        QFETCH(QString, property);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, warnings);
        Device valve = device(kKinds[kind].type, kValve, m_manager.get());
        QCOMPARE(valve->absAccessRights(), Auth::AccessRights::Editor);
        BelvoTest::MessageCapture cap(false);
        channel(valve.object.data(), property.toLatin1().constData())->setValue(input);
        const Command out = command(manager());
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        for (const QString& warning : cap.texts(QtWarningMsg))
            QVERIFY2(warning.contains(valve->name()) && warning.contains("does not convert"), qPrintable(warning));
        QCOMPARE(out.items, cls == 0 ? 0 : 1);
        QVERIFY(manager().variableSends.isEmpty());
        if (cls == 0)
            return;
        QCOMPARE(manager().synBundles.size(), 1);
        QCOMPARE(out.cls, cls);
        QCOMPARE(out.action, QStringLiteral("set"));
        QVERIFY(out.withPath);
        QCOMPARE(out.value, value);
        // The channel shows what the valve reports, not what was written.
        QCOMPARE(channel(valve.object.data(), property.toLatin1().constData())->state(), StoreType::IsEmpty);
    }

    // Only an editor commands: a reviewer's writes are refused with the gate's warning.
    void reviewerIsRefused()
    {
        for (const char* type : {"OutflowAirValve", "HeaterWaterValve"}) {
            manager().clear();
            Device valve = device(type, kValve, m_manager.get(), false);
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kValve, Auth::AccessRights::Reviewer}});
            valve->invalidateAccessRights(true);
            QCOMPARE(valve->absAccessRights(), Auth::AccessRights::Reviewer);
            BelvoTest::MessageCapture cap(false);
            if (IStoredChannelProp* motion = channel(valve.object.data(), "motion"))
                motion->setValue(1);
            channel(valve.object.data(), "positionLevel")->setValue(2500);
            QCOMPARE(manager().synItems().size(), 0);
            QCOMPARE(cap.texts(QtWarningMsg).size(), qstrcmp(type, "OutflowAirValve") == 0 ? 2 : 1);
            for (const QString& warning : cap.texts(QtWarningMsg))
                QVERIFY2(warning.contains("editor") && warning.contains(valve->name()), qPrintable(warning));
            manager().releaseAR();
        }
    }

    // The motion channel holds what the flap reports: a Close written while it is stopped leaves
    // Stopped shown through the command's acknowledgement until the flap reports Closing, then
    // Stopped again with its new position.
    void motionShowsTheReport()
    {
        Device valve = device("OutflowAirValve", kValve, m_manager.get());
        IStoredChannelProp* motion = channel(valve.object.data(), "motion");
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_Motion, motionOf(State::Stopped));
        QCOMPARE(motion->value().toInt(), int(State::Stopped));
        motion->setValue(int(Rozodu::MotionFlapCommand::Close));
        QCOMPARE(command(manager()).value, QJsonValue("Close"));
        const QUuid key = manager().synItems().last()->get_key()->value();
        {
            Rozodu::AckItem ack(&key, 0LL);
            auto* address = new Rozodu::Address;
            address->setId(kValve);
            address->setCls(int(C::OutflowAirValve_Motion));
            ack.set_address(address);
            QMutexLocker lock(&manager().mutex());
            manager().variableManager().processItem(&ack);
        }
        QCOMPARE(motion->value().toInt(), int(State::Stopped));
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_Motion, motionOf(State::Closing));
        QCOMPARE(motion->value().toInt(), int(State::Closing));
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_Motion, motionOf(State::Stopped));
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_PositionLevel, positionOf(10000));
        QCOMPARE(motion->value().toInt(), int(State::Stopped));
        QCOMPARE(channel(valve.object.data(), "positionLevel")->value().toInt(), 10000);
        QCOMPARE(manager().synItems().size(), 1);
    }

    // An air valve follows its motion alone, a water valve its position.
    void validity()
    {
        Device air = device("InflowAirValve", kValve, m_manager.get());
        LightTest::deliverState(manager(), kValve, C::InflowAirValve_PositionLevel, positionOf(5000));
        QVERIFY(!air->valid());
        LightTest::deliverState(manager(), kValve, C::InflowAirValve_Motion, motionOf(State::Opening));
        QVERIFY(air->valid());
        LightTest::deliverFlagged(manager(), kValve, C::InflowAirValve_PositionLevel, positionOf(5000),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(air->valid());
        LightTest::deliverFlagged(manager(), kValve, C::InflowAirValve_Motion, motionOf(State::Opening),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(!air->valid());
        LightTest::deliverState(manager(), kValve, C::InflowAirValve_PositionLevel, positionOf(5000));
        QVERIFY(!air->valid());

        Device water = device("CoolerWaterValve", kValve + 1, m_manager.get());
        LightTest::deliverState(manager(), kValve + 1, C::CoolerWaterValve_PositionLevel, positionOf(0));
        QVERIFY(water->valid());
        LightTest::deliverState(manager(), kValve + 1, C::CoolerWaterValve_PositionLevel, nullptr);
        QVERIFY(!water->valid());
    }

    // The position chart of each kind: one assistant for the owner, asked twice, in percent
    // without decimals; a stored position of 4550 charted as 45.5, an emptied one with the reset
    // flag; requests as run items of the chart function. The air valve's motion is not charted.
    void charts_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s", kKinds[i].type) << i;
    }

    void charts()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device valve = device(k.type, kValve, m_manager.get());
        auto* charted = qobject_cast<E::IChartAssistantMgr*>(valve.object.data());
        QVERIFY(charted);
        QObject owner;
        E::ChartAssistant* a = charted->assistant(&owner);
        QVERIFY(a);
        QCOMPARE(charted->assistant(&owner), a);
        QCOMPARE(a->chartClass(), k.chart);
        QCOMPARE(a->commandVariable(), -1);
        QCOMPARE(a->chartDS()->dataType(), E::ChartDSrcReader::PERCENT);
        QCOMPARE(a->chartDS()->dataPrec(), 0);
        QCOMPARE(a->chartDS()->dataUnits(), QStringLiteral("%"));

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
        LightTest::deliverState(manager(), kValve, k.position, positionOf(4550));
        if (k.air)
            LightTest::deliverState(manager(), kValve, k.motion, motionOf(State::Closing));
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].value, 4550.0);
        QVERIFY(points[0].valid);
        QVERIFY(!points[0].reset);
        QCOMPARE(a->chartDS()->currentValue().value(), 45.5);
        qobject_cast<Rozodu::JIOVLValve*>(valve.object.data())->positionLevel()->generalReset();
        QCOMPARE(points.size(), 2);
        QVERIFY(points[1].reset);
        QObject::disconnect(connection);

        a->send(Zir::ChartRequest());
        const Command out = command(manager());
        QCOMPARE(out.items, 1);
        QCOMPARE(out.cls, int(k.chart));
        QCOMPARE(out.action, QStringLiteral("run"));
    }

    // Built on a loader thread and moved: its units and chart storage moved with it, so a
    // preliminary motion reverts on this thread's clock.
    void builtOnLoaderThread()
    {
        auto rec = LightTest::record("InflowAirValve", kValve);
        QSharedPointer<E::EngineryObject> valve = constructOnLoaderThread(*rec, m_manager.get());
        QVERIFY(valve);
        QCOMPARE(valve->thread(), QThread::currentThread());
        QVERIFY(valve->children().size() >= 3);
        for (QObject* child : valve->children())
            QCOMPARE(child->thread(), QThread::currentThread());
        IStoredChannelProp* motion = channel(valve.data(), "motion");
        LightTest::deliverState(manager(), kValve, C::InflowAirValve_Motion, motionOf(State::Stopped));
        LightTest::deliverState(manager(), kValve, C::InflowAirValve_Motion, motionOf(State::Opening), true);
        QCOMPARE(motion->value().toInt(), int(State::Opening));
        QTRY_COMPARE_WITH_TIMEOUT(motion->value().toInt(), int(State::Stopped), 3000);
        QVERIFY(valve->valid());
    }

    // Destroyed while subscribed, with an assistant living on with its owner: nothing of it stays
    // registered, and items for its keys find no reader (the sanitizer watches the rest).
    void destroyedWhileSubscribed()
    {
        QObject owner;
        QPointer<E::ChartAssistant> a;
        {
            Device valve = device("OutflowAirValve", kValve, m_manager.get());
            a = qobject_cast<E::IChartAssistantMgr*>(valve.object.data())->assistant(&owner);
            QCOMPARE(valve->refCount(), 1);
        }
        QVERIFY(readClasses(manager(), kValve).isEmpty());
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_Motion, motionOf(State::Closing));
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_PositionLevel, positionOf(100));
        if (a)
            a->send(Zir::ChartRequest());
        QCOMPARE(manager().synItems().size(), 0);
    }

    // From QML: the command enumeration by name, a position written as a number.
    void qml()
    {
        auto rec = LightTest::record("OutflowAirValve", kValve);
        QSharedPointer<E::EngineryObject> valve = constructOnLoaderThread(*rec, m_manager.get());
        valve->invalidateAccessRights(false);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("valve", valve.data());
        auto root = VentTest::document(engine, "property bool valid: valve.valid\n"
                                     "property int motion: valve.motion.value === undefined ? -1 : valve.motion.value\n"
                                     "function close() { valve.motion.value = MotionFlapCommand.Close }\n"
                                     "function open() { valve.motion.value = MotionFlapCommand.Open }\n"
                                     "function half() { valve.positionLevel.value = 50.4 * 100 }\n"
                                     "property QtObject page: QtObject {}\n"
                                     "function chart() { return valve.assistant(page) }");
        QVERIFY(root);
        QCOMPARE(root->property("valid").toBool(), false);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "close"));
        QCOMPARE(command(manager()).cls, int(C::OutflowAirValve_Motion));
        QCOMPARE(command(manager()).value, QJsonValue("Close"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "open"));
        QCOMPARE(command(manager()).value, QJsonValue("Open"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "half"));
        QCOMPARE(command(manager()).cls, int(C::OutflowAirValve_PositionLevel));
        QCOMPARE(command(manager()).value, QJsonValue(5040));
        QCOMPARE(manager().synItems().size(), 3);
        LightTest::deliverState(manager(), kValve, C::OutflowAirValve_Motion, motionOf(State::Closing));
        QCOMPARE(root->property("valid").toBool(), true);
        QCOMPARE(root->property("motion").toInt(), int(State::Closing));
        // The chart of a page, asked twice from QML: one assistant, owned by the page.
        QVariant first;
        QVariant second;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "chart", Q_RETURN_ARG(QVariant, first)));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "chart", Q_RETURN_ARG(QVariant, second)));
        auto* assistant = qvariant_cast<E::ChartAssistant*>(first);
        QVERIFY(assistant);
        QCOMPARE(qvariant_cast<E::ChartAssistant*>(second), assistant);
        QCOMPARE(assistant->parent(), root->property("page").value<QObject*>());
        QCOMPARE(assistant->chartClass(), C::OutflowAirValve_Chart);
    }
};

BELVO_TEST_MAIN(TestAirValves)
#include "tst_airvalves.moc"
