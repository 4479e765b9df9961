// The first demo project's lighting end to end in both protocols of demo mode: the live lights,
// the emergency unit and the lighting area through the UI session, the in-process gateway with
// its conveyors, and the real lighting twins with the demo journal behind it.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/demo/StandInTwins.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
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
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/loader/DemoResources.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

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
constexpr qint64 kSlackBaseMs = 400;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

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

// When a twin answers a command, counted from the command: its acknowledgement (-1: none is
// shown) and its state. An item unit acknowledges after 10 ms and reports 40 ms on; a group
// command goes to a unit that only reports; the area's units answer after 300 and 1200 ms in
// either protocol; a legacy variable is answered with the next conveyor run.
struct Window
{
    const char* kind;
    qint64 ackFrom;
    qint64 stateFrom;
};
const Window kItemWindow{"item", 10, 40}, kGroupWindow{"group item", -1, 40}, kAreaWindow{"area", 300, 1200},
    kVariableWindow{"variable", -1, 0};

// One command of the device road: the channel that shows its answer, how it is given and when
// it is answered, and whether the twin records it in the journal.
struct Step
{
    QString name;
    int id;
    IStoredChannel* channel;
    std::function<void()> command;
    std::function<bool()> done;
    Window window;
    bool journaled;
};

QString failure(const Step& step, const Observed& seen)
{
    const qint64 latest = kConveyorMs + slackMs();
    if (seen.finalAfterMs < 0)
        return step.name + QStringLiteral(": no answer");
    if (seen.finalAfterMs < step.window.stateFrom || seen.finalAfterMs > step.window.stateFrom + latest)
        return step.name + QStringLiteral(": answered after %1 ms").arg(seen.finalAfterMs);
    if (step.window.ackFrom >= 0
        && (seen.pendingAfterMs < step.window.ackFrom || seen.pendingAfterMs > step.window.ackFrom + latest))
        return step.name + QStringLiteral(": acknowledged after %1 ms").arg(seen.pendingAfterMs);
    if (!step.channel->storedValue()->isValid())
        return step.name + QStringLiteral(": not valid");
    if (!step.channel->pendingKeys().isEmpty())
        return step.name + QStringLiteral(": a key stays pending");
    return QString();
}

// The first pending mark and the final state that makes done() hold, for each of several
// commands given at once, each on a channel of its own; a time-out shows as a final time of -1.
QVector<Observed> observeAll(const QVector<const Step*>& round)
{
    QVector<Observed> seen(round.size());
    QElapsedTimer clock;
    QObject context;
    for (int i = 0; i < round.size(); ++i) {
        const Step* step = round.at(i);
        QObject::connect(step->channel, &QMutable::changed, &context, [&seen, &clock, i](bool final) {
            if (!final && seen[i].pendingAfterMs < 0)
                seen[i].pendingAfterMs = clock.elapsed();
        });
        QObject::connect(step->channel, &IStoredChannel::permanent, &context,
                         [&seen, &clock, i, step](bool final, const QDateTime&) {
                             if (final && seen[i].finalAfterMs < 0 && step->done())
                                 seen[i].finalAfterMs = clock.elapsed();
                         });
    }
    clock.start();
    for (const Step* step : round)
        step->command();
    const auto answered = [&] {
        for (int i = 0; i < round.size(); ++i)
            if (seen.at(i).finalAfterMs < 0 || !round.at(i)->channel->pendingKeys().isEmpty())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(answered, 5000))
        qWarning("some of %d commands unanswered after 5 s", round.size());
    return seen;
}

// The shortest and longest acknowledgement and state times per kind of window.
struct Spread
{
    qint64 ack[2] = {-1, -1};
    qint64 state[2] = {-1, -1};

    static void widen(qint64 (&range)[2], qint64 ms)
    {
        if (ms < 0)
            return;
        range[0] = range[0] < 0 ? ms : qMin(range[0], ms);
        range[1] = qMax(range[1], ms);
    }
};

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

    // What a case reads of the loaded demo, each null when it is missing: the twins' registry,
    // its journal and the live history entity.
    struct Demo
    {
        E::LbkEntities* registry = nullptr;
        E::HistoryLbkResource* journal = nullptr;
        E::HistoryObject* liveHistory = nullptr;
    };

    // ":/Project1" in the given protocol through the embedded source, every location attached;
    // false when a part is missing.
    bool loadDemo(bool items, Demo& demo)
    {
        // The option changes only while no project runs.
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        if (!waitForProject(1001))
            return false;
        for (E::ILocation* location : session().project()->userLocations())
            location->attach();
        demo.registry = twins();
        auto* history = demo.registry ? qobject_cast<E::HistoryCouple*>(demo.registry->history().data()) : nullptr;
        demo.journal = history ? dynamic_cast<E::HistoryLbkResource*>(history->getLoopbackResource()) : nullptr;
        demo.liveHistory = qobject_cast<E::HistoryObject*>(session().entities()->history().data());
        return demo.registry && demo.journal && demo.liveHistory;
    }

    // For every lighting device of the live registry that has a twin, its rows in order, by what
    // its kind has: a light switched alone and with its group, each twice so that it ends as it
    // started, then its level, colour, temperature or scenario; a sensor on and off; an area's on
    // and target luminosity. A colour-dimmed light's group commands in items reach no reader of
    // its twin: those lights go to `silent` instead.
    QVector<QVector<Step>> deviceRoad(E::LbkEntities& registry, bool items, QVector<QObject*>& silent)
    {
        const Window unit = items ? kItemWindow : kVariableWindow;
        const Window group = items ? kGroupWindow : kVariableWindow;
        std::vector<QSharedPointer<E::EngineryObject>> devices = session().entities()->engineries();
        std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a->devId() < b->devId(); });
        QVector<QVector<Step>> road;
        for (const QSharedPointer<E::EngineryObject>& device : devices) {
            QVector<Step> steps;
            QObject* object = device.data();
            const int id = device->devId();
            auto* on = dynamic_cast<R::JIOVLOn*>(object);
            if (!on || !registry.getEnginery(id))
                continue;
            const auto name = [id](const char* what) { return QStringLiteral("%1 %2").arg(what).arg(id); };
            // A number the channel does not hold yet, chosen when the command leaves.
            const auto number = [&](const char* what, IStoredChannel* channel, auto held, auto send, quint32 a,
                                    quint32 b) {
                auto wanted = std::make_shared<quint32>(a);
                steps.append({name(what), id, channel,
                              [=] {
                                  *wanted = held() == a ? b : a;
                                  send(*wanted);
                              },
                              [=] { return held() == *wanted; }, unit, items});
            };
            if (auto* area = qobject_cast<E::LightingAreaObject*>(object)) {
                auto* flag = area->on();
                const bool wanted = !flag->stored().value();
                steps.append({name("area on"), id, flag, [=] { flag->setValue(wanted); },
                              [=] { return flag->stored().value() == wanted; }, kAreaWindow, false});
                auto* target = area->tarLuminosity();
                number("area target luminosity", target, [=] { return quint32(target->stored().value()); },
                       [=](quint32 lux) { target->setValue(lux); }, 500, 600);
                steps.last().window = kAreaWindow;
                steps.last().journaled = false;
            } else if (auto* sensor = dynamic_cast<E::ISensorObject*>(object)) {
                const bool first = !sensor->isOn();
                for (bool wanted : {first, !first})
                    steps.append({name(wanted ? "sensor on" : "sensor off"), id, on->on(),
                                  [=] { wanted ? sensor->sensorOn() : sensor->sensorOff(); },
                                  [=] { return sensor->isOn() == wanted; }, unit, items});
            } else if (auto* light = dynamic_cast<E::ILightingObject*>(object)) {
                auto* rgb = qobject_cast<E::RgbLightObject*>(object);
                auto* rgbw = qobject_cast<E::RgbwLightObject*>(object);
                const bool colourDimmed = (rgb && !rgb->isSimple()) || (rgbw && !rgbw->isSimple());
                const bool first = !light->isOn();
                for (bool single : {true, false}) {
                    if (!single && items && colourDimmed) {
                        silent.append(object);
                        continue;
                    }
                    for (bool wanted : {first, !first})
                        steps.append({name(single ? (wanted ? "light on" : "light off")
                                                  : (wanted ? "group on" : "group off")),
                                      id, on->on(), [=] { wanted ? light->lightOn(single) : light->lightOff(single); },
                                      [=] { return light->isOn() == wanted; }, single ? unit : group, items});
                }
                const auto level = [&](auto* dimmed) {
                    number("level", dimmed->level(), [=] { return dimmed->getLevel(); },
                           [=](quint32 value) { dimmed->setLevel(value, true); }, 30, 40);
                };
                const auto colour = [&](auto* coloured, auto command, auto shown) {
                    steps.append({name("colour"), id, coloured->color(), [=] { command(coloured); },
                                  [=] { return coloured->storedColour() == shown; }, unit, items});
                };
                const QColor halfRed = QColor::fromRgb(128, 0, 0);
                if (auto* dimming = qobject_cast<E::DimmingLightObject*>(object))
                    level(dimming);
                if (auto* tw = qobject_cast<E::TunableWhiteLightObject*>(object)) {
                    level(tw);
                    number("temperature", tw->temperature(), [=] { return tw->getColor(); },
                           [=](quint32 kelvin) { tw->setColor(kelvin); }, 3000, 4000);
                }
                if (rgb) {
                    if (rgb->isSimple())
                        level(rgb);
                    colour(rgb, [=](E::RgbLightObject* l) { l->setColor(halfRed); }, QRGBBase(5020, 0, 0));
                }
                if (rgbw) {
                    if (rgbw->isSimple())
                        level(rgbw);
                    colour(rgbw, [=](E::RgbwLightObject* l) { l->setColorAndWhite(halfRed, 128); },
                           QRGBWhite(5020, 0, 0, 5020));
                }
                if (auto* dynamic = qobject_cast<E::DynamicLightObject*>(object); dynamic && dynamic->scenes().size() > 1)
                    number("scenario", dynamic->index(), [=] { return quint32(dynamic->getIndex()); },
                           [=](quint32 index) { dynamic->setIndex(index); }, 1, 2);
            }
            road.append(steps);
        }
        return road;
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

    void roomCommands_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void roomCommands()
    {
        QFETCH(bool, items);
        Demo demo;
        QVERIFY(loadDemo(items, demo));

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
                QVERIFY(seen.pendingAfterMs >= 0 && seen.pendingAfterMs <= 10 + kConveyorMs + slackMs());
                QVERIFY(seen.finalAfterMs >= 40 && seen.finalAfterMs <= 40 + kConveyorMs + slackMs());
            }
            // One record per item command, none in legacy mode.
            const E::JournalRecords records = demo.journal->records();
            QCOMPARE(records.size(), items ? commands : 0);
            if (items) {
                const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(records.last()->get_data());
                QVERIFY(e);
                QCOMPARE(e->id, qint64(commands - 1));
                QCOMPARE(e->get_engineryID()->value(), id);
                QCOMPARE(e->unit, QStringLiteral("On"));
                QCOMPARE(e->data, (QJsonObject{{"value", false}}));
                // The live history shows it as its current record, under the complement of its id.
                QTRY_COMPARE(demo.liveHistory->current()->stored().value().value("data").toObject().value("id").toInt(),
                             ~(commands - 1));
            }
        }

        // The area answers in items whatever the option, after its own 300 and 1200 ms.
        auto* area = qobject_cast<E::LightingAreaObject*>(session().entities()->getEnginery(kArea).data());
        QVERIFY(area);
        const Observed paused =
            observe(area->pause(), [&] { area->setPause(true); }, [&] { return area->pause()->stored().value(); });
        qInfo("area: pending after %lld ms, final after %lld ms", paused.pendingAfterMs, paused.finalAfterMs);
        QVERIFY(paused.finalAfterMs >= 1200 && paused.finalAfterMs <= 1200 + kConveyorMs + slackMs());
        QCOMPARE(demo.journal->records().size(), items ? commands : 0);

        // A finished function test reaches the live unit as passed, without durations; in items
        // mode a 1 s test started on the twin.
        const int testSeconds = items ? 1 : 10;
        if (items) {
            auto* twin = qobject_cast<E::EmergencyUnitCouple*>(demo.registry->getEnginery(kEmergency).data());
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
        Demo demo;
        QVERIFY(loadDemo(items, demo));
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
                if (seen.pendingAfterMs < 0 || seen.pendingAfterMs > 10 + kConveyorMs + slackMs())
                    return QStringLiteral("%1: pending after %2 ms").arg(what).arg(seen.pendingAfterMs);
                if (seen.finalAfterMs < 40 || seen.finalAfterMs > 40 + kConveyorMs + slackMs())
                    return QStringLiteral("%1: final after %2 ms").arg(what).arg(seen.finalAfterMs);
                firstPending = firstPending < 0 ? seen.pendingAfterMs : qMin(firstPending, seen.pendingAfterMs);
                lastPending = qMax(lastPending, seen.pendingAfterMs);
                ++commands;
            }
            firstFinal = firstFinal < 0 ? seen.finalAfterMs : qMin(firstFinal, seen.finalAfterMs);
            lastFinal = qMax(lastFinal, seen.finalAfterMs);
            const E::JournalRecords records = demo.journal->records();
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
                    return demo.liveHistory->current()->stored().value().value("data").toObject().value("id").toInt()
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

        // Simple: the level of its own, the colour apart from it; a colour leaves an off light off.
        const auto simple = [&](const char* kind, int id, auto* light, auto colour, auto shown, const QJsonObject& json) {
            const QByteArray name(kind);
            const auto levelShows = [&](unsigned int level) {
                return QTest::qWaitFor([&] { return light->getLevel() == level; }, 2000);
            };
            QString fault = step((name + " level").constData(), id, light->level(), [&] { light->setLevel(30, true); },
                                 [&] { return light->getLevel() == 30; }, "BrightnessLevel", 30);
            if (fault.isEmpty())
                fault = step((name + " off").constData(), id, light->on(), [&] { light->lightOff(true); },
                             [&] { return !light->isOn(); }, "On", false);
            if (fault.isEmpty() && !levelShows(0))
                fault = QString::fromUtf8(name) + QStringLiteral(" off: level %1").arg(light->getLevel());
            if (fault.isEmpty())
                fault = step((name + " colour").constData(), id, light->color(), [&] { colour(light); },
                             [&] { return light->storedColour() == shown; }, "Color", json);
            if (fault.isEmpty() && light->isOn())
                fault = QString::fromUtf8(name) + QStringLiteral(" colour: switched on");
            if (fault.isEmpty())
                fault = step((name + " on").constData(), id, light->on(), [&] { light->lightOn(true); },
                             [&] { return light->isOn(); }, "On", true);
            if (fault.isEmpty() && !levelShows(100))
                fault = QString::fromUtf8(name) + QStringLiteral(" on: level %1").arg(light->getLevel());
            return fault;
        };
        fault = simple("rgb simple", 14, rgbSimple, [&](E::RgbLightObject* light) { light->setColor(halfRed); }, half,
                       halfJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = simple("rgbw simple", 15, rgbwSimple,
                       [&](E::RgbwLightObject* light) { light->setColorAndWhite(halfRed, 128); },
                       QRGBWhite(5020, 0, 0, 5020), halfWJson);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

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
        const E::JournalRecords before = demo.journal->records();
        QSignalSpy onChanges(rgb->on(), &IStoredChannel::permanent);
        rgb->lightOff(false);
        if (items) {
            QTest::qWait(int(40 + kConveyorMs + slackMs()));
            QCOMPARE(onChanges.count(), 0);
            QVERIFY(rgb->isOn());
            QCOMPARE(demo.journal->records().size(), before.size());
        } else {
            QTRY_VERIFY(!rgb->isOn());
            QVERIFY(demo.journal->records().isEmpty());
        }
    }

    void everyDevice_data() { roomCommands_data(); }

    // Every lighting device of the project with a twin, commanded from its live object, each
    // answer inside the windows of its kind; one journal record per command of a light or a
    // sensor in items, none for an area's and none at all in legacy mode.
    void everyDevice()
    {
        QFETCH(bool, items);
        Demo demo;
        QVERIFY(loadDemo(items, demo));
        for (const QSharedPointer<E::EngineryObject>& device : session().entities()->engineries())
            if (auto* on = dynamic_cast<R::JIOVLOn*>(device.data()); on && demo.registry->getEnginery(device->devId()))
                QTRY_VERIFY2(on->on()->stored().isValid(), qPrintable(QString::number(device->devId())));

        QVector<QObject*> silent;
        const QVector<QVector<Step>> road = deviceRoad(*demo.registry, items, silent);
        // Every record the live history shows as its current one, by its id.
        QSet<int> shown;
        QObject context;
        connect(demo.liveHistory->current(), &IStoredChannel::permanent, &context, [&](bool final, const QDateTime&) {
            const QJsonObject record = demo.liveHistory->current()->stored().value().value("data").toObject();
            if (final && record.contains("id"))
                shown.insert(~record.value("id").toInt());
        });
        // One command at a time, but the areas, whose units take over a second to answer, side by
        // side: the n-th round of areas gives each its n-th command at once.
        QVector<QVector<const Step*>> rounds, areaRounds;
        for (const QVector<Step>& steps : road)
            for (int n = 0; n < steps.size(); ++n) {
                if (steps.at(n).window.stateFrom != kAreaWindow.stateFrom) {
                    rounds.append(QVector<const Step*>{&steps.at(n)});
                    continue;
                }
                if (areaRounds.size() <= n)
                    areaRounds.resize(n + 1);
                areaRounds[n].append(&steps.at(n));
            }
        rounds += areaRounds;
        int rows = 0, records = 0;
        std::map<QString, Spread> spreads;
        for (const QVector<const Step*>& round : rounds) {
            rows += round.size();
            const QVector<Observed> seen = observeAll(round);
            QVector<int> journaled;
            for (int i = 0; i < round.size(); ++i) {
                const Step& step = *round.at(i);
                qInfo("%s: pending after %lld ms, final after %lld ms", qPrintable(step.name), seen.at(i).pendingAfterMs,
                      seen.at(i).finalAfterMs);
                const QString fault = failure(step, seen.at(i));
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                Spread& spread = spreads[QString::fromLatin1(step.window.kind)];
                Spread::widen(spread.ack, step.window.ackFrom >= 0 ? seen.at(i).pendingAfterMs : -1);
                Spread::widen(spread.state, seen.at(i).finalAfterMs);
                if (step.journaled)
                    journaled.append(step.id);
            }
            // One record per command of a light or a sensor, ids from 0 in the order they came.
            const E::JournalRecords list = demo.journal->records();
            QCOMPARE(list.size(), records + journaled.size());
            QVector<int> recorded;
            for (; records < list.size(); ++records) {
                const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(list.at(records)->get_data());
                QVERIFY(e);
                QCOMPARE(e->id, qint64(records));
                recorded.append(e->get_engineryID()->value());
            }
            std::sort(journaled.begin(), journaled.end());
            std::sort(recorded.begin(), recorded.end());
            QCOMPARE(recorded, journaled);
        }
        QVERIFY(rows >= 60);
        // Each record reaches the live history as its current one.
        QVector<int> all(records);
        std::iota(all.begin(), all.end(), 0);
        QTRY_COMPARE(shown, QSet<int>(all.begin(), all.end()));
        // Each subsystem follows its areas: their `on` was switched once, so they agree again.
        bool areasOn = false;
        for (const QSharedPointer<E::DuvovodazObject>& group : session().entities()->subgineries()) {
            auto* lighting = qobject_cast<E::LightingObject*>(group.data());
            if (!lighting || !lighting->hasLightingAreas())
                continue;
            bool allOn = true, allOff = true;
            for (E::LightingAreaObject* area : lighting->lightingAreas()) {
                allOn = allOn && area->on()->stored().value();
                allOff = allOff && !area->on()->stored().value();
            }
            QVERIFY(allOn || allOff);
            areasOn = areasOn || allOn;
            QTRY_COMPARE(lighting->isLightAreasOn(), allOn ? OnOffState::On : OnOffState::Off);
        }
        QVERIFY(areasOn);
        for (const auto& [kind, spread] : spreads)
            qInfo("%s, %s: acknowledged %lld..%lld ms, answered %lld..%lld ms", items ? "items" : "legacy",
                  qPrintable(kind), spread.ack[0], spread.ack[1], spread.state[0], spread.state[1]);

        // The colour-dimmed lights' group commands, sent together: one wait shows none answered.
        QVERIFY(silent.isEmpty() == !items);
        std::vector<std::unique_ptr<QSignalSpy>> answers;
        QVector<bool> before;
        for (QObject* object : silent) {
            auto* light = dynamic_cast<E::ILightingObject*>(object);
            answers.push_back(std::make_unique<QSignalSpy>(dynamic_cast<R::JIOVLOn*>(object)->on(),
                                                           &IStoredChannel::permanent));
            before.append(light->isOn());
            before.last() ? light->lightOff(false) : light->lightOn(false);
        }
        if (!silent.isEmpty())
            QTest::qWait(int(40 + kConveyorMs + slackMs()));
        for (int i = 0; i < silent.size(); ++i) {
            QCOMPARE(answers.at(i)->count(), 0);
            QCOMPARE(dynamic_cast<E::ILightingObject*>(silent.at(i))->isOn(), before.at(i));
        }
        QCOMPARE(demo.journal->records().size(), records);
    }
};

BELVO_TEST_MAIN(TestUiSessionLighting)
#include "tst_uisessionlighting.moc"
