// The main road of demo lighting end to end in both protocols of demo mode: the first demo
// project through the UI session and the in-process gateway with its conveyors, every location
// attached, and every lighting device with a twin commanded from its live object and answered
// by its real twin, with the demo journal behind them; the subsystems' start values, their own
// commands, their power charts and a scene recall that outlives a pause of the session; their
// measured power from the start and after a resume.
#include <QElapsedTimer>
#include <QHash>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/simulated/ILightingCouple.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "app/ChartProxies.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/demo/ChartResource.h"
#include "history/demo/HistoryLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "model/chart/ChartRequest.h"
#include "model/journal/JournalData.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// The lighting subsystems of rooms 101 and 102, at locations 3 and 4; their ids are apart from
// every device's, so their legacy variables are their own.
const int kSubsystems[] = {101, 102};
// The gateway releases what is due every 100 ms; a loaded machine under the sanitizers adds
// the rest, once for every window.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackBaseMs = 500;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

struct Observed
{
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
};

// The first pending mark and the final state that makes done() hold, each after the command.
Observed observe(IStoredChannel* channel, const std::function<void()>& command, const std::function<bool()>& done)
{
    Observed seen;
    QElapsedTimer clock;
    QObject context;
    QObject::connect(channel, &QMutable::changed, &context, [&](bool final) {
        if (!final && seen.pendingAfterMs < 0)
            seen.pendingAfterMs = clock.elapsed();
    });
    QObject::connect(channel, &IStoredChannel::permanent, &context, [&](bool final, const QDateTime&) {
        if (final && seen.finalAfterMs < 0 && done())
            seen.finalAfterMs = clock.elapsed();
    });
    clock.start();
    command();
    if (!QTest::qWaitFor([&] { return seen.finalAfterMs >= 0; }, 5000))
        seen.finalAfterMs = -1;
    return seen;
}

// One command of the road: what it is called, the channel that shows its answer, how it is
// given and when it is answered; whether the twin acknowledges it and records it.
struct Step
{
    QString name;
    IStoredChannel* channel;
    std::function<void()> command;
    std::function<bool()> done;
    bool acknowledged;
    bool journaled;
};

// Legacy answers are sent at once: only the gateway's conveyor delays them, so they are due
// from the command on.
QString failure(const Step& step, const Observed& seen, bool items)
{
    const qint64 ackFrom = 10, stateFrom = items ? 40 : 0;
    if (seen.finalAfterMs < 0)
        return step.name + QStringLiteral(": no answer");
    if (seen.finalAfterMs < stateFrom || seen.finalAfterMs > 40 + kConveyorMs + slackMs())
        return step.name + QStringLiteral(": answered after %1 ms").arg(seen.finalAfterMs);
    if (items && step.acknowledged
        && (seen.pendingAfterMs < ackFrom || seen.pendingAfterMs > ackFrom + kConveyorMs + slackMs()))
        return step.name + QStringLiteral(": acknowledged after %1 ms").arg(seen.pendingAfterMs);
    if (!step.channel->pendingKeys().isEmpty())
        return step.name + QStringLiteral(": a key stays pending");
    return QString();
}

// The windows measured in one run, by kind of answer, for the record.
class Windows
{
public:
    void add(const QString& kind, qint64 ms)
    {
        auto it = m_spans.find(kind);
        if (it == m_spans.end())
            m_spans.insert(kind, qMakePair(ms, ms));
        else
            *it = qMakePair(qMin(it->first, ms), qMax(it->second, ms));
    }
    void note(const Step& step, const Observed& seen, bool items)
    {
        const QString kind = step.name.section(QLatin1Char(' '), 0, 0);
        if (items && step.acknowledged)
            add(kind + QStringLiteral(" ack"), seen.pendingAfterMs);
        add(kind + QStringLiteral(" state"), seen.finalAfterMs);
    }
    void print(bool items) const
    {
        for (auto it = m_spans.begin(); it != m_spans.end(); ++it)
            qInfo("%s, %s: %lld-%lld ms", items ? "items" : "legacy", qPrintable(it.key()), it->first, it->second);
    }

private:
    QMap<QString, QPair<qint64, qint64>> m_spans;
};

// The stock series of one kind as the demo's file holds it, and its largest value.
E::LbkSeries stockSeries(int kind, unsigned int& max)
{
    static const char* const files[] = {":/JSONs/LightTotal.json", ":/JSONs/LightSensors.json",
                                        ":/JSONs/LightAttendance.json", ":/JSONs/LightPercentage.json"};
    E::LbkSeries series;
    max = 0;
    E::SubgLbkResource::loadSubgResource(QString::fromLatin1(files[kind]), series, max);
    return series;
}

unsigned int stockMax(int kind)
{
    unsigned int max = 0;
    stockSeries(kind, max);
    return max;
}

} // namespace

class TestUiSessionSubsystem : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    // Rows for every member with a twin: lights off and on again (or on and off), sensors on and
    // off.
    QVector<Step> road(E::LbkEntities& registry)
    {
        QVector<Step> steps;
        const auto& live = *session().entities();
        for (int subsystemId : kSubsystems) {
            auto* lighting = qobject_cast<E::LightingObject*>(live.getDuvovodaz(subsystemId).data());
            if (!lighting)
                continue;
            for (const QSharedPointer<E::EngineryShell>& member : lighting->members()) {
                QObject* device = member.data();
                const int id = member->devId();
                // A device whose twin class is not built yet has no row.
                if (!registry.getEnginery(id))
                    continue;
                auto* on = dynamic_cast<R::JIOVLOn*>(device);
                if (auto* light = dynamic_cast<E::ILightingObject*>(device); light && on) {
                    for (int pass = 0; pass < 2; ++pass) {
                        const bool wanted = pass == 0 ? !light->isOn() : light->isOn();
                        steps.append({QStringLiteral("light %1 %2").arg(id).arg(pass), on->on(),
                                      [light, wanted] { wanted ? light->lightOn(true) : light->lightOff(true); },
                                      [light, wanted] { return light->isOn() == wanted; }, true, true});
                    }
                } else if (auto* sensor = dynamic_cast<E::ISensorObject*>(device); sensor && on) {
                    for (bool wanted : {true, false})
                        steps.append({QStringLiteral("sensor %1 %2").arg(id).arg(wanted), on->on(),
                                      [sensor, wanted] { wanted ? sensor->sensorOn() : sensor->sensorOff(); },
                                      [sensor, wanted] { return sensor->isOn() == wanted; }, true, true});
                }
            }
        }
        for (int subsystemId : kSubsystems)
            if (auto* lighting = qobject_cast<E::LightingObject*>(live.getDuvovodaz(subsystemId).data()))
                steps += subsystemRoad(registry, *lighting);
        return steps;
    }

    // The subsystem's own commands after its members' rows, which leave every member where it
    // started: the lights all on and all off, a level, scene 1 saved, spoilt by one light and
    // recalled, each sensor group on and off. The live subsystem follows its twin's group states.
    static QVector<Step> subsystemRoad(E::LbkEntities& registry, E::LightingObject& lighting)
    {
        QVector<Step> steps;
        const QString name = QStringLiteral("subsystem %1 ").arg(lighting.devId());
        const auto flag = [](R::OVLFUnit<bool, 1>* unit, bool wanted) {
            return [unit, wanted] { return unit->stored().isValid() && unit->stored().value() == wanted; };
        };
        const auto trigger = [&](const QString& what, R::OVLFUnit<bool, 1>* channel) {
            steps.append({name + what, channel, [channel] { channel->setValue(true); }, flag(channel, true), true,
                          false});
        };
        // A group already where a command would take it answers nothing: leave it first.
        if (lighting.on()->stored().value())
            trigger(QStringLiteral("all off"), lighting.off());
        trigger(QStringLiteral("all on"), lighting.on());
        trigger(QStringLiteral("all off"), lighting.off());
        R::OVLFUnit<unsigned char, 1>* level = lighting.level();
        steps.append({name + QStringLiteral("level"), level, [level] { level->setValue(50); },
                      [level] { return level->stored().isValid() && level->stored().value() == 50; }, false, false});
        R::OVLFUnit<bool, 1>* scene = lighting.scene1On();
        steps.append({name + QStringLiteral("save scene 1"), scene, [scene] { scene->setValue(false); },
                      flag(scene, true), false, false});
        // A light with a twin of its own spoils the scene by its own command, which its twin
        // records; the subsystem's recall then puts it back.
        E::ILightingObject* spoiler = nullptr;
        for (const QSharedPointer<E::EngineryShell>& member : lighting.members())
            if (auto* light = dynamic_cast<E::ILightingObject*>(member.data()); light && !spoiler
                && member->type() <= Zir::EngineryType::DynamicLight && registry.getEnginery(member->devId()))
                spoiler = light;
        if (spoiler)
            steps.append({name + QStringLiteral("one light on"), scene, [spoiler] { spoiler->lightOn(true); },
                          flag(scene, false), false, true});
        steps.append({name + QStringLiteral("recall scene 1"), scene, [scene] { scene->setValue(true); },
                      flag(scene, true), true, false});
        if (lighting.hasLightSensors()) {
            trigger(QStringLiteral("light sensors on"), lighting.lssOn());
            trigger(QStringLiteral("light sensors off"), lighting.lssOff());
        }
        if (lighting.hasPresenceSensors()) {
            trigger(QStringLiteral("presence sensors on"), lighting.pssOn());
            trigger(QStringLiteral("presence sensors off"), lighting.pssOff());
        }
        return steps;
    }

    // One power chart request of the live subsystem, sent through its chart assistant as a
    // chart page sends it: the answer is what the twin's series gives for that request, and the
    // series is the stock one of the location id modulo 4 (3 LightPercentage, 4 LightTotal),
    // whose largest value is the nominal total on both sides.
    static void powerChart(E::LightingObject& lighting, E::LightingCouple& twin, bool items, qint64& answeredAfterMs)
    {
        unsigned int max = 0;
        const E::LbkSeries stock = stockSeries(lighting.getLocationId() % 4, max);
        QVERIFY(twin.resource()->stock());
        const E::LbkSeries own = twin.resource()->series();
        // The stock series, then one point of its last value for each start of the demo, which
        // reports it as the current power.
        QVERIFY(!stock.isEmpty());
        QVERIFY(own.size() > stock.size());
        // Loaded at another moment, the copy is shifted in time; its values are the same.
        QVERIFY(std::equal(stock.begin(), stock.end(), own.begin(),
                           [](const E::LbkPoint& a, const E::LbkPoint& b) { return a.value() == b.value(); }));
        for (int i = stock.size(); i < own.size(); ++i)
            QVERIFY(own.at(i).isValid() && own.at(i).value() == stock.last().value());
        QCOMPARE(twin.nominalPower(), int(max));
        QCOMPARE(lighting.nominalPower(), double(max));

        QObject page;
        E::ChartAssistant* assistant = lighting.assistant(&page);
        QVERIFY(assistant && assistant->chartDS());
        QVector<QJsonObject> answers;
        QElapsedTimer clock;
        QObject context;
        QObject::connect(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory, &context,
                         [&](const QJsonObject& data, const QDateTime&, const QUuid&) {
                             if (answers.isEmpty())
                                 answeredAfterMs = clock.elapsed();
                             answers << data;
                         });
        const QDateTime end = QDateTime::currentDateTime();
        Zir::ChartRequest request;
        request.fill(QJsonObject{{"algorithm", "candles"},
                                 {"startTime", end.addDays(-1).toString(Qt::ISODateWithMs)},
                                 {"endTime", end.toString(Qt::ISODateWithMs)},
                                 {"count", 24},
                                 {"isOpen", false}});
        clock.start();
        assistant->send(request);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 5000);
        const qint64 from = items ? 40 : 0;
        QVERIFY2(answeredAfterMs >= from && answeredAfterMs <= 40 + kConveyorMs + slackMs(),
                 qPrintable(QStringLiteral("chart answered after %1 ms").arg(answeredAfterMs)));

        const E::ChartDataSet expected(nullptr, twin.resource(), 0, QUuid(), request.save());
        const QJsonObject want = expected.buildJsonAnswer().value(QStringLiteral("data")).toObject();
        QVERIFY(!want.isEmpty());
        QCOMPARE(answers.first(), want);
    }

    // A scene recall outlives a pause of the session: each subsystem's dimmable lights are set
    // to a level none starts at (90 to 100), saved as scene 2, switched off with the rest and
    // recalled; after a pause and a resume the live lights show the recalled level again, from
    // the twins' start values of the resumed session.
    void recallOutlivesPause()
    {
        constexpr unsigned int kRecalled = 37;
        const auto& live = *session().entities();
        QVector<E::DimmingLightObject*> dimmed;
        for (int id : kSubsystems) {
            auto* lighting = qobject_cast<E::LightingObject*>(live.getDuvovodaz(id).data());
            QVERIFY(lighting);
            const std::vector<E::DimmingLightObject*> lights = lighting->dimmingLights();
            QVERIFY(!lights.empty());
            for (E::DimmingLightObject* light : lights) {
                light->setLevel(kRecalled, true);
                QTRY_COMPARE(light->getLevel(), kRecalled);
                dimmed << light;
            }
            R::OVLFUnit<bool, 1>* scene = lighting->scene2On();
            scene->setValue(false);
            QTRY_VERIFY(scene->stored().value());
            lighting->off()->setValue(true);
            QTRY_VERIFY(lighting->off()->stored().value() && !scene->stored().value());
            scene->setValue(true);
            QTRY_VERIFY(scene->stored().value());
            for (E::DimmingLightObject* light : lights)
                QTRY_VERIFY(light->isOn() && light->getLevel() == kRecalled);
        }

        // What each light shows on its first valid final state once the session is paused: the
        // state the resumed session brings.
        QVector<int> resumed(dimmed.size(), -1);
        QObject context;
        session().pause(true);
        for (int i = 0; i < dimmed.size(); ++i)
            QObject::connect(dimmed.at(i)->level(), &IStoredChannel::permanent, &context,
                             [&resumed, i, light = dimmed.at(i)](bool final, const QDateTime&) {
                                 if (final && light->level()->stored().isValid() && resumed.at(i) < 0)
                                     resumed[i] = int(light->getLevel());
                             });
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        for (int i = 0; i < dimmed.size(); ++i) {
            QTRY_VERIFY2(resumed.at(i) >= 0, qPrintable(QStringLiteral("light %1").arg(dimmed.at(i)->devId())));
            QCOMPARE(resumed.at(i), int(kRecalled));
            QVERIFY(dimmed.at(i)->isOn());
        }
    }

private slots:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    void mainRoad_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void mainRoad()
    {
        QFETCH(bool, items);
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        for (E::ILocation* location : session().project()->userLocations())
            location->attach();
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        auto* history = qobject_cast<E::HistoryCouple*>(registry->history().data());
        QVERIFY(history);
        auto* journal = dynamic_cast<E::HistoryLbkResource*>(history->getLoopbackResource());
        QVERIFY(journal);
        auto* liveHistory = qobject_cast<E::HistoryObject*>(session().entities()->history().data());
        QVERIFY(liveHistory);

        // The subsystems' twins and their start values: the nominal total is the largest value
        // of the stock series of the location id modulo 4 (3 LightPercentage, 4 LightTotal).
        for (int id : kSubsystems) {
            auto* twin = qobject_cast<E::LightingCouple*>(registry->getDuvovodaz(id).data());
            QVERIFY2(twin, "the subsystem's twin is the real one");
            QVERIFY(twin->resource()->stock());
            auto* lighting = qobject_cast<E::LightingObject*>(session().entities()->getDuvovodaz(id).data());
            QVERIFY(lighting);
            QCOMPARE(twin->nominalPower(), int(stockMax(lighting->getLocationId() % 4)));
            QTRY_COMPARE(lighting->nominalPower(), double(twin->nominalPower()));
            // The live subsystem follows its twin's group states from the start.
            QTRY_VERIFY(lighting->on()->stored().isValid());
            QCOMPARE(lighting->on()->stored().value(), twin->allLightsOn());
            QCOMPARE(lighting->off()->stored().value(), twin->allLightsOff());
        }

        const QVector<Step> steps = road(*registry);
        QVERIFY(steps.size() >= 12);
        Windows windows;
        int records = 0;
        for (const Step& step : steps) {
            const Observed seen = observe(step.channel, step.command, step.done);
            qInfo("%s: pending after %lld ms, final after %lld ms", qPrintable(step.name), seen.pendingAfterMs,
                  seen.finalAfterMs);
            const QString fault = failure(step, seen, items);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            windows.note(step, seen, items);
            if (!items || !step.journaled) {
                QCOMPARE(journal->records().size(), records);
                continue;
            }
            // One record per command of a device, ids from 0, each the live history's current.
            ++records;
            const E::JournalRecords list = journal->records();
            QCOMPARE(list.size(), records);
            const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(list.last()->get_data());
            QVERIFY(e);
            QCOMPARE(e->id, qint64(records - 1));
            QTRY_COMPARE(liveHistory->current()->stored().value().value("data").toObject().value("id").toInt(),
                         ~(records - 1));
        }

        // The power chart of each subsystem through the live chart path, answered from its
        // twin's stock series.
        for (int id : kSubsystems) {
            auto* lighting = qobject_cast<E::LightingObject*>(session().entities()->getDuvovodaz(id).data());
            auto* twin = qobject_cast<E::LightingCouple*>(registry->getDuvovodaz(id).data());
            QVERIFY(lighting && twin);
            qint64 answeredAfterMs = -1;
            powerChart(*lighting, *twin, items, answeredAfterMs);
            if (QTest::currentTestFailed())
                return;
            windows.add(QStringLiteral("chart answer"), answeredAfterMs);
        }
        QCOMPARE(journal->records().size(), records);
        recallOutlivesPause();
        windows.print(items);
    }

    void powerAfterResume_data() { mainRoad_data(); }

    // The gateway starts the subsystems' series as it starts the devices': each lighting
    // subsystem reports its stock series' last value as its measured power once the demo is
    // served, and again after a pause and a resume of the session.
    void powerAfterResume()
    {
        QFETCH(bool, items);
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        for (E::ILocation* location : session().project()->userLocations())
            location->attach();
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        const auto power = [&](int id) { return qobject_cast<E::LightingObject*>(
                                                   session().entities()->getDuvovodaz(id).data())->power(); };
        const auto stockLast = [&](int id) {
            auto* twin = qobject_cast<E::LightingCouple*>(registry->getDuvovodaz(id).data());
            const E::LbkSeries series = twin ? twin->resource()->series() : E::LbkSeries();
            return series.isEmpty() ? -1 : int(series.last().value());
        };
        for (int id : kSubsystems) {
            QVERIFY(qobject_cast<E::LightingObject*>(session().entities()->getDuvovodaz(id).data()));
            QVERIFY(stockLast(id) >= 0);
            QTRY_VERIFY2(power(id)->stored().isValid(), qPrintable(QStringLiteral("subsystem %1").arg(id)));
            QCOMPARE(power(id)->stored().value(), stockLast(id));
        }

        // What each subsystem's power shows on its first valid final state once the session is
        // paused: what the resumed session reports.
        QHash<int, int> resumed;
        QObject context;
        session().pause(true);
        for (int id : kSubsystems)
            QObject::connect(power(id), &IStoredChannel::permanent, &context,
                             [&resumed, id, channel = power(id)](bool final, const QDateTime&) {
                                 if (final && channel->stored().isValid() && !resumed.contains(id))
                                     resumed.insert(id, channel->stored().value());
                             });
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        for (int id : kSubsystems) {
            QTRY_VERIFY2(resumed.contains(id), qPrintable(QStringLiteral("subsystem %1").arg(id)));
            QCOMPARE(resumed.value(id), stockLast(id));
            QVERIFY(power(id)->stored().isValid());
        }
    }
};

BELVO_TEST_MAIN(TestUiSessionSubsystem)
#include "tst_uisessionsubsystem.moc"
