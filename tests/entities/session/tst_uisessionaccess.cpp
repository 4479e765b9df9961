// The first demo project's water meters, cameras, door phone, wall panel and scenario end to end
// in both protocols of demo mode: the live entities of room 102 through the UI session and the
// in-process gateway with its conveyors, answered by the real twins of the meters, the scenario
// and the water and handling subsystems.
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"
#include "packets/items/ItemBuilders.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 102 at location 4: the water subsystem 108 with its three meters, the handling subsystem
// 109 with two cameras, the door phone, the wall panel and the scenario.
constexpr int kAccessLocation = 4;
constexpr int kWaterSubsystem = 108;
constexpr int kHandlingSubsystem = 109;
const int kMeters[] = {76, 77, 78};
constexpr int kDoorPhone = 83;
constexpr int kPanel = 84;
constexpr int kScenario = 85;
// The gateway sends what is due every 100 ms; a loaded machine under the sanitizers adds the
// rest, once for every window.
constexpr qint64 kAccessConveyorMs = 100;
constexpr qint64 kAccessSlackMs = 500;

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
    if (ms >= from && ms <= from + kAccessConveyorMs + kAccessSlackMs)
        return QString();
    return QStringLiteral("%1 after %2 ms, not %3 ms").arg(QLatin1String(what)).arg(ms).arg(from);
}

} // namespace

class TestUiSessionAccess : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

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

private slots:
    void initTestCase() { m_options = UiSessionTest::registerDemoClasses(); }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    void room_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void room()
    {
        QFETCH(bool, items);
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        E::ILocation* location = nullptr;
        for (E::ILocation* candidate : session().project()->userLocations())
            if (candidate->id() == kAccessLocation)
                location = candidate;
        QVERIFY(location);
        location->attach();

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

BELVO_TEST_MAIN(TestUiSessionAccess)
#include "tst_uisessionaccess.moc"
