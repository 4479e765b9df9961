// The measuring sensor and capillary thermostat twins of demo mode on the recording session
// manager with the real variable manager: the units and the demo resource each twin is built
// with, what it registers and when, what a new session is told, what its flags and its chart
// answer and when, the walk of the reading tick by tick (driven through the resource's tick,
// not in real time), and how the twins move between threads and go away.
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"
#include "entities/ventilation/simulated/CapillaryThermostatCouple.h"
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"
#include "entities/ventilation/simulated/ThermoSensorCouple.h"
#include "history/HistoryRegistration.h"
#include "history/demo/EngLbkResource.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "sync/variables/VariableManager.h"
#include "support/TestMain.h"

#include <QFile>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using AirTwin::Command;
using AirTwin::kDevice;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

// One kind of twin: its record type, its functions, the published value's class id, the series
// file, the walk's bounds and the start values it may draw.
struct Kind
{
    QString type;
    int flag = 0;  // failure or triggered
    int chart = 0; // 0: none
    int value = 0; // 0: none
    QString file;
    unsigned int low = 0;
    unsigned int high = 0;
    unsigned int firstMin = 0;
    unsigned int firstMax = 0;
    unsigned int firstGrid = 1;
};

Kind kindOf(const QString& name)
{
    if (name == "duct")
        return {"DuctTemperatureSensor", ClassId::DuctTemperatureSensor_Failure, ClassId::DuctTemperatureSensor_Chart,
                ClassId::DuctTemperatureSensor_Temperature, "TmpLbkData.json", 28315, 30315, 28315, 30215, 100};
    if (name == "immersion")
        return {"ImmersionTemperatureSensor", ClassId::ImmersionTemperatureSensor_Failure,
                ClassId::ImmersionTemperatureSensor_Chart, ClassId::ImmersionTemperatureSensor_Temperature,
                "TmpLbkData.json", 28315, 30315, 28315, 30215, 100};
    if (name == "humidity")
        return {"DuctHumiditySensor", ClassId::DuctHumiditySensor_Failure, ClassId::DuctHumiditySensor_Chart,
                ClassId::DuctHumiditySensor_Humidity, "HumiLbkData.json", 3000, 7000, 3000, 6900, 100};
    if (name == "pressure")
        return {"AirDifferentialPressureSensor", ClassId::AirDifferentialPressureSensor_Failure,
                ClassId::AirDifferentialPressureSensor_Chart, ClassId::AirDifferentialPressureSensor_PressureDrop,
                "PressLbkData.json", 2000, 2700, 2000, 2699, 1};
    return {"CapillaryThermostat", ClassId::CapillaryThermostat_Triggered, 0, 0, QString(), 0, 0, 0, 0, 1};
}

const QStringList kMeasuring{"duct", "immersion", "humidity", "pressure"};

// Pairs of (a value made current first, or -1 for none; the value the next tick publishes).
using Script = QVector<QPair<int, int>>;

// A series as text, one "<ms since epoch>:<value>[!]" per point, "!" marking an invalid one.
QStringList pointsOf(const LbkSeries& series, int count = -1)
{
    QStringList out;
    for (int i = 0; i < series.size() && (count < 0 || i < count); ++i) {
        const LbkPoint& p = series.at(i);
        out << QStringLiteral("%1:%2%3")
                   .arg(p.timestamp().toMSecsSinceEpoch())
                   .arg(p.value())
                   .arg(p.isValid() ? "" : "!");
    }
    return out;
}

AirTwin::Table functionsOf(const Kind& k)
{
    if (!k.chart)
        return {{"Triggered", k.flag, AirTwin::boolValue()}};
    return {{"Failure", k.flag, AirTwin::boolValue()}, {"Chart", k.chart, AirTwin::requestValue()}};
}

AirTwin::Factory factoryOf(const Kind& k)
{
    if (k.type.endsWith("TemperatureSensor"))
        return AirTwin::couple<ThermoSensorCouple>();
    if (k.type == "DuctHumiditySensor")
        return AirTwin::couple<DuctHumiditySensorCouple>();
    if (k.type == "AirDifferentialPressureSensor")
        return AirTwin::couple<AirPressureSensorCouple>();
    return AirTwin::couple<CapillaryThermostatCouple>();
}

struct Bench : AirTwin::Bench
{
    explicit Bench(const QString& name, bool onLoader = false, int device = kDevice)
        : AirTwin::Bench(kindOf(name).type, functionsOf(kindOf(name)), factoryOf(kindOf(name)), onLoader, device)
        , kind(kindOf(name))
    {
    }

    // The demo resource, a direct child of the twin; none for the thermostat.
    DriftingLbkResource* resource() const
    {
        const auto found = twin->findChildren<ChartResource*>(QString(), Qt::FindDirectChildrenOnly);
        return found.size() == 1 ? qobject_cast<DriftingLbkResource*>(found.first()) : nullptr;
    }
    QList<Rozodu::LbkDataSetFUnit*> charts() const
    {
        return twin->findChildren<Rozodu::LbkDataSetFUnit*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The flag accessor of the twin's interface, and the subtype where the twin has one.
    bool flag() const
    {
        if (auto* t = dynamic_cast<Rozodu::JILbkSensorAlerts*>(twin.get()))
            return t->failure();
        return dynamic_cast<Rozodu::JILbkAlertSensor*>(twin.get())->triggeried();
    }

    // Whether a state item under the chart's class id went out since the last clear.
    bool charted() const
    {
        const QVector<Rozodu::SynItem*> items = manager.synItems();
        return std::any_of(items.cbegin(), items.cend(),
                           [this](const Rozodu::SynItem* item) { return item->get_address()->cls() == kind.chart; });
    }

    // The state items published under the value's class id since the last clear.
    QVector<const Rozodu::SynItem*> published() const
    {
        QVector<const Rozodu::SynItem*> out;
        for (const Rozodu::SynItem* item : manager.synItems())
            if (item->get_address()->cls() == kind.value)
                out << item;
        return out;
    }

    Kind kind;
};

// Empty when the item is a walk report of the twin: a state with the null key, stamped between
// the times with no delay, on the value's address without a path, holding an unsigned short
// that reads back through the client's holder table as the same number; else what is not.
QString reportFault(const Bench& bench, const Rozodu::SynItem* item, const QDateTime& from, const QDateTime& to)
{
    QString fault;
    if (item->action() != Action::state)
        fault += "not a state; ";
    if (!item->keyValue().isNull())
        fault += "key; ";
    if (item->timestamp() < from || item->timestamp() > to)
        fault += "stamp; ";
    const Rozodu::Address* a = item->get_address();
    if (a->id() != bench.id || a->cls() != bench.kind.value || a->withPath() || !a->path().isEmpty())
        fault += "address; ";
    const auto* atom = dynamic_cast<const Rozodu::AtomData<unsigned short>*>(item->get_data());
    if (!atom)
        return fault + "holder; ";
    Rozodu::SynItem back;
    back.fill(item->save());
    if (back.getRawData().value("value").toInt(-1) != int(atom->value()))
        fault += "read back; ";
    // The pressure drop is a signed number on the client's side: the number travels the same.
    if (bench.kind.value == ClassId::AirDifferentialPressureSensor_PressureDrop) {
        const auto* drop = dynamic_cast<const Rozodu::AtomData<short>*>(back.get_data());
        if (!drop || int(drop->value()) != int(atom->value()))
            fault += "signed read back; ";
    }
    return fault;
}

unsigned int valueOf(const Rozodu::SynItem* item)
{
    return unsigned(item->getRawData().value("value").toInt(-1));
}

LbkPoint point(const QDateTime& t, unsigned int value)
{
    LbkPoint p(value);
    p.setFlags(t, true, false);
    return p;
}

// Empty when the chart was answered as a chart is: one acknowledgement and one state with the
// command's key under the chart's class id, stamped 10 and 40 ms after a moment between the
// command and the answer's sending, the state carrying a non-empty answer; else what is not.
QString chartFault(const Bench& bench, const Command& c)
{
    const auto& acks = bench.manager.ackBundles;
    QVector<const Rozodu::SynItem*> states;
    QDateTime stateArrived;
    for (const auto& bundle : bench.manager.synBundles)
        for (const auto& item : bundle.items)
            if (item->get_address()->cls() == bench.kind.chart) {
                states << item.data();
                stateArrived = bundle.arrived;
            }
    if (acks.size() != 1 || acks.first().items.size() != 1 || states.size() != 1)
        return QStringLiteral("%1 acks, %2 states").arg(acks.size()).arg(states.size());
    QString fault;
    const Rozodu::AckItem* ack = acks.first().items.first().data();
    const Rozodu::SynItem* state = states.first();
    if (ack->keyValue() != c.key || state->keyValue() != c.key)
        fault += "key; ";
    if (ack->get_address()->id() != bench.id || ack->get_address()->cls() != bench.kind.chart
        || state->get_address()->id() != bench.id)
        fault += "address; ";
    const QDateTime ackBase = ack->timestamp().addMSecs(-10);
    if (ackBase < c.from || ackBase > acks.first().arrived)
        fault += "ack stamp; ";
    const QDateTime stateBase = state->timestamp().addMSecs(-40);
    if (stateBase < ackBase || stateBase > stateArrived)
        fault += "state stamp; ";
    if (state->action() != Action::state || !dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(state->get_data())
        || state->getRawData().value("value").toObject().isEmpty())
        fault += "answer; ";
    return fault;
}

QStringList invalid(const char* action)
{
    return {QStringLiteral("invalid Action:  \"%1\"").arg(action)};
}

} // namespace

class TestAirTwinSensors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_timer.reset(new AppTimer);
        // The series the twins walk are the history layer's demo series.
        registerHistoryMakers();
    }

    void frame_data();
    void frame();
    void foreignTypeMatchesNoFamily();
    void commands_data();
    void commands();
    void walk_data();
    void walk();
    void sameKindSharesTheSeries();
    void charts_data();
    void charts();
    void movesWithTheTwin_data();
    void movesWithTheTwin();
    void withoutManagerSilent();
    void unloadDuringWalkAndCharts();

private:
    std::unique_ptr<AppTimer> m_timer;
};

void TestAirTwinSensors::frame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("subtype");
    QTest::newRow("duct temperature") << "duct" << 0;
    QTest::newRow("immersion temperature") << "immersion" << 1;
    QTest::newRow("duct humidity") << "humidity" << -2;
    QTest::newRow("differential pressure") << "pressure" << -2;
    QTest::newRow("capillary thermostat") << "capillary" << -2;
}

// Each twin's flag unit (the manager as writer, answer mode 0 with the default latencies, set
// and reset refused), its chart unit (no writer) and its resource, all children of the twin;
// registration by reference count; one initial item; nothing sent before the session starts.
void TestAirTwinSensors::frame()
{
    QFETCH(QString, kind);
    QFETCH(int, subtype);

    Bench bench(kind);
    const Kind& k = bench.kind;
    const QList<Rozodu::LbkFUnitBase*> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(AirTwin::unitsFault(bench, units, {k.flag}, {bench.name(k.flag)}), QString());
    QCOMPARE(bench.flag(), false);
    if (auto* thermo = qobject_cast<ThermoSensorCouple*>(bench.twin.get()))
        QCOMPARE(thermo->subtype(), subtype);

    const QList<Rozodu::LbkDataSetFUnit*> charts = bench.charts();
    QCOMPARE(charts.size(), k.chart ? 1 : 0);
    DriftingLbkResource* resource = bench.resource();
    QCOMPARE(resource != nullptr, k.chart != 0);
    if (k.chart) {
        QCOMPARE(charts.first()->clsId(), k.chart);
        // Failure, then chart, as declared; the resource after them.
        const QObjectList children = bench.twin->children();
        QVERIFY(children.indexOf(units.first()) < children.indexOf(charts.first()));
        QVERIFY(children.indexOf(charts.first()) < children.indexOf(resource));
        // Answers go out as items, from the kind's demo series as the file holds it; the
        // current value is the resource's own (no legacy variable).
        QVERIFY(resource->useJSONPacket());
        QCOMPARE(resource->entry(ChartEntry), qMakePair(k.chart, k.chart));
        QCOMPARE(resource->entry(CurrentEntry), qMakePair(-1, k.value));
        QCOMPARE(resource->drift().low, k.low);
        QCOMPARE(resource->drift().high, k.high);
        QVERIFY(QFile::exists(":/JSONs/" + k.file));
        const LbkSeries& series = resource->seriesRef();
        QCOMPARE(series.size(), 981);
        const auto byValue = [](const LbkPoint& a, const LbkPoint& b) { return a.value() < b.value(); };
        const auto [lo, hi] = std::minmax_element(series.cbegin(), series.cend(), byValue);
        const bool temperature = k.file == "TmpLbkData.json";
        QCOMPARE(lo->value(), temperature ? 27915u : 2025u);
        QCOMPARE(hi->value(), temperature ? 30815u : 3815u);
        QCOMPARE(series.last().timestamp(), m_timer->startDateTime());
        QVERIFY(!resource->tickTimer().isActive());
        QVERIFY(!resource->current().isValid());
    }

    // Subscribed from birth; a second reference registers nothing more, the last release takes
    // every reader back, a new first reference registers them again.
    QVector<int> classes = bench.classes();
    std::sort(classes.begin(), classes.end());
    QCOMPARE(AirTwin::referenceFault(bench, classes), QString());

    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, QStringList{(k.chart ? "Failure" : "Triggered") + QStringLiteral("=false")});
    QCOMPARE(AirTwin::quietFault(bench, false), QString());

    // The thermostat has nothing to start.
    if (!k.chart) {
        BelvoTest::MessageCapture cap(false);
        bench.twin->startAutofilling();
        QVERIFY(bench.manager.synItems().isEmpty());
        QVERIFY(bench.twin->findChildren<QTimer*>().isEmpty());
        QCOMPARE(cap.texts(), QStringList());
    }
}

// A temperature twin of a record of another type has no kind: both its units keep class 0, and
// the failure, registered first, holds the one reader there; its resource reports under no
// class. A humidity twin of such a record has no function either, as its live side reads none.
void TestAirTwinSensors::foreignTypeMatchesNoFamily()
{
    AirTwin::Bench thermo("InflowDuctFan", {}, AirTwin::couple<ThermoSensorCouple>());
    auto* twin = qobject_cast<ThermoSensorCouple*>(thermo.twin.get());
    QCOMPARE(twin->subtype(), -1);
    const QList<Rozodu::LbkFUnitBase*> units = thermo.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units.first()->clsId(), int(ClassId::Unknown));
    QCOMPARE(twin->findChild<Rozodu::LbkDataSetFUnit*>()->clsId(), int(ClassId::Unknown));
    QCOMPARE(thermo.manager.variableManager().classIdReader(qMakePair(kDevice, 0)),
             static_cast<Rozodu::JIItemReader*>(units.first()));
    twin->startAutofilling();
    QVERIFY(thermo.manager.synItems().isEmpty());
    QCOMPARE(twin->release(), 0);
    QVERIFY(!thermo.manager.variableManager().classIdReader(qMakePair(kDevice, 0)));

    AirTwin::Bench humidity("InflowDuctFan", {}, AirTwin::couple<DuctHumiditySensorCouple>());
    QCOMPARE(humidity.units().first()->clsId(), int(ClassId::Unknown));
    QCOMPARE(humidity.twin->findChild<Rozodu::LbkDataSetFUnit*>()->clsId(), int(ClassId::Unknown));
}

// Rows: a twin, earlier commands, then one command and all it gives: what went out, the flag
// after it, and the critical lines it logged.
void TestAirTwinSensors::commands_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("log");

    const QStringList no;
    for (const QString& kind : kMeasuring) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": get failure") << kind << no << "get Failure"
                                           << QStringList{"ack Failure", "Failure=false"} << no;
        QTest::newRow(k + ": set failure refused") << kind << no << "set Failure true" << no << invalid("set");
        QTest::newRow(k + ": reset failure refused") << kind << no << "reset Failure" << no << invalid("reset");
        QTest::newRow(k + ": get chart refused") << kind << no << "get Chart" << no << invalid("get");
        QTest::newRow(k + ": set chart refused") << kind << no << "set Chart x" << no << invalid("set");
        // The published value has no unit: nobody answers.
        QTest::newRow(k + ": get the published value")
            << kind << no << QStringLiteral("get %1").arg(kindOf(kind).value) << no << no;
    }
    QTest::newRow("duct: get failure after a refused set")
        << "duct" << QStringList{"set Failure true"} << "get Failure" << QStringList{"ack Failure", "Failure=false"}
        << no;
    QTest::newRow("duct: run failure") << "duct" << no << "run Failure"
                                       << QStringList{"ack Failure", "Failure=<none>"} << no;
    QTest::newRow("humidity: list failure") << "humidity" << no << "list Failure" << no << invalid("list");
    QTest::newRow("pressure: state chart") << "pressure" << no << "state Chart x" << no << invalid("state");
    QTest::newRow("capillary: get triggered") << "capillary" << no << "get Triggered"
                                              << QStringList{"ack Triggered", "Triggered=false"} << no;
    QTest::newRow("capillary: set triggered refused") << "capillary" << no << "set Triggered true" << no
                                                      << invalid("set");
    QTest::newRow("capillary: reset triggered refused") << "capillary" << no << "reset Triggered" << no
                                                        << invalid("reset");
    QTest::newRow("capillary: get after a refused set")
        << "capillary" << QStringList{"set Triggered true"} << "get Triggered"
        << QStringList{"ack Triggered", "Triggered=false"} << no;
}

void TestAirTwinSensors::commands()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, log);

    Bench bench(kind);
    BelvoTest::MessageCapture cap(false);
    const Command command = AirTwin::sendAfter(bench, cap, before, step);
    // A chart job would answer from the pool: none may have been started.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(bench.sentFor({command}), sent);
    QCOMPARE(bench.flag(), false);
    QCOMPARE(AirTwin::criticals(cap), log);
}

void TestAirTwinSensors::walk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Script>("script");
    QTest::addColumn<unsigned int>("min");
    QTest::addColumn<unsigned int>("max");

    using S = Script;
    // Down from the top first, so the step is known to be negative at the bottom.
    const S temperature{{30315, 30265}, {28315, 28365}, {30315, 30265}, {-1, 30215}};
    QTest::newRow("duct temperature") << "duct" << temperature << 28315u << 30315u;
    QTest::newRow("immersion temperature") << "immersion" << temperature << 28315u << 30315u;
    QTest::newRow("duct humidity") << "humidity" << S{{7000, 6950}, {3000, 3050}, {7000, 6950}} << 3000u << 7000u;
    // The bounds are tested before the step, and the pressure is not aligned to them.
    QTest::newRow("differential pressure")
        << "pressure" << S{{2700, 2650}, {2001, 1951}, {-1, 2001}, {2699, 2749}, {-1, 2699}} << 1951u << 2749u;
}

// From the session start the resource publishes a value a second: the first drawn within the
// kind's start values, each next one a step of 50 on, turning at the bounds; each appended to
// the history and published with the null key and no delay. A second session start reports the
// value it stands at and walks on from there; the last release does not stop the walk.
void TestAirTwinSensors::walk()
{
    QFETCH(QString, kind);
    QFETCH(Script, script);
    QFETCH(unsigned int, min);
    QFETCH(unsigned int, max);

    Bench bench(kind);
    const Kind& k = bench.kind;
    DriftingLbkResource* resource = bench.resource();
    QVERIFY(resource);
    const int fileSize = resource->seriesRef().size();

    // The session start: the first value at once, and the tick armed, precise, a second ahead.
    // The test never spins the event loop, so that tick never comes: it drives the ticks itself.
    QDateTime from = QDateTime::currentDateTime();
    bench.twin->startAutofilling();
    QVector<QPair<QDateTime, QDateTime>> windows{{from, QDateTime::currentDateTime()}};
    QVERIFY(resource->tickTimer().isActive());
    QCOMPARE(resource->tickTimer().interval(), 1000);
    QCOMPARE(resource->tickTimer().timerType(), Qt::PreciseTimer);
    QCOMPARE(resource->interval(), 1000);
    QCOMPARE(bench.published().size(), 1);
    const unsigned int first = valueOf(bench.published().first());
    QVERIFY2(first >= k.firstMin && first <= k.firstMax && (first - k.firstMin) % k.firstGrid == 0,
             qPrintable(QString::number(first)));
    QCOMPARE(qAbs(resource->delta()), 50);
    QCOMPARE(resource->seriesRef().size(), fileSize + 1);
    QVERIFY(resource->current().isValid());

    QDateTime t = m_timer->localDateTime();
    QVector<QDateTime> tickTimes;
    const auto tick = [&] {
        t = t.addSecs(1);
        tickTimes << t;
        from = QDateTime::currentDateTime();
        resource->onSingleShot(t);
        windows << qMakePair(from, QDateTime::currentDateTime());
    };
    for (const auto& step : script) {
        if (step.first >= 0) {
            from = QDateTime::currentDateTime();
            resource->fillCurrentValue(point(t = t.addSecs(1), unsigned(step.first)));
            tickTimes << t;
            windows << qMakePair(from, QDateTime::currentDateTime());
        }
        tick();
        QCOMPARE(resource->current().value(), unsigned(step.second));
    }
    unsigned int last = resource->current().value();
    for (int i = 0; i < 60; ++i) {
        tick();
        const unsigned int now = resource->current().value();
        QVERIFY2((now == last + 50 || now == last - 50) && now >= min && now <= max,
                 qPrintable(QStringLiteral("%1 after %2").arg(now).arg(last)));
        QCOMPARE(resource->current().timestamp(), t);
        last = now;
    }

    // Everything published is what the history gained, in order, each a plain walk report.
    const QVector<const Rozodu::SynItem*> items = bench.published();
    QCOMPARE(items.size(), windows.size());
    QCOMPARE(resource->seriesRef().size(), fileSize + items.size());
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(reportFault(bench, items.at(i), windows.at(i).first, windows.at(i).second), QString());
        const LbkPoint& p = resource->seriesRef().at(fileSize + i);
        QCOMPARE(valueOf(items.at(i)), p.value());
        QVERIFY(p.isValid());
        if (i > 0)
            QCOMPARE(p.timestamp(), tickTimes.at(i - 1));
    }
    QCOMPARE(bench.manager.synItems().size(), items.size());
    QVERIFY(bench.manager.ackItems().isEmpty());

    // A second session start: the value it stands at, reported again and not recorded again;
    // the walk keeps its step and goes on from there.
    const int delta = resource->delta();
    bench.manager.clear();
    from = QDateTime::currentDateTime();
    bench.twin->startAutofilling();
    QCOMPARE(bench.published().size(), 1);
    QCOMPARE(reportFault(bench, bench.published().first(), from, QDateTime::currentDateTime()), QString());
    QCOMPARE(valueOf(bench.published().first()), last);
    QCOMPARE(resource->seriesRef().size(), fileSize + items.size());
    QCOMPARE(resource->delta(), delta);
    QVERIFY(resource->tickTimer().isActive());

    // The last reference gone, and the failure still false: the walk goes on.
    QCOMPARE(bench.twin->release(), 0);
    bench.manager.clear();
    tick();
    QCOMPARE(bench.published().size(), 1);
    QVERIFY(valueOf(bench.published().first()) == last + 50 || valueOf(bench.published().first()) == last - 50);
    QCOMPARE(bench.flag(), false);
}

// Two twins of one kind start from the same series, each walking on its own copy.
void TestAirTwinSensors::sameKindSharesTheSeries()
{
    for (const QString& kind : kMeasuring) {
        Bench a(kind, false, kDevice);
        Bench b(kind, false, kDevice + 1);
        const LbkSeries shared = a.resource()->series();
        QCOMPARE(pointsOf(b.resource()->series()), pointsOf(shared));
        a.twin->startAutofilling();
        b.twin->startAutofilling();
        QCOMPARE(pointsOf(a.resource()->seriesRef(), shared.size()), pointsOf(shared));
        QCOMPARE(pointsOf(b.resource()->seriesRef(), shared.size()), pointsOf(shared));
        QCOMPARE(a.resource()->seriesRef().size(), shared.size() + 1);
        QCOMPARE(b.resource()->seriesRef().size(), shared.size() + 1);
        QCOMPARE(a.published().size(), 1);
        QCOMPARE(b.published().size(), 1);
        QCOMPARE(b.published().first()->get_address()->id(), kDevice + 1);
    }
}

void TestAirTwinSensors::charts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("walking");
    for (const QString& kind : kMeasuring) {
        QTest::newRow(qPrintable(kind + ": from the series alone")) << kind << false;
        QTest::newRow(qPrintable(kind + ": while walking")) << kind << true;
    }
}

// A run with a request on the chart function is answered from the pool: acknowledged 10 ms and
// answered 40 ms after the answer is ready, under the command's key. A run without a request
// object is warned about and answered by no one.
void TestAirTwinSensors::charts()
{
    QFETCH(QString, kind);
    QFETCH(bool, walking);

    Bench bench(kind);
    if (walking)
        bench.twin->startAutofilling();
    bench.manager.clear();
    BelvoTest::MessageCapture cap(false);
    const Command c = bench.send("run Chart x");
    QTRY_VERIFY(!bench.manager.ackItems().isEmpty());
    QTRY_VERIFY(bench.charted());
    QCOMPARE(chartFault(bench, c), QString());

    bench.manager.clear();
    bench.send("run Chart");
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    QVERIFY(bench.manager.ackItems().isEmpty());
    for (const Rozodu::SynItem* item : bench.manager.synItems())
        QCOMPARE(item->get_address()->cls(), bench.kind.value);
    QCOMPARE(cap.texts(QtWarningMsg),
             QStringList{QStringLiteral("run without a request object for class id %1").arg(bench.kind.chart)});
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
}

void TestAirTwinSensors::movesWithTheTwin_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kMeasuring + QStringList{"capillary"})
        QTest::newRow(qPrintable(kind)) << kind;
}

// Built on a loader thread and moved: the units, the chart unit and the resource with its tick
// timer follow; the walk is armed and the chart answered on the thread the twin now lives on.
void TestAirTwinSensors::movesWithTheTwin()
{
    QFETCH(QString, kind);

    Bench bench(kind, true);
    QThread* here = QThread::currentThread();
    QCOMPARE(AirTwin::threadFault(bench), QString());
    QCOMPARE(bench.units().size(), 1);
    QCOMPARE(bench.charts().size(), bench.kind.chart ? 1 : 0);
    QVector<int> classes = bench.classes();
    std::sort(classes.begin(), classes.end());
    QCOMPARE(bench.readers(), classes);

    BelvoTest::MessageCapture cap(false);
    QCOMPARE(bench.sentFor({bench.send("get " + bench.functions.first().name)}),
             (QStringList{"ack " + bench.functions.first().name, bench.functions.first().name + "=false"}));
    if (!bench.kind.chart)
        return;
    DriftingLbkResource* resource = bench.resource();
    QCOMPARE(resource->thread(), here);
    QCOMPARE(resource->tickTimer().thread(), here);
    bench.twin->startAutofilling();
    QVERIFY(resource->tickTimer().isActive());
    bench.manager.clear();
    const Command c = bench.send("run Chart x");
    QTRY_VERIFY(!bench.manager.ackItems().isEmpty());
    QTRY_VERIFY(bench.charted());
    QCOMPARE(chartFault(bench, c), QString());
    QCOMPARE(cap.texts(), QStringList());
}

// Without a session manager the twins walk and chart all the same, sending nothing and logging
// nothing.
void TestAirTwinSensors::withoutManagerSilent()
{
    BelvoTest::MessageCapture cap(false);
    for (const QString& kind : kMeasuring + QStringList{"capillary"}) {
        auto rec = LightTest::record(kindOf(kind).type, kDevice);
        std::unique_ptr<EngineryCouple> twin;
        if (kind == "capillary")
            twin.reset(new CapillaryThermostatCouple(&rec->enginery, rec->providers, nullptr));
        else if (kind == "humidity")
            twin.reset(new DuctHumiditySensorCouple(&rec->enginery, rec->providers, nullptr));
        else if (kind == "pressure")
            twin.reset(new AirPressureSensorCouple(&rec->enginery, rec->providers, nullptr));
        else
            twin.reset(new ThermoSensorCouple(&rec->enginery, rec->providers, nullptr));
        QCOMPARE(twin->addRef(), 2);
        twin->startAutofilling();
        if (auto* resource = twin->findChild<DriftingLbkResource*>()) {
            resource->onSingleShot(m_timer->localDateTime().addSecs(1));
            resource->sendWrite(QUuid::createUuid(), AirTwin::chartRequest());
        }
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(10);
    }
    QCOMPARE(cap.texts(), QStringList());
}

// Unloaded with its walk armed and a chart job under way, or with the job's answer already
// posted back: the resource goes with the twin, and nothing is sent afterwards, neither a walk
// report nor a chart answer. One wait covers every case.
void TestAirTwinSensors::unloadDuringWalkAndCharts()
{
    std::vector<std::unique_ptr<Bench>> benches;
    QVector<QPointer<QObject>> resources;
    int id = 700;
    for (bool posted : {false, true}) {
        for (const QString& kind : kMeasuring) {
            benches.push_back(std::make_unique<Bench>(kind, false, ++id));
            Bench& bench = *benches.back();
            bench.twin->startAutofilling();
            resources << QPointer<QObject>(bench.resource());
            bench.send("run Chart x");
            if (posted)
                QThreadPool::globalInstance()->waitForDone();
            bench.twin.reset();
        }
    }
    for (const QPointer<QObject>& resource : resources)
        QVERIFY(resource.isNull());
    QVector<qint64> sent;
    for (const auto& bench : benches) {
        sent << AirTwin::sentCount(*bench);
        QCOMPARE(AirTwin::goneFault(*bench, sent.last()), QString());
    }
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(1200);
    for (size_t i = 0; i < benches.size(); ++i) {
        Bench& bench = *benches.at(i);
        QCOMPARE(AirTwin::goneFault(bench, sent.at(int(i))), QString());
        // Each published its first value, and none had its chart answered.
        QCOMPARE(bench.manager.synItemCount, qint64(1));
        QCOMPARE(bench.manager.ackItemCount, qint64(0));
    }
}

BELVO_TEST_MAIN(TestAirTwinSensors)
#include "tst_airtwinsensors.moc"
