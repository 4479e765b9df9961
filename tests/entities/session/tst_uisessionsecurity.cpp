// The first demo project's security subsystem end to end in both protocols of demo mode: the live
// subsystem 107 and its sensors (smoke detector 71, door and window contacts 72 and 73, leak
// detector 74) through the UI session, the in-process gateway with its conveyors, and the
// security twins behind it. Each round gives its commands on different devices at once and waits
// once; every answer is checked against its own time stamp, the events against the fixture's
// events bar. In the same start, room 102's water meters, cameras, door phone, wall panel and
// scenario, answered by the twins of the meters, the scenario and the water and handling
// subsystems.
#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/channels/IStoredValueWeak.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"
#include "packets/items/ItemBuilders.h"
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

constexpr int kSecurity = 107, kSmoke = 71, kDoor = 72, kWindow = 73, kLeak = 74;
constexpr int kOffice = 3;
// The gateway hands out what is due every 100 ms; the one allowance for a loaded machine (a
// sanitizer build among other tests) on top of it.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackBaseMs = 400;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

// One final value a live channel took: when it arrived and its time stamp, the value and its
// inconsistency.
struct Final
{
    QDateTime at;
    QDateTime stamp;
    bool value;
    bool inconsistent;
};

// What one live channel showed from the start of a round.
struct Watch
{
    QString name;
    IStoredChannel* channel;
    QVector<Final> finals;
    int pendingMarks = 0;

    QString values() const
    {
        QStringList out;
        for (const Final& f : finals)
            out << QLatin1String(f.value ? "true" : "false") + QLatin1String(f.inconsistent ? " inconsistent" : "");
        return out.join(QStringLiteral(", "));
    }
};

// Room 102 at location 4: the water subsystem 108 with its three meters, the handling subsystem
// 109 with two cameras, the door phone, the wall panel and the scenario.
constexpr int kMediaOffice = 4;
constexpr int kWaterSubsystem = 108;
constexpr int kHandlingSubsystem = 109;
const int kMeters[] = {76, 77, 78};
constexpr int kDoorPhone = 83;
constexpr int kPanel = 84;
constexpr int kScenario = 85;

// When a channel showed a command's acknowledgement (its key pending) and its answer, counted
// from the command.
struct Answer
{
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
    int pendingMarks = 0;
};

// Watches one channel from now on: the first pending mark and the first final state after which
// done() holds; answered once no key is pending any more (a final state releases its key after
// the channel has announced it).
class AnswerWatch
{
public:
    AnswerWatch(IStoredChannel* channel, std::function<bool()> done) : m_channel(channel), m_done(std::move(done))
    {
        m_clock.start();
        QObject::connect(channel, &QMutable::changed, &m_context, [this](bool final) {
            if (final)
                return;
            ++m_answer.pendingMarks;
            if (m_answer.pendingAfterMs < 0)
                m_answer.pendingAfterMs = m_clock.elapsed();
        });
        QObject::connect(channel, &IStoredChannel::permanent, &m_context, [this](bool final, const QDateTime&) {
            if (final && m_answer.finalAfterMs < 0 && m_done())
                m_answer.finalAfterMs = m_clock.elapsed();
        });
    }

    const Answer& answer() const { return m_answer; }
    bool answered() const { return m_answer.finalAfterMs >= 0 && m_channel->pendingKeys().isEmpty(); }

private:
    IStoredChannel* m_channel;
    std::function<bool()> m_done;
    QElapsedTimer m_clock;
    QObject m_context;
    Answer m_answer;
};

// Empty when the time lies in the window opened at from ms after the command.
QString outsideWindow(const char* what, qint64 ms, qint64 from)
{
    if (ms >= from && ms <= from + kConveyorMs + slackMs())
        return QString();
    return QStringLiteral("%1 after %2 ms, not %3 ms").arg(QLatin1String(what)).arg(ms).arg(from);
}

} // namespace

class TestUiSessionSecurity : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    QVector<std::shared_ptr<Watch>> m_watches;
    QStringList m_faults;
    qint64 m_widest = -1;

    // ":/Project1" in the given protocol through the embedded source, its offices 101 and 102
    // attached.
    bool loadDemo(bool items)
    {
        // The option changes only while no project runs.
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        if (!waitForProject(1001))
            return false;
        for (E::ILocation* location : session().project()->userLocations())
            if (location->id() == kOffice || location->id() == kMediaOffice)
                location->attach();
        return true;
    }

    template<typename T>
    T* device(int id)
    {
        return qobject_cast<T*>(session().entities()->getEnginery(id).data());
    }

    // Follows the channels' final values and pending marks from now on, on context.
    void watch(QObject& context, std::initializer_list<std::pair<const char*, IStoredChannel*>> channels)
    {
        m_watches.clear();
        for (const auto& [name, channel] : channels) {
            auto w = std::make_shared<Watch>();
            w->name = QLatin1String(name);
            w->channel = channel;
            Watch* raw = w.get();
            connect(channel, &QMutable::changed, &context, [raw](bool final) {
                if (!final)
                    ++raw->pendingMarks;
            });
            connect(channel, &IStoredChannel::permanent, &context, [raw](bool final, const QDateTime& t) {
                if (!final)
                    return;
                const IStoredValueWeak* stored = raw->channel->storedValue();
                raw->finals.append({QDateTime::currentDateTime(), t, stored->variant().toBool(),
                                    stored->isInconsistent()});
            });
            m_watches << w;
        }
    }

    const Watch& watched(const char* name) const
    {
        for (const auto& w : m_watches)
            if (w->name == QLatin1String(name))
                return *w;
        static const Watch none{};
        return none;
    }

    // Every answer arrived from its stamp to stamp + a conveyor period + the slack, and no key
    // stays pending.
    void checkWindows()
    {
        for (const auto& w : m_watches) {
            for (const Final& f : w->finals) {
                const qint64 wait = f.stamp.msecsTo(f.at);
                m_widest = qMax(m_widest, wait);
                if (wait < -1 || wait > kConveyorMs + slackMs())
                    m_faults << QStringLiteral("%1: arrived %2 ms after its stamp").arg(w->name).arg(wait);
            }
            if (!w->channel->pendingKeys().isEmpty())
                m_faults << QStringLiteral("%1: %2 keys pending").arg(w->name).arg(w->channel->pendingKeys().size());
        }
    }

    // Waits until done() holds once a round's commands are given.
    bool settled(const std::function<bool()>& done)
    {
        const bool ok = QTest::qWaitFor(done, 5000);
        checkWindows();
        return ok;
    }

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    // The water meters and the scenario and their subsystems, as the live registry and the
    // gateway built them.
    void accessClasses()
    {
        const E::OVLEntities& live = *session().entities();
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        for (int id : kMeters) {
            QVERIFY(qobject_cast<E::WaterMeterObject*>(live.getEnginery(id).data()));
            QVERIFY(dynamic_cast<E::WaterMeterCouple*>(registry->getEnginery(id).data()));
        }
        QVERIFY(dynamic_cast<E::WaterObject*>(live.getDuvovodaz(kWaterSubsystem).data()));
        QVERIFY(dynamic_cast<E::WaterCouple*>(registry->getDuvovodaz(kWaterSubsystem).data()));
        QVERIFY(qobject_cast<E::HandlingObject*>(live.getDuvovodaz(kHandlingSubsystem).data()));
        QVERIFY(qobject_cast<E::HandlingCouple*>(registry->getDuvovodaz(kHandlingSubsystem).data()));
        QVERIFY(qobject_cast<E::ScenarioObject*>(live.getEnginery(kScenario).data()));
        QVERIFY(qobject_cast<E::ScenarioCouple*>(registry->getEnginery(kScenario).data()));
        // Cameras, door phones and panels have no twins.
        for (int id : {81, 82, kDoorPhone, kPanel})
            QVERIFY(!registry->getEnginery(id));
    }

    // The meters show the twins' 0 from the start, valid, in either protocol: meters speak items
    // always. A read is acknowledged and answered in the twin's delays; a write is refused by the
    // gateway and answered never. The scenario starts valid and off and is switched on, then off.
    void metersAndScenario(bool items)
    {
        const E::OVLEntities& live = *session().entities();
        E::WaterMeterObject* meters[3];
        for (int i = 0; i < 3; ++i) {
            meters[i] = qobject_cast<E::WaterMeterObject*>(live.getEnginery(kMeters[i]).data());
            QVERIFY(meters[i]);
            QTRY_VERIFY(meters[i]->valid());
            QCOMPARE(meters[i]->volume()->stored().value(), 0u);
        }
        auto* scenario = qobject_cast<E::ScenarioObject*>(live.getEnginery(kScenario).data());
        QVERIFY(scenario);
        QCOMPARE(scenario->absAccessRights(), Auth::AccessRights::Editor);
        QTRY_VERIFY(scenario->valid());
        QVERIFY(!scenario->getState());

        // One meter is read, another written, while the scenario switches on.
        E::WaterMeterObject* read = meters[0];
        E::WaterMeterObject* written = meters[1];
        AnswerWatch readWatch(read->volume(), [read] { return read->volume()->stored().value() == 0u; });
        AnswerWatch writeWatch(written->volume(), [] { return true; });
        AnswerWatch onWatch(scenario->on(), [scenario] { return scenario->getState() && scenario->valid(); });
        bool refusedByTheGateway = false;
        {
            // The gateway runs in this process: its refusal is a line of this log.
            BelvoTest::MessageCapture cap(false);
            const R::ClassId::Enum readClass = R::ClassId::ColdWaterMeter_Volume;
            read->getBundle(&readClass, 1);
            written->sendBundle({R::prepareAtom(5u, written->makeAddress(R::ClassId::HotWaterMeter_Volume, true))});
            scenario->switchState();
            QVERIFY2(QTest::qWaitFor([&] { return readWatch.answered() && onWatch.answered(); }, 5000),
                     "the read or the switch went unanswered");
            refusedByTheGateway = cap.contains(QStringLiteral("invalid Action:"));
        }
        qInfo("%s: meter read acknowledged after %lld ms, answered after %lld ms; scenario on after %lld ms",
              items ? "items" : "legacy", readWatch.answer().pendingAfterMs, readWatch.answer().finalAfterMs,
              onWatch.answer().finalAfterMs);
        QString fault = outsideWindow("the read's acknowledgement", readWatch.answer().pendingAfterMs, 300);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = outsideWindow("the read's answer", readWatch.answer().finalAfterMs, 1200);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(readWatch.answer().pendingMarks, 1);
        // The write's acknowledgement would have come with the read's: the gateway said nothing.
        QCOMPARE(writeWatch.answer().pendingMarks, 0);
        QCOMPARE(written->volume()->stored().value(), 0u);
        QVERIFY(written->volume()->pendingKeys().isEmpty());
        QVERIFY(refusedByTheGateway);
        fault = outsideWindow("the scenario's answer", onWatch.answer().finalAfterMs, items ? 40 : 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (items) {
            fault = outsideWindow("the switch's acknowledgement", onWatch.answer().pendingAfterMs, 10);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        AnswerWatch offWatch(scenario->on(), [scenario] { return !scenario->getState() && scenario->valid(); });
        scenario->switchState();
        QVERIFY2(QTest::qWaitFor([&] { return offWatch.answered(); }, 5000), "the switch off went unanswered");
        fault = outsideWindow("the scenario's answer", offWatch.answer().finalAfterMs, items ? 40 : 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(!scenario->on()->storedValue()->isInconsistent());
        qInfo("%s: scenario off after %lld ms", items ? "items" : "legacy", offWatch.answer().finalAfterMs);
    }

    // The handling subsystem lists its cameras by name; the door phone shows the video of camera
    // 81; the wall panel is the pool's only entry.
    void handlingDevices()
    {
        const E::OVLEntities& live = *session().entities();
        auto* handling = qobject_cast<E::HandlingObject*>(live.getDuvovodaz(kHandlingSubsystem).data());
        QVERIFY(handling);
        QStringList names;
        for (E::CameraObject* camera : handling->cameras())
            names << camera->name();
        QCOMPARE(names, (QStringList{"Cam 10", "Cam 2"}));
        auto* phone = qobject_cast<E::DoorPhoneObject*>(live.getEnginery(kDoorPhone).data());
        QVERIFY(phone);
        QCOMPARE(phone->camera(), qobject_cast<E::CameraObject*>(live.getEnginery(81).data()));
        QCOMPARE(phone->videoUrl(), QStringLiteral("rtsp://127.0.0.1:8554/cam2"));
        QCOMPARE(phone->videoCodec(), QStringLiteral("Mjpeg"));
        QCOMPARE(E::PanelObject::PanelPoll(),
                 std::vector<E::PanelObject*>{dynamic_cast<E::PanelObject*>(live.getEnginery(kPanel).data())});
    }

private Q_SLOTS:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        m_watches.clear();
        m_faults.clear();
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    void securityRoad_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void securityRoad()
    {
        QFETCH(bool, items);
        QVERIFY(loadDemo(items));
        auto* alarm = qobject_cast<E::AlarmObject*>(session().entities()->getDuvovodaz(kSecurity).data());
        auto* smoke = device<E::FireSensorObject>(kSmoke);
        auto* door = device<E::IntruderSensorObject>(kDoor);
        auto* window = device<E::IntruderSensorObject>(kWindow);
        auto* leak = device<E::LeakageSensorObject>(kLeak);
        QVERIFY(alarm && smoke && door && window && leak);

        // The subsystem and its sensors start valid: disarmed, consistent, nothing triggered.
        QTRY_VERIFY(alarm->valid() && smoke->valid() && door->valid() && window->valid() && leak->valid());
        QCOMPARE(alarm->guard()->value(), QVariant(false));
        QVERIFY(!alarm->guard()->stored().isInconsistent());
        QVERIFY(!door->isActivated() && !window->isActivated() && !smoke->isTriggered());
        QVERIFY(events.shown.isEmpty());

        // Round 1, side by side: the subsystem armed, the smoke detector triggered. The guard
        // goes through the mixed state to armed, each contact armed once.
        {
            QObject round;
            watch(round, {{"guard 107", alarm->guard()}, {"guard 72", door->guard()}, {"guard 73", window->guard()},
                          {"triggered 71", smoke->triggeried()}});
            alarm->guard()->setValue(true);
            smoke->setTriggered(true);
            QVERIFY(settled([&] {
                return alarm->guard()->value().toBool() && !alarm->guard()->stored().isInconsistent()
                    && alarm->guard()->pendingKeys().isEmpty() && smoke->isTriggered();
            }));
            QCOMPARE(watched("guard 107").values(), items ? QStringLiteral("false inconsistent, true")
                                                          : QStringLiteral("true inconsistent, true"));
            // Acknowledged in items only.
            QCOMPARE(watched("guard 107").pendingMarks, items ? 1 : 0);
            QCOMPARE(watched("guard 72").values(), QStringLiteral("true"));
            QCOMPARE(watched("guard 73").values(), QStringLiteral("true"));
            QCOMPARE(watched("triggered 71").values(), QStringLiteral("true"));
            QVERIFY(door->isActivated() && window->isActivated());
            QCOMPARE(events.shown.value(QStringLiteral("FireSensor_Triggered")), QStringLiteral("barEventsFireSensor"));
        }

        // Round 2, side by side: the door contact disarmed alone, the smoke detector cleared.
        {
            QObject round;
            watch(round, {{"guard 107", alarm->guard()}, {"guard 72", door->guard()},
                          {"triggered 71", smoke->triggeried()}});
            door->guard()->setValue(false);
            smoke->setTriggered(false);
            QVERIFY(settled([&] {
                return !door->isActivated() && !alarm->guard()->value().toBool() && !smoke->isTriggered()
                    && door->guard()->pendingKeys().isEmpty();
            }));
            QVERIFY(alarm->guard()->stored().isInconsistent());
            QCOMPARE(watched("guard 107").values(), QStringLiteral("false inconsistent"));
            QVERIFY(window->isActivated());
            QVERIFY(!events.shown.contains(QStringLiteral("FireSensor_Triggered")));
            QCOMPARE(events.deleted, QStringList{"FireSensor_Triggered"});
        }

        // Round 3: the subsystem disarmed, the window contact with it.
        {
            QObject round;
            watch(round, {{"guard 107", alarm->guard()}, {"guard 73", window->guard()}});
            alarm->guard()->setValue(false);
            QVERIFY(settled([&] {
                return !window->isActivated() && !alarm->guard()->stored().isInconsistent()
                    && alarm->guard()->pendingKeys().isEmpty();
            }));
            QCOMPARE(alarm->guard()->value(), QVariant(false));
            QCOMPARE(watched("guard 107").values(), QStringLiteral("false"));
        }

        // Round 4: the window contact triggered while disarmed shows no event; armed, it does, from
        // the time it was triggered.
        {
            QObject round;
            watch(round, {{"triggered 73", window->triggeried()}, {"guard 73", window->guard()}});
            window->setTriggered(true);
            QVERIFY(settled([&] { return window->isTriggered(); }));
            QVERIFY(events.shown.isEmpty());
            const QDateTime triggeredAt = watched("triggered 73").finals.value(0).stamp;
            window->guard()->setValue(true);
            QVERIFY(settled([&] { return window->isActivated(); }));
            QCOMPARE(events.shown.value(QStringLiteral("IntruderSensor_Triggered")),
                     QStringLiteral("barEventsIntruderSensor"));
            QCOMPARE(events.since.value(QStringLiteral("IntruderSensor_Triggered")), triggeredAt);
        }
        qInfo("widest wait from a stamp to its arrival: %lld ms", m_widest);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));

        // Arming the window contact again changes nothing: in items the twin acknowledges it and
        // sends no state, so the command's key stays pending on the live guard, as the session
        // leaves every key a device never answers; a legacy command has no key.
        window->guard()->setValue(true);
        if (items)
            QTRY_COMPARE(window->guard()->pendingKeys().size(), 1);
        QTest::qWait(int(kConveyorMs + slackMs()));
        QCOMPARE(window->guard()->pendingKeys().size(), items ? 1 : 0);
        QVERIFY(window->isActivated());

        // Room 102 in the same start.
        accessClasses();
        if (QTest::currentTestFailed())
            return;
        metersAndScenario(items);
        if (QTest::currentTestFailed())
            return;
        handlingDevices();
        if (QTest::currentTestFailed())
            return;
        // The project's panels go with it.
        reset();
        QVERIFY(E::PanelObject::PanelPoll().empty());
        QCOMPARE(E::PanelObject::CurrentPanel(), static_cast<E::PanelObject*>(nullptr));
    }
};

BELVO_TEST_MAIN(TestUiSessionSecurity)
#include "tst_uisessionsecurity.moc"
