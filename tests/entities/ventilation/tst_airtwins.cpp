// The air handling unit and air subsystem twins of demo mode: on the recording session manager
// with the real variable manager (what each twin is built with, what it registers and when, what
// a new session is told, what every command answers and when), through the real simulated
// registry (the unit's members and their owner), and through the in-process gateway on the
// built-in demo project (a command after the move to the gateway's thread, an unload while
// answers wait, items the twins cannot read).
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/ventilation/VentilationEntities.h"
#include "entities/ventilation/simulated/AirCouple.h"
#include "entities/ventilation/simulated/ElectricAirHeaterCouple.h"
#include "entities/ventilation/simulated/VentilationUnitCouple.h"
#include "model/Duvovodaz.h"
#include "sync/gateway/GatewayPeer.h"
#include "sync/gateway/ISimulatedRegistry.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/DemoResources.h"
#include "sync/variables/VariableManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using AirTwin::Bench;
using AirTwin::Command;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

constexpr int kUnit = 41;

// The unit's ten functions by a short name, in declaration order.
const AirTwin::Table& unitTable()
{
    static const AirTwin::Table table{
        {"On", ClassId::VentilationUnit_On, AirTwin::boolValue()},
        {"Target", ClassId::VentilationUnit_TargetTemperature, AirTwin::numberValue<unsigned short>()},
        {"Mode", ClassId::VentilationUnit_OperationMode, AirTwin::enumValue<Rozodu::OperationMode::Enum>()},
        {"Thermal", ClassId::VentilationUnit_ThermalMode, AirTwin::enumValue<Rozodu::ThermalMode::Enum>()},
        {"Speed", ClassId::VentilationUnit_FanSpeed, AirTwin::enumValue<Rozodu::FanSpeed::Enum>()},
        {"Failure", ClassId::VentilationUnit_Failure, AirTwin::boolValue()},
        {"Status", ClassId::VentilationUnit_Status, AirTwin::enumValue<Rozodu::RunStatus::Enum>()},
        {"Scheduled", ClassId::VentilationUnit_Scheduled, AirTwin::boolValue()},
        {"Remote", ClassId::VentilationUnit_Remote, AirTwin::boolValue()},
        {"Voltage", ClassId::VentilationUnit_NoInputVoltage, AirTwin::boolValue()},
    };
    return table;
}

// A function's short name by its class id; the number for another class.
QString functionName(int cls)
{
    for (const AirTwin::Function& f : unitTable())
        if (f.cls == cls)
            return f.name;
    return QString::number(cls);
}

// The unit's twin over the bench's record, with no members and the empty providers list the
// link pass gives it; built while the demo speaks items, or legacy variables when not.
AirTwin::Factory unitCouple(bool items)
{
    return [items](Bench& bench) -> EngineryCouple* {
        bench.options.setUseJSONPacketsInDemo(items);
        DuvovodazShell::Members members;
        return new VentilationUnitCouple(&bench.rec->enginery, members, bench.rec->providers, &bench.manager);
    };
}

struct UnitBench : Bench
{
    explicit UnitBench(bool onLoader = false, bool items = true)
        : Bench("VentilationUnit", unitTable(), unitCouple(items), onLoader, kUnit)
    {
    }
    VentilationUnitCouple* unit() const { return qobject_cast<VentilationUnitCouple*>(twin.get()); }
};

// The accessors of the unit's interfaces in declaration order, as one text.
QString values(const VentilationUnitCouple* u)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{flag(u->on()),
                       QString::number(u->targetTemperature()),
                       enumToStr(u->operationMode()),
                       enumToStr(u->thermalMode()),
                       enumToStr(u->fanSpeed()),
                       flag(u->failure()),
                       enumToStr(u->status()),
                       flag(u->scheduled()),
                       flag(u->remote()),
                       flag(u->noInputVoltage())}
        .join(QLatin1Char(' '));
}

const QString kStart = QStringLiteral("false 28315 Auto None Low false None false false false");

// The start values as a new session is told them and a get answers them, in declaration order.
QStringList startTexts()
{
    return {"On=false",      "Target=28315", "Mode=Auto",       "Thermal=None", "Speed=Low",
            "Failure=false", "Status=None",  "Scheduled=false", "Remote=false", "Voltage=false"};
}

// The family's simulated classes and nothing else.
struct TwinFactory
{
    TwinFactory()
    {
        EntityFactory live(FactorySide::Live);
        registerVentilationEntities(live, simulated);
    }
    EntityFactory simulated{FactorySide::Simulated};
};

QByteArray itemJson(const QString& action, int id, int cls, const QJsonValue& value, const QUuid& key)
{
    QJsonObject item{{"action", action},
                     {"key", key.toString()},
                     {"address", QJsonObject{{"id", id}, {"class", cls}}}};
    if (!value.isUndefined())
        item.insert("data", QJsonObject{{"value", value}});
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

QJsonArray itemsOf(const BelvoTest::GatewayAnswer& packet)
{
    return QJsonDocument::fromJson(packet.blob).object().value(QStringLiteral("items")).toArray();
}

// Each item to the unit in the gateway's item packets, as "<command>: ack <function>" or
// "<command>: <function>=<value>" ("=<none>" without data), the command named by its key ("?"
// for a key of no command), " (early)" behind an acknowledgement found less than 300 ms, or a
// state item less than 1200 ms, after the commands were written; sorted, as items due in the
// same tick may come in any order of their commands.
QStringList gatewayTexts(const QVector<BelvoTest::GatewayAnswer>& answers, int id,
                         const QMap<QUuid, QString>& commands, qint64 sent)
{
    QStringList out;
    for (const BelvoTest::GatewayAnswer& a : answers) {
        const bool ack = a.type == quint32(Synchronizer::LNavoPacketType::ROZODU_ACK);
        if (!ack && a.type != quint32(Synchronizer::LNavoPacketType::ROZODU_SYN)) {
            out << QStringLiteral("packet %1").arg(a.type);
            continue;
        }
        for (const QJsonValue& v : itemsOf(a)) {
            const QJsonObject item = v.toObject();
            if (item.value("address").toObject().value("id").toInt() != id)
                continue;
            const QString function = functionName(item.value("address").toObject().value("class").toInt());
            QString text = commands.value(QUuid(item.value("key").toString()), QStringLiteral("?")) + ": ";
            if (ack) {
                text += QStringLiteral("ack ") + function;
            } else {
                const QJsonValue value = item.value("data").toObject().value("value");
                text += function + QLatin1Char('=')
                        + (value.isUndefined() ? QStringLiteral("<none>") : value.toVariant().toString());
            }
            if (a.atMs - sent < (ack ? 300 : 1200))
                text += QStringLiteral(" (early)");
            out << text;
        }
    }
    out.sort();
    return out;
}

} // namespace

class TestAirTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_timer.reset(new AppTimer);
        Synchronizer::initDemoResources();
    }

    void frame_data();
    void frame();
    void firstReferenceUnderTheDispatchLock();
    void withoutSessionManager();
    void unitCommands_data();
    void unitCommands();
    void unitMembersThroughTheRegistry_data();
    void unitMembersThroughTheRegistry();
    void airSubsystem();
    void throughTheGateway();

private:
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: how the twin is built, what a new session is told (in declaration order), the functions
// that refuse set and reset, and the accessors' start values.
void TestAirTwins::frame_data()
{
    QTest::addColumn<bool>("onLoader");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("values");

    const QStringList start = startTexts();
    const QStringList readOnly{"Thermal", "Status", "Voltage"};
    QTest::newRow("ventilation unit") << false << true << start << readOnly << kStart;
    QTest::newRow("ventilation unit built on a loader thread") << true << true << start << readOnly << kStart;
    // The ventilation twins speak items whatever the demo's protocol option says.
    QTest::newRow("ventilation unit, legacy protocol chosen") << false << false << start << readOnly << kStart;
}

void TestAirTwins::frame()
{
    QFETCH(bool, onLoader);
    QFETCH(bool, items);
    QFETCH(QStringList, start);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, values);

    UnitBench bench(onLoader, items);
    QVERIFY(bench.unit());
    const QVector<int> classes = bench.classes();

    // The units, children of the twin in declaration order, on this thread, linked, in answer
    // mode 0 with the default latencies, no multicast, set and reset refused on the shown
    // functions, and each the reader of its own (id, class id).
    const QList<Rozodu::LbkFUnitBase*> units = bench.units();
    QCOMPARE(units.size(), classes.size());
    QCOMPARE(AirTwin::threadFault(bench, units.size()), QString());
    QCOMPARE(AirTwin::unitsFault(bench, units, classes, readOnly), QString());
    for (int i = 0; i < units.size(); ++i)
        QVERIFY(bench.manager.variableManager().classIdReader({kUnit, classes.at(i)}) == units.at(i));
    QCOMPARE(::values(bench.unit()), values);
    QVERIFY(bench.unit()->unitMembers().isEmpty());

    // Subscribed from birth with one reference; a second registers nothing more, the last
    // release takes every reader back once, and a new first reference registers them again.
    QCOMPARE(bench.twin->refCount(), 1);
    QCOMPARE(AirTwin::referenceFault(bench, classes), QString());
    QCOMPARE(bench.twin->release(), 0);
    QVERIFY(bench.readers().isEmpty());
    // One release too many is refused: the count never goes below 0 and nothing is taken back
    // twice.
    {
        BelvoTest::MessageCapture cap(false);
        QCOMPARE(bench.twin->release(), -1);
        QCOMPARE(bench.twin->refCount(), 0);
    }
    QCOMPARE(bench.twin->addRef(), 1);
    QCOMPARE(bench.readers(), classes);
    for (int i = 0; i < units.size(); ++i)
        QVERIFY(bench.manager.variableManager().classIdReader({kUnit, classes.at(i)}) == units.at(i));
    QVERIFY(!VentTest::anyVariable(bench.manager, kUnit));

    // What a new session is told: one state item per unit, fresh keys, stamped now, no path,
    // the unit's own holder with the whole enumerator name.
    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, start);

    // No legacy variables, no active state, no series: nothing goes out.
    QCOMPARE(AirTwin::quietFault(bench), QString());
    QCOMPARE(::values(bench.unit()), values);

    // And a command to it is answered where it now lives.
    QCOMPARE(bench.sentFor({bench.send("set Speed Medium")}), (QStringList{"ack Speed", "Speed=Medium"}));
    QVERIFY(bench.manager.variableSends.isEmpty());
}

// While another thread holds the dispatcher's lock the unit's constructor cannot take its first
// reference: it finishes only after the lock is given back, and then with one reference.
void TestAirTwins::firstReferenceUnderTheDispatchLock()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    BelvoTest::RecordingNavoManager manager;
    auto rec = LightTest::record("VentilationUnit", kUnit);
    QRecursiveMutex& mutex = manager.mutex();
    std::atomic<bool> locked{false};
    std::atomic<bool> givenBack{false};
    std::thread holder([&] {
        mutex.lock();
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        givenBack = true;
        mutex.unlock();
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    DuvovodazShell::Members members;
    VentilationUnitCouple unit(&rec->enginery, members, rec->providers, &manager);
    const bool builtAfterTheLock = givenBack;
    holder.join();
    QVERIFY(builtAfterTheLock);
    QCOMPARE(unit.refCount(), 1);
    QCOMPARE(VentTest::readClasses(manager, kUnit).size(), unitTable().size());
}

// Without a session manager the units have no writer: built and counted all the same, they
// ignore every item without a trace, and the twin goes cleanly.
void TestAirTwins::withoutSessionManager()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    auto rec = LightTest::record("VentilationUnit", kUnit);
    DuvovodazShell::Members members;
    auto unit = std::make_unique<VentilationUnitCouple>(&rec->enginery, members, rec->providers, nullptr);
    QCOMPARE(unit->refCount(), 1);
    const QList<Rozodu::LbkFUnitBase*> units =
        unit->findChildren<Rozodu::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(units.size(), unitTable().size());
    BelvoTest::MessageCapture cap(false);
    for (Rozodu::LbkFUnitBase* u : units) {
        QVERIFY(!u->writer());
        for (Action::Enum action : {Action::set, Action::reset, Action::list}) {
            const QUuid key = QUuid::createUuid();
            Rozodu::SynItem item(&key, 0LL);
            item.setAction(action);
            auto* address = new Rozodu::Address;
            address->setId(kUnit);
            address->setCls(u->clsId());
            item.set_address(address);
            item.set_data(Rozodu::createAtom(static_cast<unsigned short>(30000)));
            u->ProcessSynItem(&item);
        }
    }
    QCOMPARE(::values(unit.get()), kStart);
    QVERIFY(cap.texts().isEmpty());
    QCOMPARE(unit->addRef(), 2);
    QCOMPARE(unit->release(), 1);
    unit.reset();
}

// Rows: earlier commands, then one command and all it gives: what went out (acknowledgements,
// then state items, each checked for its key and its stamp 300 ms and 1200 ms after the
// command), the values after it, and the critical lines it logged.
void TestAirTwins::unitCommands_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("log");

    const QStringList no;
    const auto after = [](const QString& changes) {
        // The start values with the named positions changed: "<index>=<value>,...".
        QStringList v = kStart.split(' ');
        for (const QString& change : changes.split(',', Qt::SkipEmptyParts))
            v[change.section('=', 0, 0).toInt()] = change.section('=', 1);
        return v.join(' ');
    };

    // Every function answers get with its current value.
    for (int i = 0; i < unitTable().size(); ++i) {
        const QString f = unitTable().at(i).name;
        QTest::addRow("get %s", qPrintable(f)) << no << "get " + f << QStringList{"ack " + f, startTexts().at(i)}
                                               << kStart << no;
    }

    // The commanded functions store what they are told, as it comes, and echo it.
    QTest::newRow("target 29315") << no << "set Target 29315" << QStringList{"ack Target", "Target=29315"}
                                  << after("1=29315") << no;
    QTest::newRow("get after target 29315") << QStringList{"set Target 29315"} << "get Target"
                                            << QStringList{"ack Target", "Target=29315"} << after("1=29315") << no;
    QTest::newRow("target 65535 is stored") << no << "set Target 65535" << QStringList{"ack Target", "Target=65535"}
                                            << after("1=65535") << no;
    QTest::newRow("target 0 is stored") << no << "set Target 0" << QStringList{"ack Target", "Target=0"}
                                        << after("1=0") << no;
    QTest::newRow("on") << no << "set On true" << QStringList{"ack On", "On=true"} << after("0=true") << no;
    QTest::newRow("operation mode Winter") << no << "set Mode Winter" << QStringList{"ack Mode", "Mode=Winter"}
                                           << after("2=Winter") << no;
    QTest::newRow("operation mode Summer keeps the thermal mode")
        << QStringList{"set Target 30315"} << "set Mode Summer" << QStringList{"ack Mode", "Mode=Summer"}
        << after("1=30315,2=Summer") << no;
    QTest::newRow("fan speed High") << no << "set Speed High" << QStringList{"ack Speed", "Speed=High"}
                                    << after("4=High") << no;
    QTest::newRow("fan speed Medium") << no << "set Speed Medium" << QStringList{"ack Speed", "Speed=Medium"}
                                      << after("4=Medium") << no;
    QTest::newRow("failure true is stored") << no << "set Failure true" << QStringList{"ack Failure", "Failure=true"}
                                            << after("5=true") << no;
    QTest::newRow("failure false resets a failure")
        << QStringList{"set Failure true"} << "set Failure false" << QStringList{"ack Failure", "Failure=false"}
        << kStart << no;
    QTest::newRow("scheduled") << no << "set Scheduled true" << QStringList{"ack Scheduled", "Scheduled=true"}
                               << after("7=true") << no;
    QTest::newRow("remote") << no << "set Remote true" << QStringList{"ack Remote", "Remote=true"}
                            << after("8=true") << no;
    QTest::newRow("on does not change the status")
        << QStringList{"set On true"} << "get Status" << QStringList{"ack Status", "Status=None"} << after("0=true")
        << no;
    QTest::newRow("off after on") << QStringList{"set On true", "set Speed High"} << "set On false"
                                  << QStringList{"ack On", "On=false"} << after("4=High") << no;

    // Reset keeps the value and answers with it; run answers without data.
    QTest::newRow("reset on keeps true") << QStringList{"set On true"} << "reset On"
                                         << QStringList{"ack On", "On=true"} << after("0=true") << no;
    QTest::newRow("reset target keeps it") << QStringList{"set Target 29815"} << "reset Target"
                                           << QStringList{"ack Target", "Target=29815"} << after("1=29815") << no;
    QTest::newRow("reset fan speed keeps it") << QStringList{"set Speed High"} << "reset Speed"
                                              << QStringList{"ack Speed", "Speed=High"} << after("4=High") << no;
    for (const AirTwin::Function& f : unitTable())
        QTest::addRow("run %s", qPrintable(f.name))
            << no << "run " + f.name << QStringList{"ack " + f.name, f.name + "=<none>"} << kStart << no;

    // The shown functions refuse set and reset: logged, nothing answered, nothing changed.
    QTest::newRow("set thermal mode refused") << no << "set Thermal Heating" << no << kStart
                                              << QStringList{R"(invalid Action:  "set")"};
    QTest::newRow("reset thermal mode refused") << no << "reset Thermal" << no << kStart
                                                << QStringList{R"(invalid Action:  "reset")"};
    QTest::newRow("set status refused") << no << "set Status Working" << no << kStart
                                        << QStringList{R"(invalid Action:  "set")"};
    QTest::newRow("reset status refused") << no << "reset Status" << no << kStart
                                          << QStringList{R"(invalid Action:  "reset")"};
    QTest::newRow("set no input voltage refused") << no << "set Voltage true" << no << kStart
                                                  << QStringList{R"(invalid Action:  "set")"};
    QTest::newRow("reset no input voltage refused") << no << "reset Voltage" << no << kStart
                                                    << QStringList{R"(invalid Action:  "reset")"};
    QTest::newRow("get status after a refused set")
        << QStringList{"set Status Blocked"} << "get Status" << QStringList{"ack Status", "Status=None"} << kStart
        << no;
    QTest::newRow("get no input voltage after a refused set")
        << QStringList{"set Voltage true"} << "get Voltage" << QStringList{"ack Voltage", "Voltage=false"} << kStart
        << no;

    // Actions a device never takes, on any function.
    QTest::newRow("list on") << no << "list On" << no << kStart << QStringList{R"(invalid Action:  "list")"};
    QTest::newRow("state target") << no << "state Target 30000" << no << kStart
                                  << QStringList{R"(invalid Action:  "state")"};
    QTest::newRow("found mode") << no << "found Mode" << no << kStart << QStringList{R"(invalid Action:  "found")"};
    QTest::newRow("progress fan speed") << no << "progress Speed" << no << kStart
                                        << QStringList{R"(invalid Action:  "progress")"};
    QTest::newRow("list status") << no << "list Status" << no << kStart << QStringList{R"(invalid Action:  "list")"};
}

void TestAirTwins::unitCommands()
{
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QString, values);
    QFETCH(QStringList, log);

    UnitBench bench;
    BelvoTest::MessageCapture cap(false);
    const Command command = AirTwin::sendAfter(bench, cap, before, step);
    QCOMPARE(bench.sentFor({command}), sent);
    QCOMPARE(::values(bench.unit()), values);
    QCOMPARE(AirTwin::criticals(cap), log);
}

// Rows: the unit's record attributes (none when empty), the member ids the twin keeps, in order,
// and each device's owner id afterwards (device 2, 3 and 4).
void TestAirTwins::unitMembersThroughTheRegistry_data()
{
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<QVector<int>>("members");
    QTest::addColumn<QVector<int>>("owners");

    QTest::newRow("listed, unknown and repeated members")
        << QJsonObject{{"engineries", QJsonArray{2, 3, 99, 2}}} << QVector<int>{2, 3, 2}
        << QVector<int>{kUnit, kUnit, -1};
    QTest::newRow("no attributes") << QJsonObject() << QVector<int>() << QVector<int>{-1, -1, -1};
    QTest::newRow("an empty list") << QJsonObject{{"engineries", QJsonArray()}} << QVector<int>()
                                   << QVector<int>{-1, -1, -1};
}

// The unit's twin as the real simulated registry builds it in its link pass, once every other
// device twin exists, and the air subsystem over the unit and its members.
void TestAirTwins::unitMembersThroughTheRegistry()
{
    QFETCH(QJsonObject, attributes);
    QFETCH(QVector<int>, members);
    QFETCH(QVector<int>, owners);

    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    options.setUseTokenLocationID(false);
    BelvoTest::RecordingNavoManager manager;
    TwinFactory twins;
    // The unit comes first in the records and is still built after its members, in the order
    // the gateway's loader runs: devices, the link passes, subsystems.
    std::vector<std::unique_ptr<LightTest::Record>> records;
    records.push_back(LightTest::record("VentilationUnit", kUnit, attributes));
    records.push_back(LightTest::record("ElectricAirHeater", 2));
    records.push_back(LightTest::record("WaterAirHeater", 3));
    records.push_back(LightTest::record("WaterAirCooler", 4));
    Zir::Duvovodaz airRecord;
    airRecord.fill(QJsonObject{{"id", 104},
                               {"key", QUuid::createUuid().toString()},
                               {"name", QStringLiteral("Air 102")},
                               {"type", "Air"},
                               {"locationID", 4},
                               {"engineries", QJsonArray{kUnit, 2, 3, 4}}});
    auto registry = QSharedPointer<LbkEntities>::create(&manager, 17, twins.simulated);
    QVector<int> ids;
    for (const auto& rec : records)
        registry->append(&rec->enginery, ids);
    registry->processLightingAreaLinks();
    registry->processVentilationUnitLinks();
    registry->append(&airRecord, ids);

    QVector<int> order;
    for (const QSharedPointer<EngineryCouple>& device : registry->engineries())
        order << device->devId();
    QCOMPARE(order, (QVector<int>{2, 3, 4, kUnit}));

    auto* unit = qobject_cast<VentilationUnitCouple*>(registry->getEnginery(kUnit).data());
    QVERIFY(unit);
    QCOMPARE(unit->parent(), registry.data());
    QVector<int> kept;
    for (const QSharedPointer<EngineryShell>& member : unit->unitMembers())
        kept << member->devId();
    QCOMPARE(kept, members);
    QVector<int> ownerIds;
    for (int id : {2, 3, 4})
        ownerIds << registry->getEnginery(id)->devOwnerId();
    QCOMPARE(ownerIds, owners);
    QCOMPARE(unit->devOwnerId(), -1);
    QCOMPARE(unit->refCount(), 1);
    QCOMPARE(VentTest::readClasses(manager, kUnit).size(), unitTable().size());
    QCOMPARE(::values(unit), kStart);

    auto* air = qobject_cast<AirCouple*>(registry->getDuvovodaz(104).data());
    QVERIFY(air);
    QVector<int> airMembers;
    for (const QSharedPointer<EngineryShell>& member : air->members())
        airMembers << member->devId();
    QCOMPARE(airMembers, (QVector<int>{kUnit, 2, 3, 4}));

    // The registry's end takes every reader of the twins back.
    registry.reset();
    QVERIFY(VentTest::readClasses(manager, kUnit).isEmpty());
    QVERIFY(VentTest::readClasses(manager, 2).isEmpty());
}

// The air subsystem's twin: no units, its own class id, references only counted (attach and
// detach included), nothing announced, nothing answered.
void TestAirTwins::airSubsystem()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    options.setUseTokenLocationID(true);
    BelvoTest::RecordingNavoManager manager;
    auto rec = LightTest::record("ElectricAirHeater", 2);
    QSharedPointer<EngineryShell> heater(new ElectricAirHeaterCouple(&rec->enginery, rec->providers, &manager));
    Zir::Duvovodaz record;
    record.fill(QJsonObject{{"id", 104},
                            {"key", QUuid::createUuid().toString()},
                            {"name", QStringLiteral("Air 102")},
                            {"type", "Air"},
                            {"locationID", 4},
                            {"engineries", QJsonArray{2}}});
    DuvovodazShell::Members members{heater};
    AirCouple air(&record, members, &manager);
    manager.clear();

    QCOMPARE(air.self(), ClassId::Air);
    QCOMPARE(int(air.self()), 1090000);
    QCOMPARE(air.devClassId(), 4);
    QCOMPARE(air.members().size(), 1);
    QVERIFY(air.findChildren<Rozodu::LbkFUnitBase*>().isEmpty());

    QCOMPARE(air.refCount(), 1);
    const QVector<int> heaterReaders = VentTest::readClasses(manager, 2);
    for (int id : {4, 104})
        QVERIFY(VentTest::readClasses(manager, id).isEmpty());
    QCOMPARE(air.addRef(), 2);
    air.attach();
    QCOMPARE(air.refCount(), 3);
    air.detach();
    QCOMPARE(air.release(), 1);
    QCOMPARE(air.release(), 0);
    QCOMPARE(air.addRef(), 1);
    for (int id : {4, 104})
        QVERIFY(VentTest::readClasses(manager, id).isEmpty());
    QCOMPARE(VentTest::readClasses(manager, 2), heaterReaders);
    QVERIFY(!VentTest::anyVariable(manager, 4) && !VentTest::anyVariable(manager, 104));

    QVERIFY(air.initialRozodu().isEmpty());
    QVERIFY(air.initialVariables().isEmpty());

    // Items to its own class, under either id, reach nobody and nothing answers.
    BelvoTest::MessageCapture cap(false);
    for (int id : {4, 104})
        for (Action::Enum action : {Action::get, Action::set, Action::run}) {
            const QUuid key = QUuid::createUuid();
            Rozodu::SynItem item(&key, 0LL);
            item.setAction(action);
            auto* address = new Rozodu::Address;
            address->setId(id);
            address->setCls(int(ClassId::Air));
            item.set_address(address);
            item.set_data(Rozodu::createAtom(true));
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(&item);
        }
    // A member's state change is the base's business: nothing goes out.
    emit heater->stateChanged(heater.data(), QByteArray());
    QVERIFY(manager.synItems().isEmpty());
    QVERIFY(manager.ackItems().isEmpty());
    QVERIFY(manager.variableSends.isEmpty());
}

// The built-in demo project through the in-process gateway, with the family's twins alone: the
// registry built on the loader thread lives on the gateway's thread with every unit; a command
// is acknowledged and confirmed from there; items the unit cannot read leave the session
// running; an unload while answers wait drops them and leaves no reader behind.
void TestAirTwins::throughTheGateway()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    // The gateway's registry is the real simulated one, over the family's classes alone.
    TwinFactory twins;
    const EntityFactory* factory = &twins.simulated;
    Synchronizer::setSimulatedRegistryMaker([factory](Synchronizer::INavoManager* manager, int projectId) {
        return QSharedPointer<Synchronizer::ISimulatedRegistry>(
            QSharedPointer<LbkEntities>(new LbkEntities(manager, projectId, *factory)));
    });
    struct Unregister
    {
        ~Unregister() { Synchronizer::setSimulatedRegistryMaker(nullptr); }
    } unregister;

    BelvoTest::MessageCapture cap(false);
    Synchronizer::QPnxService service;
    service.start(Synchronizer::PnxSrcType::EMBEDDED, QStringLiteral(":/Project1"), QString(), false, 1,
                  QIODevice::ReadWrite | QIODevice::Unbuffered);
    QCOMPARE(int(service.state()), int(QAbstractService::RunningState));
    auto* registry = dynamic_cast<LbkEntities*>(service.registry());
    QVERIFY(registry);

    // Every twin of the family, and every unit of each, now lives on the gateway's thread.
    VentilationUnitCouple* unit = nullptr;
    for (const QSharedPointer<EngineryCouple>& device : registry->engineries()) {
        QCOMPARE(device->thread(), service.thread());
        for (const Rozodu::LbkFUnitBase* u : device->findChildren<Rozodu::LbkFUnitBase*>())
            QCOMPARE(u->thread(), service.thread());
        if (!unit)
            unit = qobject_cast<VentilationUnitCouple*>(device.data());
    }
    QVERIFY(unit);
    const int id = unit->devId();
    QPointer<VentilationUnitCouple> alive(unit);

    BelvoTest::GatewayPeer peer(service);
    // A new session is told the unit's ten start values in declaration order; the air
    // subsystem tells it nothing.
    peer.initReq(0);
    QStringList told;
    QVector<BelvoTest::GatewayAnswer> initial;
    for (const qint64 asked = peer.elapsed(); peer.elapsed() - asked < 3000;) {
        initial += peer.collect(50);
        if (std::any_of(initial.cbegin(), initial.cend(), [](const BelvoTest::GatewayAnswer& a) {
                return a.type == quint32(Synchronizer::LNavoPacketType::ROZODU_SYN);
            }))
            break;
    }
    for (const BelvoTest::GatewayAnswer& a : initial) {
        if (a.type != quint32(Synchronizer::LNavoPacketType::ROZODU_SYN))
            continue;
        for (const QJsonValue& v : itemsOf(a)) {
            const QJsonObject address = v.toObject().value("address").toObject();
            QVERIFY(address.value("class").toInt() != int(ClassId::Air));
            if (address.value("id").toInt() != id)
                continue;
            told << functionName(address.value("class").toInt()) + QLatin1Char('=')
                        + v.toObject().value("data").toObject().value("value").toVariant().toString();
        }
    }
    QCOMPARE(told, startTexts());

    // A command the unit answers, among items it cannot read as its own and actions nothing
    // takes: those are logged, the session goes on, and every other command is answered. A set
    // without a value keeps the mode and is answered with it; a fan speed that is no key name
    // reads as -1, which the unit refuses: it keeps its speed and answers it.
    QMap<QUuid, QString> commands;
    const auto write = [&](const QString& name, const QString& action, ClassId::Enum cls, const QJsonValue& value) {
        const QUuid key = QUuid::createUuid();
        commands.insert(key, name);
        peer.rozoduSyn(itemJson(action, id, cls, value, key));
    };
    const QJsonValue none(QJsonValue::Undefined);
    write("mode", "set", ClassId::VentilationUnit_OperationMode, none);
    write("speed", "set", ClassId::VentilationUnit_FanSpeed, 17);
    write("list", "list", ClassId::VentilationUnit_On, true);
    write("status", "set", ClassId::VentilationUnit_Status, "Working");
    write("target", "set", ClassId::VentilationUnit_TargetTemperature, 29415);
    write("get", "get", ClassId::VentilationUnit_Remote, none);
    const qint64 sent = peer.elapsed();
    QVector<BelvoTest::GatewayAnswer> answers;
    while (gatewayTexts(answers, id, commands, sent).size() < 8 && peer.elapsed() - sent < 4000)
        answers += peer.collect(50);
    QCOMPARE(gatewayTexts(answers, id, commands, sent),
             (QStringList{"get: Remote=false", "get: ack Remote", "mode: Mode=Auto", "mode: ack Mode", "speed: Speed=Low",
                          "speed: ack Speed", "target: Target=29415", "target: ack Target"}));
    QCOMPARE(AirTwin::criticals(cap),
             (QStringList{"invalid type of QString", "unknown key  of Vesk::Orvel::Rozodu::FanSpeed",
                          R"(invalid Action:  "list")", R"(invalid Action:  "set")"}));
    QVERIFY(cap.contains(QStringLiteral("set without a holder of its type")));
    QCOMPARE(int(service.state()), int(QAbstractService::RunningState));
    QCOMPARE(unit->targetTemperature(), static_cast<unsigned short>(29415));
    QCOMPARE(unit->fanSpeed(), Rozodu::FanSpeed::Low);
    QCOMPARE(unit->status(), Rozodu::RunStatus::None);

    // An unload while the state item of a command still waits: the answers go with the twins,
    // nothing reaches the peer afterwards, and no reader is left under the unit's keys.
    commands.clear();
    write("on", "set", ClassId::VentilationUnit_On, true);
    const qint64 onSent = peer.elapsed();
    QStringList acknowledged;
    while (acknowledged.isEmpty() && peer.elapsed() - onSent < 1000)
        acknowledged = gatewayTexts(peer.collect(50), id, commands, onSent);
    QCOMPARE(acknowledged, QStringList{"on: ack On"});
    QVERIFY(service.pendingStateItems() > 0);
    service.clearProject();
    service.close();
    QVERIFY(alive.isNull());
    QCOMPARE(service.pendingStateItems(), 0);
    QCOMPARE(service.pendingAcknowledgements(), 0);
    for (const AirTwin::Function& f : unitTable())
        QVERIFY(!service.variableManager().classIdReader({id, f.cls}));
    QVERIFY(peer.collect(1000).isEmpty());
}

BELVO_TEST_MAIN(TestAirTwins)
#include "tst_airtwins.moc"
