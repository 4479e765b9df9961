// The first demo project's lighting end to end in both protocols of demo mode: the live lights,
// the emergency unit and the lighting area through the UI session, the in-process gateway with
// its conveyors, and the real lighting twins with the demo journal behind it.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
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
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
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

    // ":/Project1" through the embedded source; the twins' registry, its journal and the live
    // history entity, each null when it is missing.
    void loadDemo(E::LbkEntities*& registry, E::HistoryLbkResource*& journal, E::HistoryObject*& liveHistory)
    {
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        registry = twins();
        QVERIFY(registry);
        auto* history = qobject_cast<E::HistoryCouple*>(registry->history().data());
        QVERIFY(history);
        journal = dynamic_cast<E::HistoryLbkResource*>(history->getLoopbackResource());
        liveHistory = qobject_cast<E::HistoryObject*>(session().entities()->history().data());
    }

private slots:
    void initTestCase()
    {
        m_options = UiSessionTest::registerDemoClasses();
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
        E::LbkEntities* registry = nullptr;
        E::HistoryLbkResource* journal = nullptr;
        E::HistoryObject* liveHistory = nullptr;
        loadDemo(registry, journal, liveHistory);
        QVERIFY(registry && journal && liveHistory);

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

    void colourCommands_data() { roomCommands_data(); }

    // The colour lights of both rooms: room 101's colour-dimmed RGB and RGBW lights (4, 5) and
    // its tunable-white light (3), room 102's simple RGB and RGBW lights (14, 15).
    void colourCommands()
    {
        QFETCH(bool, items);
        m_options->setUseJSONPacketsInDemo(items);
        E::LbkEntities* registry = nullptr;
        E::HistoryLbkResource* journal = nullptr;
        E::HistoryObject* liveHistory = nullptr;
        loadDemo(registry, journal, liveHistory);
        QVERIFY(registry && journal && liveHistory);
        const auto device = [&](int id) { return session().entities()->getEnginery(id).data(); };
        auto* rgb = qobject_cast<E::RgbLightObject*>(device(4));
        auto* rgbw = qobject_cast<E::RgbwLightObject*>(device(5));
        auto* tw = qobject_cast<E::TunableWhiteLightObject*>(device(3));
        auto* rgbSimple = qobject_cast<E::RgbLightObject*>(device(14));
        auto* rgbwSimple = qobject_cast<E::RgbwLightObject*>(device(15));
        QVERIFY(rgb && rgbw && tw && rgbSimple && rgbwSimple);
        QVERIFY(!rgb->isSimple() && !rgbw->isSimple() && rgbSimple->isSimple() && rgbwSimple->isSimple());
        for (E::ILightingObject* light : std::initializer_list<E::ILightingObject*>{rgb, rgbw, tw, rgbSimple, rgbwSimple})
            QTRY_VERIFY(light->isOn());

        int commands = 0;
        qint64 firstPending = -1, lastPending = -1, firstFinal = -1, lastFinal = -1;
        // One command on one channel, its final value, and the journal record it leaves.
        const auto step = [&](const char* what, int id, auto* unit, auto command, auto done, const QString& recordUnit,
                              const QJsonValue& recorded) {
            const Observed seen = observe(unit, command, done);
            qInfo("%s (device %d): pending after %lld ms, final after %lld ms", what, id, seen.pendingAfterMs,
                  seen.finalAfterMs);
            if (seen.finalAfterMs < 0)
                return QStringLiteral("%1: no final value").arg(what);
            if (items) {
                if (seen.pendingAfterMs < 0 || seen.pendingAfterMs > 10 + kConveyorMs + kSlackMs)
                    return QStringLiteral("%1: pending after %2 ms").arg(what).arg(seen.pendingAfterMs);
                if (seen.finalAfterMs < 40 || seen.finalAfterMs > 40 + kConveyorMs + kSlackMs)
                    return QStringLiteral("%1: final after %2 ms").arg(what).arg(seen.finalAfterMs);
                firstPending = firstPending < 0 ? seen.pendingAfterMs : qMin(firstPending, seen.pendingAfterMs);
                lastPending = qMax(lastPending, seen.pendingAfterMs);
                ++commands;
            }
            firstFinal = firstFinal < 0 ? seen.finalAfterMs : qMin(firstFinal, seen.finalAfterMs);
            lastFinal = qMax(lastFinal, seen.finalAfterMs);
            const E::JournalRecords records = journal->records();
            if (records.size() != commands)
                return QStringLiteral("%1: %2 journal records").arg(what).arg(records.size());
            if (!items)
                return QString();
            const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(records.last()->get_data());
            if (!e || e->get_engineryID()->value() != id || e->unit != recordUnit
                || e->data != QJsonObject{{"value", recorded}})
                return QStringLiteral("%1: recorded %2").arg(what, e ? QString::fromUtf8(QJsonDocument(e->data).toJson(QJsonDocument::Compact)) : QString());
            // The live history shows it as its current record, under the complement of its id.
            if (!QTest::qWaitFor([&] {
                    return liveHistory->current()->stored().value().value("data").toObject().value("id").toInt()
                        == ~(commands - 1);
                }, 2000))
                return QStringLiteral("%1: not the live history's current record").arg(what);
            return QString();
        };
        const QRGBBase white(10000, 10000, 10000), black(0, 0, 0), half(5020, 0, 0);
        const QColor halfRed = QColor::fromRgb(128, 0, 0);
        const QJsonObject halfJson{{"red", 5020}, {"green", 0}, {"blue", 0}};
        QJsonObject halfWJson = halfJson;
        halfWJson.insert("white", 5020);
        QString fault;

        // Colour-dimmed: off is black, on is white (white 10000 too), a colour is taken as it is.
        fault = step("rgb off", 4, rgb->on(), [&] { rgb->lightOff(true); },
                     [&] { return !rgb->isOn(); }, "On", false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The colour follows the on state in the same answer.
        QTRY_COMPARE(rgb->storedColour(), black);
        fault = step("rgb on", 4, rgb->on(), [&] { rgb->lightOn(true); },
                     [&] { return rgb->isOn(); }, "On", true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgb->storedColour(), white);
        fault = step("rgb colour", 4, rgb->color(), [&] { rgb->setColor(halfRed); },
                     [&] { return rgb->storedColour() == half; }, "Color", halfJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(rgb->isOn());
        fault = step("rgbw off", 5, rgbw->on(), [&] { rgbw->lightOff(true); },
                     [&] { return !rgbw->isOn(); }, "On", false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgbw->storedColour(), QRGBWhite(0, 0, 0, 0));
        fault = step("rgbw on", 5, rgbw->on(), [&] { rgbw->lightOn(true); },
                     [&] { return rgbw->isOn(); }, "On", true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgbw->storedColour(), QRGBWhite(10000, 10000, 10000, 10000));
        fault = step("rgbw colour", 5, rgbw->color(), [&] { rgbw->setColorAndWhite(halfRed, 128); },
                     [&] { return rgbw->storedColour() == QRGBWhite(5020, 0, 0, 5020); }, "Color", halfWJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // Simple: the level of its own, the colour apart from it.
        fault = step("rgb simple level", 14, rgbSimple->level(), [&] { rgbSimple->setLevel(30, true); },
                     [&] { return rgbSimple->getLevel() == 30; }, "BrightnessLevel", 30);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = step("rgb simple off", 14, rgbSimple->on(), [&] { rgbSimple->lightOff(true); },
                     [&] { return !rgbSimple->isOn(); }, "On", false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgbSimple->getLevel(), 0u);
        fault = step("rgb simple on", 14, rgbSimple->on(), [&] { rgbSimple->lightOn(true); },
                     [&] { return rgbSimple->isOn(); }, "On", true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgbSimple->getLevel(), 100u);
        fault = step("rgb simple colour", 14, rgbSimple->color(), [&] { rgbSimple->setColor(halfRed); },
                     [&] { return rgbSimple->storedColour() == half; }, "Color", halfJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = step("rgbw simple level", 15, rgbwSimple->level(), [&] { rgbwSimple->setLevel(30, true); },
                     [&] { return rgbwSimple->getLevel() == 30; }, "BrightnessLevel", 30);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = step("rgbw simple off", 15, rgbwSimple->on(), [&] { rgbwSimple->lightOff(true); },
                     [&] { return !rgbwSimple->isOn(); }, "On", false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(rgbwSimple->getLevel(), 0u);
        fault = step("rgbw simple colour", 15, rgbwSimple->color(), [&] { rgbwSimple->setColorAndWhite(halfRed, 128); },
                     [&] { return rgbwSimple->storedColour() == QRGBWhite(5020, 0, 0, 5020); }, "Color", halfWJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(!rgbwSimple->isOn());

        fault = step("tw level", 3, tw->level(), [&] { tw->setLevel(30, true); }, [&] { return tw->getLevel() == 30; },
                     "BrightnessLevel", 30);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = step("tw temperature", 3, tw->temperature(), [&] { tw->setColor(3000); },
                     [&] { return tw->getColor() == 3000; }, "Temperature", 3000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = step("tw off", 3, tw->on(), [&] { tw->lightOff(true); }, [&] { return !tw->isOn(); }, "On", false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE(tw->getLevel(), 0u);
        QCOMPARE(tw->getColor(), 3000u);
        qInfo("%s: pending %lld..%lld ms, final %lld..%lld ms", items ? "items" : "legacy", firstPending, lastPending,
              firstFinal, lastFinal);

        // A group off to a colour-dimmed light: in items it goes out as a group level of 0, which
        // its twin does not listen to, so nothing answers it (no acknowledgement, no state, no
        // record) and the light stays on; as legacy variables it is answered like any switch.
        const E::JournalRecords before = journal->records();
        QSignalSpy onChanges(rgb->on(), &IStoredChannel::permanent);
        rgb->lightOff(false);
        if (items) {
            QTest::qWait(int(40 + kConveyorMs + kSlackMs));
            QCOMPARE(onChanges.count(), 0);
            QVERIFY(rgb->isOn());
            QCOMPARE(journal->records().size(), before.size());
        } else {
            QTRY_VERIFY(!rgb->isOn());
            QVERIFY(journal->records().isEmpty());
        }
    }
};

BELVO_TEST_MAIN(TestUiSessionLighting)
#include "tst_uisessionlighting.moc"
