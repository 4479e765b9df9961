/*
 * Tests the demo history series that device and subsystem resources chart: how they are loaded or
 * generated, how sensor values drift, and how a subsystem combines its members. A Device bundles a
 * record, a twin and the resource under test, and a subsystem twin is given a list of such member
 * twins. Values enter a member through append, fillCurrentValue or a tick; the latter two also
 * move the subsystem's aggregate, and what is reported ends up in the recording manager, where the
 * tests read it back. Most time is simulated by passing timestamps to the tick, and the loaded
 * series are measured against the start time held by the clock member. The manager is shared by
 * the tests and emptied before each run, since several of them count its items.
 */
#include <QtTest>

#include "app/AppTimer.h"
#include "history/DemoSeriesTwins.h"
#include "history/HistoryRegistration.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/SeriesBuilders.h"
#include "history/demo/SubgLbkResource.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <thread>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace DemoSeriesTest;
using Rozodu::ClassId;

namespace {

using Make = std::function<EngLbkResource*(EngineryCouple*, const LoopbackEntries&, bool load)>;

// Hides the concrete resource class behind one function type, so that a data row can carry the
// class to test as a value. The load flag decides whether the resource takes over its class's
// series or starts empty.
template<class R>
Make maker()
{
    return [](EngineryCouple* owner, const LoopbackEntries& entries, bool load) {
        return new R(owner, entries, true, load);
    };
}

LoopbackEntries currentOn(ClassId::Enum cls)
{
    return {{CurrentEntry, qMakePair(-1, int(cls))}};
}

LbkPoint point(const QDateTime& t, unsigned int value, bool valid = true)
{
    LbkPoint p(value);
    p.setFlags(t, valid, false);
    return p;
}

// The file's first and last stamps as the loader reads them (local time), and its point count.
struct FileFacts
{
    // Stays zero if the file cannot be opened, so a comparison with a loaded series fails instead
    // of passing unnoticed.
    int count = 0;
    // Milliseconds from the first to the last stamp. The loader moves a series so that it ends at
    // the application's start, which leaves the distance as the part that can be compared with the
    // file.
    qint64 span = 0;
};

FileFacts factsOf(const QString& name)
{
    QFile f(":/JSONs/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray values = QJsonDocument::fromJson(f.readAll()).object().value("values").toArray();
    const auto stamp = [](const QJsonValue& v) {
        return QDateTime::fromString(v.toObject().value("timeStamp").toString(), Qt::ISODateWithMs);
    };
    return {values.size(), stamp(values.first()).msecsTo(stamp(values.last()))};
}

// Searches from the newest item back for the class and returns its value, whether it was sent as a
// short or as an int. An item of that class with another payload is passed over. The result for
// "nothing found" does not fit into 16 bits, so it cannot be taken for a short.
unsigned int lastShortValue(const BelvoTest::RecordingNavoManager& manager, ClassId::Enum cls)
{
    const QVector<Rozodu::SynItem*> items = manager.synItems();
    for (int i = items.size() - 1; i >= 0; --i) {
        if (items.at(i)->get_address()->cls() != int(cls))
            continue;
        if (const auto* s = dynamic_cast<const Rozodu::AtomData<unsigned short>*>(items.at(i)->get_data()))
            return s->value();
        if (const auto* n = dynamic_cast<const Rozodu::AtomData<int>*>(items.at(i)->get_data()))
            return unsigned(n->value());
    }
    return 0xFFFFFFFFu;
}

// A device twin of the given type that owns a resource made by make.
struct Device
{
    // The record comes first because the twin is built on a pointer to it, and the resource last
    // because it needs the finished twin as its owner. The power matters for lights, whose
    // subsystem weights their values by it.
    Device(BelvoTest::RecordingNavoManager& manager, int id, const QString& type, const Make& make,
           const LoopbackEntries& entries = {}, bool load = true, unsigned int power = 0)
        : record(enginery(id, type))
        , twin(QSharedPointer<MemberTwin>::create(record.get(), &manager, power))
    {
        twin->resource = make(twin.data(), entries, load);
    }
    EngLbkResource* resource() const { return twin->resource; }

    // Declared before the twin, and therefore destroyed after it, because the twin holds a plain
    // pointer to the record. Anyone who keeps a copy of the shared twin must let go of it before
    // the Device ends.
    std::unique_ptr<Zir::Enginery> record;
    QSharedPointer<MemberTwin> twin;
};

} // namespace

// QTest passes column values as QVariant, which needs the function type registered as a metatype.
Q_DECLARE_METATYPE(Make)

class TestDemoSeries : public QObject
{
    Q_OBJECT

    AppTimer m_clock;
    BelvoTest::RecordingNavoManager m_manager;

    QDateTime start() const { return m_clock.startDateTime(); }

private slots:
    void initTestCase() { registerHistoryMakers(); }
    // QtTest calls this before each data row as well, so the item counts in the tests start from
    // zero.
    void init() { m_manager.clear(); }

    void deviceSeriesFromTheirFiles_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("temperature") << maker<TmpSensorLbkResource>() << "TemperatureSensor" << "TmpLbkData.json";
        QTest::newRow("humidity") << maker<HumiSensorLbkResource>() << "DuctHumiditySensor" << "HumiLbkData.json";
        QTest::newRow("pressure") << maker<PressSensorLbkResource>() << "AirDifferentialPressureSensor"
                                  << "PressLbkData.json";
        QTest::newRow("air valve") << maker<AirValveLbkResource>() << "InflowAirValve" << "FlapLbkData.json";
        QTest::newRow("water valve") << maker<WaterValveLbkResource>() << "HeaterWaterValve" << "ValveLbkData.json";
        QTest::newRow("on/off") << maker<OnOffLbkResource>() << "DuctFan" << "OnOffLbkData.json";
    }
    // Every series ends exactly at the application's start and spans as its file; the resources
    // of a class share one copy until one of them appends, and the file is read once.
    void deviceSeriesFromTheirFiles()
    {
        QFETCH(Make, make);
        QFETCH(QString, type);
        QFETCH(QString, file);
        const FileFacts facts = factsOf(file);
        Device a(m_manager, 11, type, make);
        Device b(m_manager, 12, type, make);
        // A reference and not a copy, so the checks below see the buffer the resource itself uses.
        const LbkSeries& sa = a.resource()->seriesRef();
        QCOMPARE(sa.size(), facts.count);
        QCOMPARE(sa.last().timestamp(), start());
        QCOMPARE(sa.first().timestamp().msecsTo(sa.last().timestamp()), facts.span);
        for (const LbkPoint& p : sa)
            QVERIFY(p.isValid() && !p.isInconsistent());
        // Equal data pointers prove the sharing; equal contents would also hold for two separate
        // copies.
        QCOMPARE(b.resource()->seriesRef().constData(), sa.constData());

        // Appending detaches b: it gets its own buffer with one point more, while a keeps the
        // shared one at the file's length.
        b.resource()->append(point(start().addSecs(1), 1));
        QCOMPARE(sa.size(), facts.count);
        QCOMPARE(b.resource()->seriesRef().size(), facts.count + 1);
        QVERIFY(b.resource()->seriesRef().constData() != sa.constData());

        // Asked again (the archive loader does, for every project): nothing is read twice.
        TmpSensorLbkResource::loadAnnualVector();
        // Made after b's append, so it also shows that the appended point did not get into the
        // copy that new resources receive.
        Device c(m_manager, 13, type, make);
        QCOMPARE(c.resource()->seriesRef().constData(), sa.constData());

        Device none(m_manager, 14, type, make, {}, false);
        QVERIFY(none.resource()->seriesRef().isEmpty());
    }

    void valueFunctions_data()
    {
        QTest::addColumn<int>("function"); // 0 temperature, 1 hundredths, 2 truncation
        QTest::addColumn<double>("x");
        QTest::addColumn<unsigned int>("stored");
        // Hundredths of a kelvin: (10 + 273.15) * 100 = 28315.
        QTest::newRow("10 degrees") << 0 << 10.0 << 28315u;
        QTest::newRow("minus 10 degrees") << 0 << -10.0 << 26315u;
        QTest::newRow("percent") << 1 << 32.35 << 3235u;
        // Negative physical values wrap, so that sums of them come out right modulo 2^32.
        QTest::newRow("minus half") << 1 << -0.5 << 4294967246u;
        QTest::newRow("not a number") << 1 << qQNaN() << 0u;
        QTest::newRow("truncated up") << 2 << 2.9 << 2u;
        // Truncation goes towards zero, so -1.7 becomes -1, which wraps to 2^32 - 1. Rounding down
        // would give -2.
        QTest::newRow("truncated negative") << 2 << -1.7 << 4294967295u;
        QTest::newRow("truncated not a number") << 2 << qQNaN() << 0u;
    }
    void valueFunctions()
    {
        QFETCH(int, function);
        QFETCH(double, x);
        QFETCH(unsigned int, stored);
        // The order has to match the numbers in the "function" column: temperature, humidity for
        // hundredths, pressure for truncation.
        const ChartResource::NavoLbkFns* fns[] = {&TmpSensorLbkResource::functions, &HumiSensorLbkResource::functions,
                                                  &PressSensorLbkResource::functions};
        QCOMPARE(fns[function]->fromPhysical(x), stored);
    }

    // The client's and the gateway's archive loaders may both fill a series first: one file's
    // worth results, never two.
    void sharedSeriesFilledOnce()
    {
        // A local series takes the place of a class's shared one, so the threads find it empty
        // whatever other tests have loaded before.
        LbkSeries shared;
        std::vector<std::thread> threads;
        for (int i = 0; i < 6; ++i) {
            threads.emplace_back([&shared] {
                EngLbkResource::loadShared(":/JSONs/OnOffLbkData.json", shared, &OnOffLbkResource::functions,
                                           EngLbkResource::Fallback::Composition);
            });
        }
        // The size may be read only after all threads have ended; until then one of them could
        // still be writing.
        for (std::thread& t : threads)
            t.join();
        // The number of points in the file. If two of the six threads both filled the series,
        // there would be 60.
        QCOMPARE(shared.size(), 30);
    }

    void lightsChartTheMeander_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("charted");
        QTest::newRow("dimmable") << "DimmingLight" << true;
        QTest::newRow("switched") << "SwitchingLight" << true;
        QTest::newRow("other owner") << "TemperatureSensor" << false;
    }
    void lightsChartTheMeander()
    {
        QFETCH(QString, type);
        QFETCH(bool, charted);
        Device light(m_manager, 21, type, maker<GLightingLbkResource>());
        const LbkSeries& s = light.resource()->seriesRef();
        QCOMPARE(s.isEmpty(), !charted);
        if (!charted)
            return;
        // Built separately with the same functions, to show that the light's resource holds the
        // complete generated series.
        const LbkSeries expected = EngLbkResource::buildMeander(&GLightingLbkResource::functions);
        QCOMPARE(s.size(), expected.size());
        QCOMPARE(s.first().timestamp(), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
        QVERIFY(s.last().timestamp() <= start());
        // The series ends switched off, so a light's last charted value is 0.
        QCOMPARE(s.last().value(), 0u);
        for (const LbkPoint& p : s) {
            QVERIFY(p.value() <= 1u);
            // The first point is exempt: it lies at midnight, where the series begins, and not at
            // a switching time. Other points with value 1 must fall on 10:00 from Monday to
            // Friday, days 1 to 5 in Qt.
            if (p.value() == 1u && p.timestamp() != s.first().timestamp()) {
                QCOMPARE(p.timestamp().time(), QTime(10, 0));
                QVERIFY(p.timestamp().date().dayOfWeek() <= 5);
            }
        }
    }

    // Without its file a device class charts a generated temperature-like curve: the level steps
    // through the class's function, the waves around its zero, so a temperature stays valid
    // between 21.5 - 4 and 22.5 + 4 degrees.
    void missingFileGivesTheFallback()
    {
        // A local series again, so the fallback does not end up in the one the temperature
        // resources share.
        LbkSeries shared;
        EngLbkResource::loadShared(":/JSONs/NoSuchSeries.json", shared, &TmpSensorLbkResource::functions,
                                   EngLbkResource::Fallback::Composition);
        const LbkSeries expected = EngLbkResource::buildComposition(&TmpSensorLbkResource::functions);
        QCOMPARE(shared.size(), expected.size());
        QVERIFY(shared.size() > 1000);
        QCOMPARE(shared.first().timestamp(), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
        QVERIFY(shared.last().timestamp() <= start());
        // Starting from the largest and the smallest possible value, the first point sets both.
        unsigned int lo = ~0u;
        unsigned int hi = 0;
        for (const LbkPoint& p : shared) {
            QVERIFY(p.isValid());
            lo = std::min(lo, p.value());
            hi = std::max(hi, p.value());
        }
        // The limits in hundredths of a kelvin: 17.5 degrees is (17.5 + 273.15) * 100 = 29065, and
        // 26.5 degrees is 29965.
        QVERIFY2(lo >= 29065 && hi <= 29965, qPrintable(QString("%1..%2").arg(lo).arg(hi)));
        // A spread of more than 5 degrees, so a curve that lost its waves and kept the level steps
        // of 1 degree would fail.
        QVERIFY(hi - lo > 500);

        LbkSeries lights;
        EngLbkResource::loadShared(":/JSONs/NoSuchSeries.json", lights, &GLightingLbkResource::functions,
                                   EngLbkResource::Fallback::Meander);
        QCOMPARE(lights.size(), EngLbkResource::buildMeander(&GLightingLbkResource::functions).size());

        // A stock file that is missing: one invalid point at the start; the largest value stays.
        LbkSeries stock;
        // Neither zero nor a value from a file, so a loader that reset or overwrote it would be
        // noticed.
        unsigned int max = 7;
        SubgLbkResource::loadSubgResource(":/JSONs/NoSuchStock.json", stock, max);
        QCOMPARE(stock.size(), 1);
        QVERIFY(stock.first().isInvalid());
        QCOMPARE(stock.first().timestamp(), start());
        QCOMPARE(stock.first().value(), 0u);
        QCOMPARE(max, 7u);
    }

    void sensorsDrift_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("startLo");
        QTest::addColumn<int>("startHi");
        QTest::addColumn<int>("grid");
        QTest::addColumn<unsigned int>("from");
        QTest::addColumn<unsigned int>("firstTick"); // 0: either way
        QTest::addColumn<unsigned int>("low");
        QTest::addColumn<unsigned int>("high");
        // The start value lies on the lower bound, so the first tick goes up to 28365 whichever
        // direction was drawn. The walk meets the upper bound, 30315, exactly after 40 steps of
        // 50.
        QTest::newRow("temperature from 10 degrees")
            << maker<TmpSensorLbkResource>() << "TemperatureSensor" << int(ClassId::TemperatureSensor_Temperature)
            << 28315 << 30215 << 100 << 28315u << 28365u << 28315u << 30315u;
        // From 5000 both directions are open, so the first tick is not fixed. Even when the walk
        // goes down first, it takes 40 steps to 3000 and 80 more to 7000.
        QTest::newRow("humidity") << maker<HumiSensorLbkResource>() << "DuctHumiditySensor"
                                  << int(ClassId::DuctHumiditySensor_Humidity) << 3000 << 6900 << 100 << 5000u << 0u
                                  << 3000u << 7000u;
        // Starting off the grid shows that a bound can be overstepped: at 2013 a step down is
        // still allowed and gives 1963, where the walk turns; going up, 2663 still moves to 2713.
        // An implementation that clamped or tested after the step would give other extremes.
        QTest::newRow("pressure off the grid") << maker<PressSensorLbkResource>() << "AirDifferentialPressureSensor"
                                               << int(ClassId::AirDifferentialPressureSensor_PressureDrop) << 2000
                                               << 2699 << 1 << 2013u << 0u << 1963u << 2713u;
    }
    // Each tick moves the current value one step, appends it, reports it; the bounds are tested
    // before the step.
    void sensorsDrift()
    {
        QFETCH(Make, make);
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(int, startLo);
        QFETCH(int, startHi);
        QFETCH(int, grid);
        QFETCH(unsigned int, from);
        QFETCH(unsigned int, firstTick);
        QFETCH(unsigned int, low);
        QFETCH(unsigned int, high);
        Device sensor(m_manager, 31, type, make, currentOn(ClassId::Enum(cls)));
        auto* drifting = qobject_cast<DriftingLbkResource*>(sensor.resource());
        QVERIFY(drifting);
        const int fileSize = sensor.resource()->seriesRef().size();

        // Interval 0 draws a start value and a direction and records the value, but leaves the
        // timer off, so the test can make the ticks itself.
        drifting->startAutofilling(0);
        QVERIFY(drifting->delta() == 50 || drifting->delta() == -50);
        const LbkPoint first = drifting->current();
        QVERIFY(first.isValid());
        QVERIFY(int(first.value()) >= startLo && int(first.value()) <= startHi);
        // Start values are drawn on a grid: for temperature 28315, 28415 and so on up to 30215.
        // Pressure has a grid of 1, so there any whole value in the range will do.
        QCOMPARE((int(first.value()) - startLo) % grid, 0);
        QCOMPARE(sensor.resource()->seriesRef().size(), fileSize + 1);
        QVERIFY(!drifting->tickTimer().isActive());

        // Replaces the drawn start value with the row's own, which makes the extremes predictable.
        // The direction stays as drawn, so the expectations must hold for both.
        drifting->fillCurrentValue(point(m_clock.localDateTime(), from));
        // More than a full trip between the bounds and back, the longest being humidity with 160
        // ticks, so both extremes are reached whatever the first direction.
        const int ticks = 400;
        unsigned int lo = from;
        unsigned int hi = from;
        QDateTime t = m_clock.localDateTime();
        for (int i = 0; i < ticks; ++i) {
            t = t.addSecs(1);
            // The tick is given its time, so 400 seconds of drift pass without waiting.
            drifting->onSingleShot(t);
            const unsigned int v = drifting->current().value();
            if (i == 0 && firstTick)
                QCOMPARE(v, firstTick);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            QCOMPARE(drifting->current().timestamp(), t);
        }
        QCOMPARE(lo, low);
        QCOMPARE(hi, high);
        // The two extra points are the one recorded by startAutofilling and the one set by
        // fillCurrentValue; the manager's count below adds up in the same way.
        QCOMPARE(sensor.resource()->seriesRef().size(), fileSize + 2 + ticks);
        QCOMPARE(sensor.resource()->seriesRef().last().value(), drifting->current().value());
        // The reported value is compared in its lower 16 bits, the width of a short.
        QCOMPARE(lastShortValue(m_manager, ClassId::Enum(cls)), drifting->current().value() & 0xFFFFu);
        QCOMPARE(m_manager.synItems().size(), 2 + ticks);
    }

    void walkKeptOverRestarts_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::newRow("temperature") << maker<TmpSensorLbkResource>() << "TemperatureSensor"
                                     << int(ClassId::TemperatureSensor_Temperature);
        QTest::newRow("humidity") << maker<HumiSensorLbkResource>() << "DuctHumiditySensor"
                                  << int(ClassId::DuctHumiditySensor_Humidity);
        QTest::newRow("pressure") << maker<PressSensorLbkResource>() << "AirDifferentialPressureSensor"
                                  << int(ClassId::AirDifferentialPressureSensor_PressureDrop);
    }
    // Every session start, a resume included, starts the autofilling again: the walk goes on
    // from where it stood, one step at a time, instead of jumping to a new start value.
    void walkKeptOverRestarts()
    {
        QFETCH(Make, make);
        QFETCH(QString, type);
        QFETCH(int, cls);
        Device sensor(m_manager, 33, type, make, currentOn(ClassId::Enum(cls)));
        auto* drifting = qobject_cast<DriftingLbkResource*>(sensor.resource());
        QVERIFY(drifting);
        drifting->startAutofilling(0);
        QDateTime t = m_clock.localDateTime();
        // A few ticks move the walk away from its start, so that a restart which drew a new value
        // or direction could be told from one that goes on.
        for (int i = 0; i < 3; ++i)
            drifting->onSingleShot(t = t.addSecs(1));
        const int delta = drifting->delta();
        const LbkPoint before = drifting->current();
        const int size = sensor.resource()->seriesRef().size();
        // Leaves just the reports of the restarts to be counted.
        m_manager.clear();

        for (int restart = 0; restart < 3; ++restart) {
            drifting->startAutofilling(0);
            QCOMPARE(drifting->delta(), delta);
            QCOMPARE(drifting->current().value(), before.value());
            QCOMPARE(drifting->current().timestamp(), before.timestamp());
        }
        // Each start reports where the walk stands and records nothing new.
        QCOMPARE(sensor.resource()->seriesRef().size(), size);
        QCOMPARE(m_manager.synItems().size(), 3);
        QCOMPARE(lastShortValue(m_manager, ClassId::Enum(cls)), before.value() & 0xFFFFu);

        unsigned int last = before.value();
        for (int i = 0; i < 20; ++i) {
            drifting->onSingleShot(t = t.addSecs(1));
            // Subtracted as signed numbers, because a step down would wrap around in unsigned
            // arithmetic.
            const int step = int(drifting->current().value()) - int(last);
            QVERIFY2(step == 50 || step == -50, qPrintable(QString::number(step)));
            last = drifting->current().value();
        }
        QCOMPARE(sensor.resource()->seriesRef().size(), size + 20);
    }

    // The twins start the tick with 1000 ms: a precise timer that really ticks.
    void sensorTicksByItself()
    {
        Device sensor(m_manager, 32, "TemperatureSensor", maker<TmpSensorLbkResource>(),
                      currentOn(ClassId::TemperatureSensor_Temperature));
        // Unlike interval 0 in the other tests, this starts the real timer; the value recorded
        // here is part of the size taken below.
        sensor.resource()->startAutofilling(1000);
        QVERIFY(sensor.resource()->tickTimer().isActive());
        QCOMPARE(sensor.resource()->tickTimer().timerType(), Qt::PreciseTimer);
        const unsigned int before = sensor.resource()->current().value();
        const int size = sensor.resource()->seriesRef().size();
        // The condition is polled far more often than once a second, so the first tick is seen
        // before a second one could make the size differ again. The 3 seconds leave room for a
        // slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(sensor.resource()->seriesRef().size(), size + 1, 3000);
        const int step = int(sensor.resource()->current().value()) - int(before);
        QVERIFY(step == 50 || step == -50);
    }

    void stillDevicesRefuseAutofilling_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("type");
        QTest::newRow("air valve") << maker<AirValveLbkResource>() << "InflowAirValve";
        QTest::newRow("water valve") << maker<WaterValveLbkResource>() << "HeaterWaterValve";
        QTest::newRow("on/off") << maker<OnOffLbkResource>() << "DuctFan";
    }
    void stillDevicesRefuseAutofilling()
    {
        QFETCH(Make, make);
        QFETCH(QString, type);
        Device device(m_manager, 41, type, make, currentOn(ClassId::InflowAirValve_PositionLevel));
        const int size = device.resource()->seriesRef().size();
        // Set up before the call, so that the message written during the refusal is caught.
        BelvoTest::MessageCapture capture(false);
        device.resource()->startAutofilling(1000);
        // A refusal has to be complete: one critical message, no running timer, no new point and
        // no report.
        QCOMPARE(capture.count(QtCriticalMsg, "autofilling disabled"), 1);
        QVERIFY(!device.resource()->tickTimer().isActive());
        QCOMPARE(device.resource()->seriesRef().size(), size);
        QVERIFY(m_manager.synItems().isEmpty());
    }

    void lightingStockSeries_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("file");
        QTest::addColumn<unsigned int>("largest");
        // The location selects the file, and the largest value in it comes back through the out
        // parameter. Locations 0 and 8 use the same file and so expect the same 2459.
        QTest::newRow("0: total") << 0 << "LightTotal.json" << 2459u;
        QTest::newRow("5: sensors") << 5 << "LightSensors.json" << 809u;
        QTest::newRow("6: attendance") << 6 << "LightAttendance.json" << 800u;
        QTest::newRow("7: percentage") << 7 << "LightPercentage.json" << 850u;
        QTest::newRow("8: total again") << 8 << "LightTotal.json" << 2459u;
    }
    void lightingStockSeries()
    {
        QFETCH(int, location);
        QFETCH(QString, file);
        QFETCH(unsigned int, largest);
        // A light that the stock series ignores.
        Device light(m_manager, 51, "DimmingLight", maker<GLightingLbkResource>(), {}, true, 60);
        DuvovodazShell::Members members{light.twin};
        const auto record = duvovodaz(50, location, "Lighting");
        SubsystemTwin twin(record.get(), members, &m_manager);
        unsigned int out = 0;
        twin.resource = new SubgLbkResource(&twin, currentOn(ClassId::Lighting_Power), true,
                                            &GLightingLbkResource::functions, true, false, &out);
        QVERIFY(twin.resource->stock());
        QCOMPARE(twin.resource->memberCount(), 0);
        // The link is absent on the light's side too, so its value changes do not reach the stock
        // series.
        QVERIFY(light.resource()->subgineries().isEmpty());
        QCOMPARE(out, largest);
        const LbkSeries& s = twin.resource->seriesRef();
        QCOMPARE(s.size(), factsOf(file).count);
        QCOMPARE(s.last().timestamp(), start());

        // Autofilling reports the last value once; a stock series has no tick of its own here.
        twin.resource->startAutofilling(0);
        // s refers to the live series, so the index counts from its size after the autofilling has
        // started, not from the size compared with the file above.
        QCOMPARE(twin.resource->current().value(), s.at(s.size() - 2).value());
        QCOMPARE(lastShortValue(m_manager, ClassId::Lighting_Power), s.at(s.size() - 2).value());
    }

    void aggregates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("location");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QVector<unsigned int>>("powers");
        // The two negative codes stand for different cases: -1 appends a point marked invalid, -2
        // leaves the member's series empty.
        QTest::addColumn<QVector<int>>("last"); // -1 invalid, -2 no point at all
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("expected"); // -1 invalid (value 0)
        using L = QStringList;
        using P = QVector<unsigned int>;
        using V = QVector<int>;
        // 60 * 1 + 40 * 0 = 60: a light that is on adds its power, one that is off adds nothing.
        QTest::newRow("lighting at -3: power-weighted sum")
            << "Lighting" << -3 << L{"DimmingLight", "SwitchingLight"} << P{60, 40} << V{1, 0} << 2 << 60;
        // 60 * 1 + 30000 = 30060. The valve's 5 is left out and it is not counted as a member,
        // while the sensor is counted and adds its value although its power is 0.
        QTest::newRow("lighting skips other members")
            << "Lighting" << -3 << L{"DimmingLight", "InflowAirValve", "TemperatureSensor"} << P{60, 0, 0}
            << V{1, 5, 30000} << 2 << 30060;
        QTest::newRow("climate average") << "Climate" << 3 << L{"TemperatureSensor", "TemperatureSensor"} << P{0, 0}
                                         << V{29000, 30000} << 2 << 29500;
        // One invalid member makes the whole average invalid; it is not taken over the remaining
        // ones. The next row expects the same of a member without points.
        QTest::newRow("climate, one invalid") << "Climate" << 3 << L{"TemperatureSensor", "TemperatureSensor"}
                                              << P{0, 0} << V{29000, -1} << 2 << -1;
        QTest::newRow("climate, one without points")
            << "Climate" << 3 << L{"TemperatureSensor", "TemperatureSensor"} << P{0, 0} << V{29000, -2} << 2 << -1;
        QTest::newRow("climate without members") << "Climate" << 3 << L{} << P{} << V{} << 0 << -1;
    }
    // The subsystem aggregates its members' last points; the tail replaces a last point of the
    // same time and is appended otherwise.
    void aggregates()
    {
        QFETCH(QString, kind);
        QFETCH(int, location);
        QFETCH(QStringList, types);
        QFETCH(QVector<unsigned int>, powers);
        QFETCH(QVector<int>, last);
        QFETCH(int, members);
        QFETCH(int, expected);
        // A minute before the start, so the first UpdateTail at the start adds a point behind the
        // aggregate built from the members.
        const QDateTime t0 = start().addSecs(-60);
        std::vector<std::unique_ptr<Device>> devices;
        DuvovodazShell::Members list;
        for (int i = 0; i < types.size(); ++i) {
            // The valve gets a temperature resource as well, so what keeps it out of the lighting
            // sum cannot be the class of its resource.
            const Make make = types.at(i).contains("Light") ? maker<GLightingLbkResource>()
                                                            : maker<TmpSensorLbkResource>();
            // Created without loading, so the one point appended below is the member's entire
            // history.
            devices.push_back(std::make_unique<Device>(m_manager, 60 + i, types.at(i), make, LoopbackEntries{},
                                                       false, powers.at(i)));
            if (last.at(i) != -2)
                devices.back()->resource()->append(point(t0, last.at(i) < 0 ? 0u : unsigned(last.at(i)), last.at(i) >= 0));
            list.append(devices.back()->twin);
        }
        const auto record = duvovodaz(59, location, kind);
        SubsystemTwin twin(record.get(), list, &m_manager);
        const bool average = kind == "Climate";
        // The subsystem is built after the members have their points, because it forms its own
        // series from theirs at construction. The average flag chooses between the mean for
        // climate and the sum for lighting.
        twin.resource = new SubgLbkResource(&twin, {}, true, &TmpSensorLbkResource::functions, true, average, nullptr);
        QVERIFY(!twin.resource->stock());
        QCOMPARE(twin.resource->memberCount(), members);

        const LbkPoint tail = twin.resource->UpdateTail(start());
        QCOMPARE(tail.isValid(), expected >= 0);
        // An invalid aggregate must carry 0 and not a partial result.
        QCOMPARE(tail.value(), expected >= 0 ? unsigned(expected) : 0u);
        QCOMPARE(tail.timestamp(), start());
        const int size = twin.resource->seriesRef().size();
        QCOMPARE(twin.resource->seriesRef().last().value(), tail.value());
        // The same time again replaces the last point, so the size stays; one second later a point
        // is added.
        twin.resource->UpdateTail(start());
        QCOMPARE(twin.resource->seriesRef().size(), size);
        twin.resource->UpdateTail(start().addSecs(1));
        QCOMPARE(twin.resource->seriesRef().size(), size + 1);
        // Just for valid results with members, because the first point at t0 is asked for only
        // where members had valid points to combine.
        if (expected >= 0 && members > 0) {
            // Built at construction from the members' series: the same aggregate at t0.
            QCOMPARE(twin.resource->seriesRef().first().timestamp(), t0);
            QCOMPARE(twin.resource->seriesRef().first().value(), unsigned(expected));
        }
    }

    // A sensor's tick reaches its climate subsystem: the new average is recorded and reported.
    void memberTicksMoveTheSubsystem()
    {
        const LoopbackEntries sensorEntries = currentOn(ClassId::TemperatureSensor_Temperature);
        Device a(m_manager, 71, "TemperatureSensor", maker<TmpSensorLbkResource>(), sensorEntries);
        Device b(m_manager, 72, "TemperatureSensor", maker<TmpSensorLbkResource>(), sensorEntries);
        DuvovodazShell::Members list{a.twin, b.twin};
        const auto record = duvovodaz(70, 2, "Climate");
        SubsystemTwin twin(record.get(), list, &m_manager);
        twin.resource = new SubgLbkResource(&twin, currentOn(ClassId::Climate_Temperature), true,
                                            &TmpSensorLbkResource::functions, true, true, nullptr);
        // Constructing the subsystem resource registers it with its members; a member's changes
        // travel along this link.
        QCOMPARE(a.resource()->subgineries(), QVector<SubgLbkResource*>{twin.resource});
        // After both calls the last points are 29000 and 30000, and the average is 29500.
        a.resource()->fillCurrentValue(point(start().addSecs(1), 29000));
        b.resource()->fillCurrentValue(point(start().addSecs(1), 30000));
        QCOMPARE(twin.resource->seriesRef().last().value(), 29500u);
        auto* drifting = qobject_cast<DriftingLbkResource*>(a.resource());
        drifting->startAutofilling(0);
        // Sets a known value after the start of the autofilling. 29000 is far from both bounds, so
        // the tick may go either way.
        drifting->fillCurrentValue(point(start().addSecs(2), 29000));
        drifting->onSingleShot(start().addSecs(3));
        const unsigned int moved = drifting->current().value();
        // The tick gives 29050 or 28950, and with b still at 30000 the average is 29525 or 29475.
        // Both sums are even, so the integer division loses nothing.
        QCOMPARE((moved + 30000) / 2, twin.resource->seriesRef().last().value());
        // The average takes the time of the tick, although b's last point is two seconds older.
        QCOMPARE(twin.resource->seriesRef().last().timestamp(), start().addSecs(3));
        QCOMPARE(twin.resource->current().value(), (moved + 30000) / 2);
        QCOMPARE(lastShortValue(m_manager, ClassId::Climate_Temperature), (moved + 30000) / 2);
    }

    void teardownInEitherOrder_data()
    {
        QTest::addColumn<bool>("memberFirst");
        QTest::newRow("member first") << true;
        QTest::newRow("subsystem first") << false;
    }
    // Neither side reads the other after it went: a member leaves the aggregate, a subsystem
    // leaves its members.
    void teardownInEitherOrder()
    {
        QFETCH(bool, memberFirst);
        auto a = std::make_unique<Device>(m_manager, 81, "TemperatureSensor", maker<TmpSensorLbkResource>(),
                                          currentOn(ClassId::TemperatureSensor_Temperature));
        Device b(m_manager, 82, "TemperatureSensor", maker<TmpSensorLbkResource>(),
                 currentOn(ClassId::TemperatureSensor_Temperature));
        DuvovodazShell::Members list{a->twin, b.twin};
        // Declared before the subsystem twin, which holds a plain pointer to it.
        const auto record = duvovodaz(80, 2, "Climate");
        auto twin = std::make_unique<SubsystemTwin>(record.get(), list, &m_manager);
        twin->resource = new SubgLbkResource(twin.get(), {}, true, &TmpSensorLbkResource::functions, true, true, nullptr);
        // The list holds shared pointers to the member twins; emptied here, it cannot keep a's
        // twin alive when the test lets a go.
        list.clear();
        if (memberFirst) {
            // Deleted by hand and set to null, so that the resource is gone at this point whoever
            // else still holds the twin.
            delete a->twin->resource;
            a->twin->resource = nullptr;
            a.reset();
            QCOMPARE(twin->resource->memberCount(), 1);
            // With one member left, the average is that member's value; the old series of a no
            // longer counts.
            b.resource()->fillCurrentValue(point(start().addSecs(5), 30100));
            QCOMPARE(twin->resource->seriesRef().last().value(), 30100u);
            twin.reset();
        } else {
            twin.reset();
            // The subsystem has taken itself out of the member's list, so the value set next has
            // no aggregate to update and still becomes the member's current one.
            QVERIFY(a->resource()->subgineries().isEmpty());
            a->resource()->fillCurrentValue(point(start().addSecs(5), 30100));
            QCOMPARE(a->resource()->current().value(), 30100u);
        }
    }
};

BELVO_TEST_MAIN(TestDemoSeries)
#include "tst_demoseries.moc"
