// The first demo project's lighting end to end in both protocols of demo mode: the live lights,
// the emergency unit and the lighting area through the UI session, the in-process gateway with
// its conveyors, and the real lighting twins with the demo journal behind it.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/demo/StandInTwins.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/simulated/EmergencyUnitCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/GenericEntities.h"
#include "history/demo/HistoryLbkResource.h"
#include "model/journal/JournalData.h"
#include "packets/interfaces/live/lighting/JIOVLEmerLigting.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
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

// Room 101: the switched and dimmable lights, the dynamic light, the emergency unit; its area.
const int kLights[] = {1, 2, 9, 10};
constexpr int kArea = 8;
constexpr int kEmergency = 10;
// The gateway sends what is due every 100 ms; allow the rest of a loaded machine on top.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackMs = 400;

// One command as the live channel shows it: the pending mark, then the final value, each with
// the time it arrived after the command left.
struct Observed
{
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
};

template<typename Unit, typename Command, typename Done>
Observed observe(Unit* unit, Command command, Done done)
{
    Observed seen;
    QElapsedTimer clock;
    QObject context;
    QObject::connect(unit, &QMutable::changed, &context, [&](bool final) {
        if (!final && seen.pendingAfterMs < 0)
            seen.pendingAfterMs = clock.elapsed();
    });
    QObject::connect(unit, &IStoredChannel::permanent, &context, [&](bool final, const QDateTime&) {
        if (final && done())
            seen.finalAfterMs = clock.elapsed();
    });
    clock.start();
    command();
    // A time-out shows as a final time of -1.
    if (!QTest::qWaitFor([&] { return seen.finalAfterMs >= 0 && unit->pendingKeys().isEmpty(); }, 5000))
        seen.finalAfterMs = -1;
    return seen;
}

} // namespace

class TestUiSessionLighting : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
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

    void roomCommands_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void roomCommands()
    {
        QFETCH(bool, items);
        // The option changes only while no project runs.
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        auto* history = qobject_cast<E::HistoryCouple*>(registry->history().data());
        QVERIFY(history);
        auto* journal = dynamic_cast<E::HistoryLbkResource*>(history->getLoopbackResource());
        QVERIFY(journal);
        auto* liveHistory = qobject_cast<E::HistoryObject*>(session().entities()->history().data());
        QVERIFY(liveHistory);

        // In legacy mode the live unit starts a function test of the real length first, which
        // runs while the lights and the area are checked.
        auto* unit = dynamic_cast<R::JIOVLEmerLigting*>(session().entities()->getEnginery(kEmergency).data());
        QVERIFY(unit);
        QDateTime started = QDateTime::currentDateTime();
        if (!items) {
            QTRY_COMPARE(unit->mode()->stored().value(), R::EmergencyMode::Normal);
            unit->lastFunctionTestInfo()->setValue(true);
            QTRY_COMPARE(unit->mode()->stored().value(), R::EmergencyMode::FunctionTest);
        }

        // Every light of the room starts on; off is a change for each.
        int commands = 0;
        for (int id : kLights) {
            QObject* device = session().entities()->getEnginery(id).data();
            auto* light = dynamic_cast<E::ILightingObject*>(device);
            auto* on = dynamic_cast<R::JIOVLOn*>(device);
            QVERIFY2(light && on, qPrintable(QString::number(id)));
            QTRY_VERIFY2(light->isOn(), qPrintable(QString::number(id)));
            const Observed seen = observe(on->on(), [&] { light->lightOff(true); }, [&] { return !light->isOn(); });
            ++commands;
            qInfo("device %d: pending after %lld ms, final after %lld ms", id, seen.pendingAfterMs, seen.finalAfterMs);
            QVERIFY2(seen.finalAfterMs >= 0, qPrintable(QString::number(id)));
            QVERIFY(!light->isOn());
            if (items) {
                QVERIFY(seen.pendingAfterMs >= 0 && seen.pendingAfterMs <= 10 + kConveyorMs + kSlackMs);
                QVERIFY(seen.finalAfterMs >= 40 && seen.finalAfterMs <= 40 + kConveyorMs + kSlackMs);
            }
            // One record per item command, none in legacy mode.
            const E::JournalRecords records = journal->records();
            QCOMPARE(records.size(), items ? commands : 0);
            if (items) {
                const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(records.last()->get_data());
                QVERIFY(e);
                QCOMPARE(e->id, qint64(commands - 1));
                QCOMPARE(e->get_engineryID()->value(), id);
                QCOMPARE(e->unit, QStringLiteral("On"));
                QCOMPARE(e->data, (QJsonObject{{"value", false}}));
                // The live history shows it as its current record, under the complement of its id.
                QTRY_COMPARE(liveHistory->current()->stored().value().value("data").toObject().value("id").toInt(),
                             ~(commands - 1));
            }
        }

        // The area answers in items whatever the option, after its own 300 and 1200 ms.
        auto* area = qobject_cast<E::LightingAreaObject*>(session().entities()->getEnginery(kArea).data());
        QVERIFY(area);
        const Observed paused =
            observe(area->pause(), [&] { area->setPause(true); }, [&] { return area->pause()->stored().value(); });
        qInfo("area: pending after %lld ms, final after %lld ms", paused.pendingAfterMs, paused.finalAfterMs);
        QVERIFY(paused.finalAfterMs >= 1200 && paused.finalAfterMs <= 1200 + kConveyorMs + kSlackMs);
        QCOMPARE(journal->records().size(), items ? commands : 0);

        // A finished function test reaches the live unit as passed, without durations; in items
        // mode a 1 s test started on the twin.
        const int testSeconds = items ? 1 : 10;
        if (items) {
            auto* twin = qobject_cast<E::EmergencyUnitCouple*>(registry->getEnginery(kEmergency).data());
            QVERIFY(twin);
            started = QDateTime::currentDateTime();
            twin->updateMode(QUuid(), testSeconds, R::EmergencyMode::FunctionTest, true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(unit->lastFunctionTestInfo()->stored().value().result() == QTestResult::Passed,
                                 testSeconds * 1000 + 3000);
        const QTestInfo info = unit->lastFunctionTestInfo()->stored().value();
        qInfo("function test: record after %lld ms", started.msecsTo(QDateTime::currentDateTime()));
        QVERIFY(info.timestamp() >= started.addSecs(testSeconds - 1));
        QCOMPARE(info.duration(), -1);
        QCOMPARE(info.ratedDuration(), -1);
        QTRY_COMPARE(unit->mode()->stored().value(), R::EmergencyMode::Normal);
    }
};

BELVO_TEST_MAIN(TestUiSessionLighting)
#include "tst_uisessionlighting.moc"
