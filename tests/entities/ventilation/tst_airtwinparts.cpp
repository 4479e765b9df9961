// The air filter, duct humidifier and recuperator twins of demo mode on the recording session
// manager with the real variable manager: the units each twin is built with (a recuperator's
// kind object with its own), what it registers and when, what a new session is told, what every
// command answers and when, and how the twins move between threads and go away.
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "entities/ventilation/simulated/AirFilterCouple.h"
#include "entities/ventilation/simulated/DuctHumidifierCouple.h"
#include "entities/ventilation/simulated/RecuperatorCouple.h"
#include "sync/gateway/QPnxService.h"
#include "sync/variables/VariableManager.h"
#include "support/TestMain.h"

#include <QAtomicInt>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using AirTwin::Command;
using AirTwin::kDevice;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

const QStringList kTypes{"InflowAirFilter",   "OutflowAirFilter",   "DuctHumidifier",   "PlateRecuperator",
                         "RotorRecuperator",  "CoolantRecuperator", "BypassRecuperator"};

// The functions of each twin by a short name, in registration order: a recuperator's kind
// functions come before its freezing alert.
AirTwin::Table functionsOf(const QString& type)
{
    const AirTwin::Value flag = AirTwin::boolValue();
    const AirTwin::Value level = AirTwin::numberValue<unsigned short>();
    if (type == "InflowAirFilter")
        return {{"Dirty", ClassId::InflowAirFilter_Dirty, flag}};
    if (type == "OutflowAirFilter")
        return {{"Dirty", ClassId::OutflowAirFilter_Dirty, flag}};
    if (type == "DuctHumidifier")
        return {{"On", ClassId::DuctHumidifier_On, flag}};
    if (type == "RotorRecuperator")
        return {{"On", ClassId::RotorRecuperator_On, flag},
                {"Level", ClassId::RotorRecuperator_RecuperationLevel, level},
                {"Threat", ClassId::RotorRecuperator_FreezingThreat, flag}};
    if (type == "CoolantRecuperator")
        return {{"On", ClassId::CoolantRecuperator_On, flag},
                {"Level", ClassId::CoolantRecuperator_RecuperationLevel, level},
                {"Threat", ClassId::CoolantRecuperator_FreezingThreat, flag}};
    if (type == "BypassRecuperator")
        return {{"Bypass", ClassId::BypassRecuperator_BypassLevel, level},
                {"Threat", ClassId::BypassRecuperator_FreezingThreat, flag}};
    return {{"Threat", ClassId::PlateRecuperator_FreezingThreat, flag}};
}

AirTwin::Factory factoryOf(const QString& type)
{
    if (type.endsWith("AirFilter"))
        return AirTwin::couple<AirFilterCouple>();
    if (type == "DuctHumidifier")
        return AirTwin::couple<DuctHumidifierCouple>();
    return AirTwin::couple<RecuperatorCouple>();
}

// One twin on the bench: `twinType` picks the class, `recordType` the record's type.
struct Bench : AirTwin::Bench
{
    explicit Bench(const QString& twinType, bool onLoader = false, const QString& recordType = QString())
        : AirTwin::Bench(recordType.isEmpty() ? twinType : recordType, functionsOf(twinType), factoryOf(twinType),
                         onLoader)
    {
    }

    RecuperatorCouple* recuperator() const { return qobject_cast<RecuperatorCouple*>(twin.get()); }

    // The recuperator's kind object, if any, with its name.
    QObject* kindObject(QString* kind = nullptr) const
    {
        RecuperatorCouple* r = recuperator();
        const QVector<QPair<QObject*, QString>> kinds{{r ? r->rotor() : nullptr, "rotor"},
                                                      {r ? r->coolant() : nullptr, "coolant"},
                                                      {r ? r->bypass() : nullptr, "bypass"}};
        for (const auto& k : kinds) {
            if (!k.first)
                continue;
            if (kind)
                *kind = k.second;
            return k.first;
        }
        if (kind)
            kind->clear();
        return nullptr;
    }

    // Every unit in registration order: the kind object's, then the twin's own.
    QList<Rozodu::LbkFUnitBase*> allUnits() const
    {
        QList<Rozodu::LbkFUnitBase*> list;
        if (QObject* kind = kindObject())
            list += kind->findChildren<Rozodu::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly);
        return list + units();
    }

    // The accessors of the twin's interfaces (and its kind object's), as one text.
    QString values() const
    {
        if (auto* f = qobject_cast<AirFilterCouple*>(twin.get()))
            return QStringLiteral("%1 %2").arg(f->dirty() ? "dirty" : "clean").arg(f->direction());
        if (auto* h = qobject_cast<DuctHumidifierCouple*>(twin.get()))
            return h->on() ? "on" : "off";
        RecuperatorCouple* r = recuperator();
        const QString threat = r->freezingThreat() ? "threat" : "safe";
        if (r->rotor())
            return QStringLiteral("%1 %2 %3")
                .arg(r->rotor()->on() ? "on" : "off")
                .arg(r->rotor()->recuperationLevel())
                .arg(threat);
        if (r->coolant())
            return QStringLiteral("%1 %2 %3")
                .arg(r->coolant()->on() ? "on" : "off")
                .arg(r->coolant()->recuperationLevel())
                .arg(threat);
        if (r->bypass())
            return QStringLiteral("%1 %2").arg(r->bypass()->bypassLevel()).arg(threat);
        return threat;
    }
};

} // namespace

class TestAirTwinParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_timer.reset(new AppTimer); }

    void frame_data();
    void frame();
    void foreignTypeMatchesNoFamily_data();
    void foreignTypeMatchesNoFamily();
    void commands_data();
    void commands();
    void humidifierKeepsWhatItWasTold();
    void withoutWriterSilent();
    void registrationFollowsTheCount_data();
    void registrationFollowsTheCount();
    void firstReferenceWaitsForTheDispatchLock();
    void unitsMoveWithTheTwin_data();
    void unitsMoveWithTheTwin();
    void kindObjectGoesBeforeTheAlert_data();
    void kindObjectGoesBeforeTheAlert();
    void unloadWhileAnswersAreQueued();

private:
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: the twin's type, its kind object, what a new session is told (in order), the functions
// that refuse set and reset, and the accessors' start values.
void TestAirTwinParts::frame_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("values");

    QTest::newRow("inflow filter") << "InflowAirFilter" << "" << QStringList{"Dirty=false"} << QStringList{"Dirty"}
                                   << "clean 0";
    QTest::newRow("outflow filter") << "OutflowAirFilter" << "" << QStringList{"Dirty=false"}
                                    << QStringList{"Dirty"} << "clean 1";
    QTest::newRow("humidifier") << "DuctHumidifier" << "" << QStringList{"On=false"} << QStringList{} << "off";
    QTest::newRow("plate recuperator") << "PlateRecuperator" << "" << QStringList{"Threat=false"}
                                       << QStringList{"Threat"} << "safe";
    QTest::newRow("rotor recuperator") << "RotorRecuperator" << "rotor"
                                       << QStringList{"On=true", "Level=9100", "Threat=false"}
                                       << QStringList{"On", "Level", "Threat"} << "on 9100 safe";
    QTest::newRow("coolant recuperator") << "CoolantRecuperator" << "coolant"
                                         << QStringList{"On=true", "Level=8700", "Threat=false"}
                                         << QStringList{"On", "Level", "Threat"} << "on 8700 safe";
    QTest::newRow("bypass recuperator") << "BypassRecuperator" << "bypass"
                                        << QStringList{"Bypass=8300", "Threat=false"}
                                        << QStringList{"Bypass", "Threat"} << "8300 safe";
}

void TestAirTwinParts::frame()
{
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QFETCH(QStringList, start);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, values);

    Bench bench(type);
    const QVector<int> classes = bench.classes();

    // The kind object: a child of the twin holding its units as children; the twin holds its
    // own unit.
    QString kindName;
    QObject* kindObject = bench.kindObject(&kindName);
    QCOMPARE(kindName, kind);
    if (kindObject) {
        QCOMPARE(kindObject->parent(), bench.twin.get());
        QCOMPARE(bench.twin->findChildren<RecuperatorKindCouple*>(QString(), Qt::FindDirectChildrenOnly),
                 (QList<RecuperatorKindCouple*>{qobject_cast<RecuperatorKindCouple*>(kindObject)}));
    }
    QCOMPARE(bench.units().size(), 1);

    // Every unit, in registration order, with its class id, the manager as writer, answer mode 0
    // with the default latencies, no multicast, and set and reset refused where the device
    // only shows.
    const QList<Rozodu::LbkFUnitBase*> units = bench.allUnits();
    QCOMPARE(units.size(), classes.size());
    QCOMPARE(AirTwin::unitsFault(bench, units, classes, readOnly), QString());
    QCOMPARE(bench.values(), values);

    // Subscribed from birth; a second reference registers nothing more, the last release takes
    // every reader back, and a new first reference registers them again.
    QCOMPARE(AirTwin::referenceFault(bench, classes), QString());

    // What a new session is told: one state item per unit in registration order.
    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, start);

    // No legacy variables, no active state, no series: nothing goes out.
    QCOMPARE(AirTwin::quietFault(bench), QString());
    QCOMPARE(bench.values(), values);
}

void TestAirTwinParts::foreignTypeMatchesNoFamily_data()
{
    QTest::addColumn<QString>("twinType");
    QTest::addColumn<QString>("recordType");
    QTest::addColumn<int>("cls");
    QTest::newRow("filter of a fan's record") << "InflowAirFilter" << "Fan" << int(ClassId::Unknown);
    QTest::newRow("recuperator of a fan's record") << "PlateRecuperator" << "Fan" << int(ClassId::Unknown);
    QTest::newRow("humidifier of a fan's record") << "DuctHumidifier" << "Fan" << int(ClassId::Unknown);
}

// A twin built for a record of another type: the filter has no direction and, like the
// recuperator and the humidifier, no family's class id, so it answers on no device's function,
// as its live side reads none.
void TestAirTwinParts::foreignTypeMatchesNoFamily()
{
    QFETCH(QString, twinType);
    QFETCH(QString, recordType);
    QFETCH(int, cls);

    Bench bench(twinType, false, recordType);
    const QList<Rozodu::LbkFUnitBase*> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units.first()->clsId(), cls);
    QVERIFY(bench.twin->findChildren<RecuperatorKindCouple*>().isEmpty());
    if (auto* filter = qobject_cast<AirFilterCouple*>(bench.twin.get()))
        QCOMPARE(filter->direction(), -1);
    QCOMPARE(bench.twin->release(), 0);
    QCOMPARE(bench.twin->addRef(), 1);
}

// Rows: a twin, earlier commands, then one command and all it gives: what went out, the values
// after it, and the critical lines it logged.
void TestAirTwinParts::commands_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("log");

    const QStringList no;
    const auto invalid = [](const char* action) {
        return QStringList{QStringLiteral("invalid Action:  \"%1\"").arg(action)};
    };

    // The filters' dirty flag only shows and never rises.
    for (const QString& type : {QStringLiteral("InflowAirFilter"), QStringLiteral("OutflowAirFilter")}) {
        const QByteArray k = (type == "InflowAirFilter" ? "inflow filter" : "outflow filter");
        const QString clean = type == "InflowAirFilter" ? "clean 0" : "clean 1";
        QTest::newRow(k + ": get dirty") << type << no << "get Dirty" << QStringList{"ack Dirty", "Dirty=false"}
                                         << clean << no;
        QTest::newRow(k + ": set dirty refused") << type << no << "set Dirty true" << no << clean << invalid("set");
        QTest::newRow(k + ": reset dirty refused") << type << no << "reset Dirty" << no << clean << invalid("reset");
        QTest::newRow(k + ": get after a refused set")
            << type << QStringList{"set Dirty true", "get Dirty"} << "get Dirty"
            << QStringList{"ack Dirty", "Dirty=false"} << clean << no;
        QTest::newRow(k + ": run dirty") << type << no << "run Dirty" << QStringList{"ack Dirty", "Dirty=<none>"}
                                         << clean << no;
        QTest::newRow(k + ": list dirty") << type << no << "list Dirty" << no << clean << invalid("list");
    }

    // The humidifier stores what it is told and always confirms it.
    const QString hu = "DuctHumidifier";
    QTest::newRow("humidifier: get on") << hu << no << "get On" << QStringList{"ack On", "On=false"} << "off" << no;
    QTest::newRow("humidifier: on") << hu << no << "set On true" << QStringList{"ack On", "On=true"} << "on" << no;
    QTest::newRow("humidifier: off after on")
        << hu << QStringList{"set On true"} << "set On false" << QStringList{"ack On", "On=false"} << "off" << no;
    QTest::newRow("humidifier: off when off is confirmed")
        << hu << no << "set On false" << QStringList{"ack On", "On=false"} << "off" << no;
    QTest::newRow("humidifier: reset keeps on")
        << hu << QStringList{"set On true"} << "reset On" << QStringList{"ack On", "On=true"} << "on" << no;
    QTest::newRow("humidifier: get after on")
        << hu << QStringList{"set On true"} << "get On" << QStringList{"ack On", "On=true"} << "on" << no;
    QTest::newRow("humidifier: run on") << hu << no << "run On" << QStringList{"ack On", "On=<none>"} << "off" << no;
    QTest::newRow("humidifier: a set without a value keeps it")
        << hu << QStringList{"set On true"} << "set On" << QStringList{"ack On", "On=true"} << "on" << no;
    for (const char* action : {"list", "state", "found", "progress"})
        QTest::addRow("humidifier: %s on", action)
            << hu << no << QStringLiteral("%1 On true").arg(action) << no << "off" << invalid(action);

    // The recuperators: every function answers get with its fixed value and refuses set and
    // reset, on every kind.
    const QMap<QString, QString> start{{"PlateRecuperator", "safe"},
                                       {"RotorRecuperator", "on 9100 safe"},
                                       {"CoolantRecuperator", "on 8700 safe"},
                                       {"BypassRecuperator", "8300 safe"}};
    for (auto it = start.cbegin(); it != start.cend(); ++it) {
        const QString type = it.key();
        for (const AirTwin::Function& f : functionsOf(type)) {
            const QByteArray k = (type + ": " + f.name).toLatin1();
            const QString value = f.name == "Level" || f.name == "Bypass" ? " 100" : " false";
            QTest::newRow(k + " set refused")
                << type << no << "set " + f.name + value << no << it.value() << invalid("set");
            QTest::newRow(k + " reset refused")
                << type << no << "reset " + f.name << no << it.value() << invalid("reset");
        }
    }
    QTest::newRow("rotor: get on after a refused set")
        << "RotorRecuperator" << QStringList{"set On false"} << "get On" << QStringList{"ack On", "On=true"}
        << "on 9100 safe" << no;
    QTest::newRow("rotor: get level") << "RotorRecuperator" << no << "get Level"
                                      << QStringList{"ack Level", "Level=9100"} << "on 9100 safe" << no;
    QTest::newRow("coolant: get level") << "CoolantRecuperator" << no << "get Level"
                                        << QStringList{"ack Level", "Level=8700"} << "on 8700 safe" << no;
    QTest::newRow("coolant: get threat") << "CoolantRecuperator" << no << "get Threat"
                                         << QStringList{"ack Threat", "Threat=false"} << "on 8700 safe" << no;
    QTest::newRow("bypass: get bypass level") << "BypassRecuperator" << no << "get Bypass"
                                              << QStringList{"ack Bypass", "Bypass=8300"} << "8300 safe" << no;
    QTest::newRow("bypass: run bypass level") << "BypassRecuperator" << no << "run Bypass"
                                              << QStringList{"ack Bypass", "Bypass=<none>"} << "8300 safe" << no;
    QTest::newRow("plate: get threat") << "PlateRecuperator" << no << "get Threat"
                                       << QStringList{"ack Threat", "Threat=false"} << "safe" << no;
    // A plate twin has none of the other kinds' functions: their class ids find no unit.
    for (const int cls : {int(ClassId::RotorRecuperator_On), int(ClassId::CoolantRecuperator_RecuperationLevel),
                          int(ClassId::BypassRecuperator_BypassLevel), int(ClassId::RotorRecuperator_FreezingThreat)})
        QTest::addRow("plate: get on %d finds no unit", cls)
            << "PlateRecuperator" << no << QStringLiteral("get %1").arg(cls) << no << "safe" << no;
    QTest::newRow("rotor: list level") << "RotorRecuperator" << no << "list Level" << no << "on 9100 safe"
                                       << invalid("list");
}

void TestAirTwinParts::commands()
{
    QFETCH(QString, type);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QString, values);
    QFETCH(QStringList, log);

    Bench bench(type);
    BelvoTest::MessageCapture cap(false);
    const Command command = AirTwin::sendAfter(bench, cap, before, step);
    QCOMPARE(bench.sentFor({command}), sent);
    QCOMPARE(bench.values(), values);
    QCOMPARE(AirTwin::criticals(cap), log);
}

// Switched on twice: both commands answered with true, each with its own key; a new session
// is then told true.
void TestAirTwinParts::humidifierKeepsWhatItWasTold()
{
    Bench bench("DuctHumidifier");
    const Command first = bench.send("set On true");
    const Command second = bench.send("set On true");
    QCOMPARE(bench.sentFor({first, second}), (QStringList{"ack On", "ack On", "On=true", "On=true"}));
    const QVector<Rozodu::SynItem*> states = bench.manager.synItems();
    QCOMPARE(states.at(0)->keyValue(), first.key);
    QCOMPARE(states.at(1)->keyValue(), second.key);
    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, QStringList{"On=true"});
}

// Twins built without a session manager: counted from birth all the same, and their units,
// reached directly, answer nothing and log nothing.
void TestAirTwinParts::withoutWriterSilent()
{
    for (const QString& type : kTypes) {
        auto rec = LightTest::record(type, kDevice);
        std::unique_ptr<EngineryCouple> twin;
        if (type.endsWith("AirFilter"))
            twin.reset(new AirFilterCouple(&rec->enginery, rec->providers, nullptr));
        else if (type == "DuctHumidifier")
            twin.reset(new DuctHumidifierCouple(&rec->enginery, rec->providers, nullptr));
        else
            twin.reset(new RecuperatorCouple(&rec->enginery, rec->providers, nullptr));
        QCOMPARE(twin->addRef(), 2);
        BelvoTest::MessageCapture cap(false);
        const QList<Rozodu::LbkFUnitBase*> units = twin->findChildren<Rozodu::LbkFUnitBase*>();
        QCOMPARE(units.size(), functionsOf(type).size());
        for (Rozodu::LbkFUnitBase* unit : units) {
            QVERIFY(!unit->writer());
            for (Action::Enum action : {Action::get, Action::set, Action::run}) {
                const QUuid key = QUuid::createUuid();
                Rozodu::SynItem item(&key, 0LL);
                item.setAction(action);
                auto* address = new Rozodu::Address;
                address->setId(kDevice);
                address->setCls(unit->clsId());
                item.set_address(address);
                unit->ProcessSynItem(&item);
            }
        }
        QVERIFY2(cap.texts().isEmpty(), qPrintable(type + ": " + cap.texts().join("; ")));
    }
}

void TestAirTwinParts::registrationFollowsTheCount_data()
{
    QTest::addColumn<QString>("type");
    for (const QString& type : kTypes)
        QTest::newRow(type.toLatin1()) << type;
}

// After the last release no unit of the twin or of its kind object answers; a new first
// reference registers every one again.
void TestAirTwinParts::registrationFollowsTheCount()
{
    QFETCH(QString, type);
    Bench bench(type);
    QCOMPARE(bench.twin->release(), 0);
    QVector<Command> commands;
    for (const AirTwin::Function& f : bench.functions)
        commands << bench.send("get " + f.name);
    QVERIFY(bench.manager.ackItems().isEmpty());
    QVERIFY(bench.manager.synItems().isEmpty());
    // What came meanwhile is not ours to answer later.
    bench.manager.variableManager().purge();

    QCOMPARE(bench.twin->addRef(), 1);
    QCOMPARE(bench.readers(), bench.classes());
    commands.clear();
    QStringList expected;
    for (const AirTwin::Function& f : bench.functions) {
        commands << bench.send("get " + f.name);
        expected << "ack " + f.name;
    }
    QCOMPARE(bench.sentFor(commands).mid(0, expected.size()), expected);
    QCOMPARE(bench.manager.synItems().size(), bench.functions.size());
}

// The first reference is taken under the lock every dispatch holds: a twin built on a loader
// thread while a dispatch runs registers nothing until the dispatch is over.
void TestAirTwinParts::firstReferenceWaitsForTheDispatchLock()
{
    std::vector<std::unique_ptr<Bench>> benches;
    for (const QString& type : kTypes) {
        benches.push_back(std::make_unique<Bench>(type));
        benches.back()->twin.reset();
    }
    QAtomicInt built(0);
    QVector<QThread*> loaders;
    QVector<EngineryCouple*> twins(int(benches.size()), nullptr);
    QThread* home = QThread::currentThread();
    {
        std::vector<std::unique_ptr<QMutexLocker>> dispatching;
        for (auto& bench : benches)
            dispatching.push_back(std::make_unique<QMutexLocker>(&bench->manager.mutex()));
        for (int i = 0; i < int(benches.size()); ++i) {
            Bench* bench = benches.at(size_t(i)).get();
            loaders << QThread::create([bench, &twins, &built, home, i] {
                EngineryCouple* twin = bench->factory(*bench);
                twin->moveToThread(home);
                twins[i] = twin;
                built.ref();
            });
            loaders.last()->start();
        }
        QTest::qWait(50);
        QCOMPARE(built.loadAcquire(), 0);
        for (auto& bench : benches)
            QVERIFY2(bench->readers().isEmpty(), qPrintable(bench->type));
    }
    for (QThread* loader : loaders) {
        QVERIFY(loader->wait(5000));
        delete loader;
    }
    QCOMPARE(built.loadAcquire(), int(benches.size()));
    for (int i = 0; i < int(benches.size()); ++i) {
        Bench& bench = *benches.at(size_t(i));
        bench.twin.reset(twins.at(i));
        QVERIFY2(bench.readers() == bench.classes(), qPrintable(bench.type));
        QCOMPARE(bench.twin->addRef(), 2);
    }

    // The lock is recursive: a twin built inside a dispatch on the same thread registers at once.
    for (auto& bench : benches) {
        bench->twin.reset();
        QMutexLocker dispatching(&bench->manager.mutex());
        bench->twin.reset(bench->factory(*bench));
        QVERIFY2(bench->readers() == bench->classes(), qPrintable(bench->type));
    }
}

void TestAirTwinParts::unitsMoveWithTheTwin_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("inflow filter") << "InflowAirFilter" << "get Dirty" << QStringList{"ack Dirty", "Dirty=false"};
    QTest::newRow("outflow filter") << "OutflowAirFilter" << "get Dirty" << QStringList{"ack Dirty", "Dirty=false"};
    QTest::newRow("humidifier") << "DuctHumidifier" << "set On true" << QStringList{"ack On", "On=true"};
    QTest::newRow("plate recuperator") << "PlateRecuperator" << "get Threat"
                                       << QStringList{"ack Threat", "Threat=false"};
    QTest::newRow("rotor recuperator") << "RotorRecuperator" << "get Level" << QStringList{"ack Level", "Level=9100"};
    QTest::newRow("coolant recuperator") << "CoolantRecuperator" << "get On" << QStringList{"ack On", "On=true"};
    QTest::newRow("bypass recuperator") << "BypassRecuperator" << "get Bypass"
                                        << QStringList{"ack Bypass", "Bypass=8300"};
}

// Built on a loader thread and moved: the kind object and every unit follow as descendants,
// and a command is answered on the thread the twin now lives on.
void TestAirTwinParts::unitsMoveWithTheTwin()
{
    QFETCH(QString, type);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);

    Bench bench(type, true);
    const QList<Rozodu::LbkFUnitBase*> units = bench.allUnits();
    QCOMPARE(units.size(), bench.functions.size());
    // The kind object and its units are descendants too.
    QCOMPARE(AirTwin::threadFault(bench, units.size()), QString());
    QCOMPARE(bench.readers(), bench.classes());

    // The answer is made on this thread, where the unit says it changed.
    const Rozodu::LbkFUnitBase* target = nullptr;
    for (const Rozodu::LbkFUnitBase* unit : units)
        if (unit->clsId() == bench.cls(step.section(' ', 1, 1)))
            target = unit;
    QVERIFY(target);
    QThread* answeredOn = nullptr;
    QObject::connect(target, &Rozodu::LbkFUnitBase::changed, target,
                     [&answeredOn] { answeredOn = QThread::currentThread(); }, Qt::DirectConnection);
    QCOMPARE(bench.sentFor({bench.send(step)}), sent);
    if (step.startsWith("set"))
        QCOMPARE(answeredOn, QThread::currentThread());
}

void TestAirTwinParts::kindObjectGoesBeforeTheAlert_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("plate") << "PlateRecuperator" << QStringList{"alert"};
    QTest::newRow("rotor") << "RotorRecuperator" << QStringList{"kind", "alert"};
    QTest::newRow("coolant") << "CoolantRecuperator" << QStringList{"kind", "alert"};
    QTest::newRow("bypass") << "BypassRecuperator" << QStringList{"kind", "alert"};
}

// Destroyed, a recuperator deletes its kind object before its own unit, and leaves no reader.
void TestAirTwinParts::kindObjectGoesBeforeTheAlert()
{
    QFETCH(QString, type);
    QFETCH(QStringList, order);

    Bench bench(type);
    QStringList gone;
    if (QObject* kind = bench.kindObject())
        QObject::connect(kind, &QObject::destroyed, [&gone] { gone << "kind"; });
    QObject::connect(bench.units().first(), &QObject::destroyed, [&gone] { gone << "alert"; });
    bench.twin.reset();
    QCOMPARE(gone, order);
    QCOMPARE(AirTwin::goneFault(bench, 0, {"get " + bench.functions.first().name}), QString());
}

// Unloaded while its answers wait in the gateway's conveyors: the answers go out on their time
// and nothing reaches the destroyed twins; a later command to them is answered by no one.
void TestAirTwinParts::unloadWhileAnswersAreQueued()
{
    Synchronizer::QPnxService gateway;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::vector<std::unique_ptr<EngineryCouple>> twins;
    int id = 500;
    QVector<QPair<int, int>> addresses;
    for (const QString& type : kTypes) {
        records.push_back(LightTest::record(type, ++id));
        LightTest::Record& rec = *records.back();
        if (type.endsWith("AirFilter"))
            twins.emplace_back(new AirFilterCouple(&rec.enginery, rec.providers, &gateway));
        else if (type == "DuctHumidifier")
            twins.emplace_back(new DuctHumidifierCouple(&rec.enginery, rec.providers, &gateway));
        else
            twins.emplace_back(new RecuperatorCouple(&rec.enginery, rec.providers, &gateway));
        for (const AirTwin::Function& f : functionsOf(type))
            addresses << qMakePair(id, f.cls);
    }
    const auto dispatchAll = [&] {
        for (const auto& address : addresses) {
            const QUuid key = QUuid::createUuid();
            Rozodu::SynItem item(&key, 0LL);
            item.setAction(address.second == int(ClassId::DuctHumidifier_On) ? Action::set : Action::get);
            auto* a = new Rozodu::Address;
            a->setId(address.first);
            a->setCls(address.second);
            item.set_address(a);
            if (address.second == int(ClassId::DuctHumidifier_On))
                item.set_data(Rozodu::createAtom(true));
            QMutexLocker lock(&gateway.variableManager().mutex());
            gateway.variableManager().processItem(&item);
        }
    };
    BelvoTest::MessageCapture cap(false);
    dispatchAll();
    QCOMPARE(gateway.pendingAcknowledgements(), addresses.size());
    QCOMPARE(gateway.pendingStateItems(), addresses.size());

    twins.clear();
    for (const auto& address : addresses)
        QVERIFY(!gateway.variableManager().classIdReader(address));
    dispatchAll();
    gateway.variableManager().purge();
    QCOMPARE(gateway.pendingAcknowledgements(), addresses.size());
    QCOMPARE(gateway.pendingStateItems(), addresses.size());

    // Due, the answers leave the conveyors without the twins.
    QTest::qWait(1300);
    gateway.processJktDelayConveyor();
    QCOMPARE(gateway.pendingAcknowledgements(), 0);
    QCOMPARE(gateway.pendingStateItems(), 0);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
}

BELVO_TEST_MAIN(TestAirTwinParts)
#include "tst_airtwinparts.moc"
