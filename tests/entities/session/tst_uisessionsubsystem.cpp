// The main road of demo lighting end to end in both protocols of demo mode: the first demo
// project through the UI session and the in-process gateway with its conveyors, every location
// attached, and every lighting device with a twin commanded from its live object and answered
// by its real twin, with the demo journal behind them; the subsystems' start values.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/demo/StandInTwins.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/GenericEntities.h"
#include "history/demo/HistoryLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "model/journal/JournalData.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/DemoResources.h"
#include "sync/PnxClient.h"
#include "sync/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// The lighting subsystems of rooms 101 and 102.
const int kSubsystems[] = {1, 2};
// The gateway releases what is due every 100 ms; a loaded machine under the sanitizers adds
// the rest, once for every window.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackMs = 500;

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

QString failure(const Step& step, const Observed& seen, bool items)
{
    const qint64 ackFrom = 10, stateFrom = items ? 40 : 0;
    if (seen.finalAfterMs < 0)
        return step.name + QStringLiteral(": no answer");
    if (seen.finalAfterMs < stateFrom || seen.finalAfterMs > 40 + kConveyorMs + kSlackMs)
        return step.name + QStringLiteral(": answered after %1 ms").arg(seen.finalAfterMs);
    if (items && step.acknowledged
        && (seen.pendingAfterMs < ackFrom || seen.pendingAfterMs > ackFrom + kConveyorMs + kSlackMs))
        return step.name + QStringLiteral(": acknowledged after %1 ms").arg(seen.pendingAfterMs);
    if (!step.channel->pendingKeys().isEmpty())
        return step.name + QStringLiteral(": a key stays pending");
    return QString();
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
    QVector<Step> road(E::LbkEntities& registry, bool items)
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
            if (auto* lighting = items ? qobject_cast<E::LightingObject*>(live.getDuvovodaz(subsystemId).data()) : nullptr)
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

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        S::initDemoResources();
        E::EntityFactory& live = E::EntityFactory::live();
        E::EntityFactory& simulated = E::EntityFactory::simulated();
        E::registerEntityClasses(live, simulated);
        RegistryTest::addGenericClasses(live);
        DemoTest::addStandInTwins(simulated);
        E::registerSimulatedRegistry(simulated);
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
            QTRY_COMPARE(lighting->nominalPower(), double(twin->nominalPower()));
            // The live subsystem follows its twin's group states from the start. In legacy mode
            // the subsystems' variable ids are those of the devices with the same entity ids
            // (1 and 2), which keep them: no subsystem row there yet.
            if (items) {
                QTRY_VERIFY(lighting->on()->stored().isValid());
                QCOMPARE(lighting->on()->stored().value(), twin->allLightsOn());
            }
        }

        const QVector<Step> steps = road(*registry, items);
        QVERIFY(steps.size() >= 12);
        int records = 0;
        for (const Step& step : steps) {
            const Observed seen = observe(step.channel, step.command, step.done);
            qInfo("%s: pending after %lld ms, final after %lld ms", qPrintable(step.name), seen.pendingAfterMs,
                  seen.finalAfterMs);
            const QString fault = failure(step, seen, items);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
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
    }
};

BELVO_TEST_MAIN(TestUiSessionSubsystem)
#include "tst_uisessionsubsystem.moc"
