// The first demo project's security subsystem end to end in both protocols of demo mode: the live
// subsystem 107 and its sensors (smoke detector 71, door and window contacts 72 and 73, leak
// detector 74) through the UI session, the in-process gateway with its conveyors, and the
// security twins behind it. Each round gives its commands on different devices at once and waits
// once; every answer is checked against its own time stamp, the events against the fixture's
// events bar.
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
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kSecurity = 107, kSmoke = 71, kDoor = 72, kWindow = 73, kLeak = 74;
constexpr int kOffice = 3;
// The gateway hands out what is due every 100 ms; the one allowance for a loaded machine (a
// sanitizer build among other tests) on top of it.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackMs = 400;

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

} // namespace

class TestUiSessionSecurity : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    QVector<std::shared_ptr<Watch>> m_watches;
    QStringList m_faults;
    qint64 m_widest = -1;

    // ":/Project1" in the given protocol through the embedded source, its office 101 attached.
    bool loadDemo(bool items)
    {
        // The option changes only while no project runs.
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        if (!waitForProject(1001))
            return false;
        for (E::ILocation* location : session().project()->userLocations())
            if (location->id() == kOffice)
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
                if (wait < -1 || wait > kConveyorMs + kSlackMs)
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

private Q_SLOTS:
    void initTestCase() { m_options = UiSessionTest::registerDemoClasses(); }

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
        QTest::qWait(int(kConveyorMs + kSlackMs));
        QCOMPARE(window->guard()->pendingKeys().size(), items ? 1 : 0);
        QVERIFY(window->isActivated());
    }
};

BELVO_TEST_MAIN(TestUiSessionSecurity)
#include "tst_uisessionsecurity.moc"
