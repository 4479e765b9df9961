// The first demo project's shades end to end in both protocols of demo mode: the live blinds,
// curtain and shutters and their groups through the UI session, the in-process gateway with its
// conveyors, and the shading twins with their simulated motors behind it. Each part gives all
// its commands at its start (the later ones on timers) and waits once; every answer is then
// checked against its own time stamp and the motors' pace, and a pause and a resume show every
// shade where it stands.
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <initializer_list>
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
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShadingObject.h"
#include "entities/shading/live/VeilObject.h"
#include "entities/shading/live/VeilObject_.h"
#include "support/LoadLag.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 101: blind 30, curtain 31, shutter 32 in shading group 105; room 102: blind 33 and
// shutter 34 in mechanics group 106.
constexpr int kBlind101 = 30, kCurtain101 = 31, kShutter101 = 32, kBlind102 = 33, kShutter102 = 34;
constexpr int kShading = 105, kMechanics = 106;
const int kShades[] = {kBlind101, kCurtain101, kShutter101, kBlind102, kShutter102};
// When the later commands leave, after the first ones.
constexpr qint64 kStopAtMs = 1000, kGroupOpenAtMs = 3000;
// The motors: a travel step every 216 ms, a slat step every 120 ms.
constexpr qint64 kTravelMs = 216, kSlatMs = 120;
// An item is acknowledged 10 ms and answered 15 ms after the twin takes its command; a legacy
// variable carries the time it was sent. The gateway hands out what is due every 100 ms.
constexpr qint64 kAckMs = 10, kReplyMs = 15, kConveyorMs = 100;
// The one allowance for a loaded machine (a sanitizer build among other tests), on top of every
// window; a motor's timer may also fire up to 5 % of its interval early.
constexpr qint64 kSlackBaseMs = 400;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}
constexpr double kEarly = 0.95;
// How long a test waits for its shades' runs of up to 100 steps to end. The wait ends as soon as
// they have, and every step's pace is checked on its own, so a loaded machine, on which each
// step may come late, gets half the travel time more.
int runsDeadlineMs()
{
    return int(150 * kTravelMs / kEarly + 3 * slackMs() + 2000);
}
// Two answers of one motor step, or of one conveyor packet, are told apart from those of the next
// by less than half a conveyor tick; a loaded machine may put a few milliseconds between them.
constexpr qint64 kSameTickMs = kConveyorMs / 2;

const int kStopped = R::MotionShadingState::Stopped, kOpening = R::MotionShadingState::Opening,
          kClosing = R::MotionShadingState::Closing;
const int kRotStopped = R::RotationShadingState::Stopped, kCCW = R::RotationShadingState::CCW;

// One final value a live channel took, with when it arrived and its time stamp (both counted
// from the first command) and how many command keys were still pending after it (-1: not
// counted yet).
struct Arrival
{
    qint64 atMs;
    qint64 stampMs;
    int value;
    bool valid;
    int pending;
};

// What one live channel showed during a run.
struct Trace
{
    QString name;
    IStoredChannel* channel = nullptr;
    std::function<int()> read;
    std::function<bool()> valid;
    QVector<Arrival> finals;
    // The first pending mark (an acknowledgement), and how many were seen.
    qint64 ackMs = -1;
    int acks = 0;

    QVector<int> values() const
    {
        QVector<int> list;
        for (const Arrival& a : finals)
            list << a.value;
        return list;
    }
};

template<typename Unit>
std::shared_ptr<Trace> traceOf(const QString& name, Unit* unit)
{
    auto trace = std::make_shared<Trace>();
    trace->name = name;
    trace->channel = unit;
    trace->read = [unit] { return int(unit->stored().value()); };
    trace->valid = [unit] { return unit->stored().isValid(); };
    return trace;
}

// from, from + step, ... to.
QVector<int> ramp(int from, int to, int step)
{
    QVector<int> list;
    if (from <= to)
        for (int v = from; v <= to; v += step)
            list << v;
    else
        for (int v = from; v >= to; v -= step)
            list << v;
    return list;
}

QString show(const QVector<int>& list)
{
    QStringList texts;
    for (int v : list)
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

// The shortest and longest wait of each kind of answer, from its time stamp to its arrival.
struct Windows
{
    qint64 range[2] = {-1, -1};

    void widen(qint64 ms)
    {
        range[0] = range[0] < 0 ? ms : qMin(range[0], ms);
        range[1] = qMax(range[1], ms);
    }
};

} // namespace

class TestUiSessionShading : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    QVector<std::shared_ptr<Trace>> m_traces;
    QStringList m_faults;
    Windows m_windows;
    // From a command to the stamp of its first answer.
    Windows m_fromCommand;
    QDateTime m_t0;

    // ":/Project1" in the given protocol through the embedded source, every location attached.
    bool loadDemo(bool items)
    {
        // The option changes only while no project runs.
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        if (!waitForProject(1001))
            return false;
        for (E::ILocation* location : session().project()->userLocations())
            location->attach();
        return true;
    }

    template<typename T>
    T* device(int id)
    {
        return qobject_cast<T*>(session().entities()->getEnginery(id).data());
    }

    template<typename T>
    T* group(int id)
    {
        return qobject_cast<T*>(session().entities()->getDuvovodaz(id).data());
    }

    template<typename Unit>
    Trace& follow(const QString& name, Unit* unit)
    {
        m_traces << traceOf(name, unit);
        return *m_traces.last();
    }

    // Records from now on every final value and pending mark of the followed channels; m_t0 is
    // the time of the first command.
    void record(QObject& context)
    {
        m_t0 = QDateTime::currentDateTime();
        for (const std::shared_ptr<Trace>& shared : m_traces) {
            Trace* trace = shared.get();
            connect(trace->channel, &QMutable::changed, &context, [this, trace](bool final) {
                if (final)
                    return;
                ++trace->acks;
                if (trace->ackMs < 0)
                    trace->ackMs = m_t0.msecsTo(QDateTime::currentDateTime());
            });
            connect(trace->channel, &IStoredChannel::permanent, &context,
                    [this, trace](bool final, const QDateTime& t) {
                        if (!final)
                            return;
                        trace->finals.append({m_t0.msecsTo(QDateTime::currentDateTime()), m_t0.msecsTo(t),
                                              trace->read(), trace->valid(), -1});
                        // The channel lets go of the answered key only after it has shown the
                        // value: count the keys once the delivery is over.
                        const int index = trace->finals.size() - 1;
                        const auto count = [trace, index] {
                            trace->finals[index].pending = int(trace->channel->pendingKeys().size());
                        };
                        QMetaObject::invokeMethod(trace->channel, count, Qt::QueuedConnection);
                    });
        }
    }

    void fault(const Trace& trace, const QString& what) { m_faults << trace.name + QStringLiteral(": ") + what; }

    // Every answer arrived within the conveyor's period (and the slack) of its time stamp, and
    // was valid.
    void checkStamps(const Trace& trace)
    {
        for (const Arrival& a : trace.finals) {
            const qint64 wait = a.atMs - a.stampMs;
            m_windows.widen(wait);
            if (wait < -1 || wait > kConveyorMs + slackMs())
                fault(trace, QStringLiteral("%1 arrived %2 ms after its stamp").arg(a.value).arg(wait));
            if (!a.valid)
                fault(trace, QStringLiteral("%1 not valid").arg(a.value));
        }
    }

    void checkValues(const Trace& trace, const QVector<int>& wanted)
    {
        if (trace.values() != wanted)
            fault(trace, QStringLiteral("showed %1, not %2").arg(show(trace.values()), show(wanted)));
    }

    // The first answer to a command given at commandMs: stamped its reply delay after it.
    void checkFirstStamp(const Trace& trace, int index, qint64 commandMs, qint64 delayMs, qint64 quantumMs = 0)
    {
        if (index >= trace.finals.size())
            return fault(trace, QStringLiteral("no answer %1").arg(index));
        const qint64 after = trace.finals.at(index).stampMs - commandMs;
        m_fromCommand.widen(after);
        if (after < delayMs - 1 || after > delayMs + quantumMs + slackMs())
            fault(trace, QStringLiteral("answer %1 stamped %2 ms after its command").arg(index).arg(after));
    }

    // The acknowledgements a channel showed: how many, the first one's arrival after commandMs.
    void checkAcks(const Trace& trace, int count, qint64 commandMs)
    {
        if (trace.acks != count)
            return fault(trace, QStringLiteral("%1 acknowledgements, not %2").arg(trace.acks).arg(count));
        if (count == 0)
            return;
        const qint64 after = trace.ackMs - commandMs;
        if (after < kAckMs - 1 || after > kAckMs + kConveyorMs + slackMs())
            fault(trace, QStringLiteral("acknowledged %1 ms after the command").arg(after));
    }

    // Steps [first, first + count) of a run that started at startStampMs: none ahead of the
    // motor's pace (the first a full interval after the start, less the early margin), the
    // whole run no longer than its intervals plus the slack. quantumMs is how far a stamp may
    // lie behind the moment the answer was sent: a legacy variable is stamped when it arrives.
    void checkPace(const Trace& trace, int first, int count, qint64 startStampMs, qint64 intervalMs,
                   qint64 quantumMs = 0)
    {
        if (first + count > trace.finals.size())
            return fault(trace, QStringLiteral("%1 steps missing").arg(first + count - trace.finals.size()));
        for (int k = 0; k < count; ++k) {
            const qint64 after = trace.finals.at(first + k).stampMs - startStampMs;
            if (after < qint64((k + 1) * intervalMs * kEarly) - 2 - quantumMs)
                return fault(trace, QStringLiteral("step %1 came %2 ms after the start").arg(first + k).arg(after));
        }
        const qint64 whole = trace.finals.at(first + count - 1).stampMs - startStampMs;
        const qint64 allowance = BelvoTest::LoadLag::runSlackMs(kSlackBaseMs, count);
        if (whole > qint64(count * intervalMs / kEarly) + allowance + quantumMs)
            fault(trace, QStringLiteral("%1 steps took %2 ms").arg(count).arg(whole));
    }

    // The answer at index came under the key of the command pending before it: that key is
    // gone with it.
    void checkUnderKey(const Trace& trace, int index)
    {
        if (index < trace.finals.size() && trace.finals.at(index).pending != 0)
            fault(trace,
                  QStringLiteral("answer %1 left %2 keys pending").arg(index).arg(trace.finals.at(index).pending));
    }

    // No command key stays pending on the channel.
    void checkNoKeyLeft(const Trace& trace)
    {
        if (!trace.channel->pendingKeys().isEmpty())
            fault(trace, QStringLiteral("%1 keys left pending").arg(trace.channel->pendingKeys().size()));
    }

    // The timed commands of both roads on context: shutter 34 is stopped at kStopAtMs and the
    // mechanics group opens room 102 at kGroupOpenAtMs; stopAt and openAt keep when each was
    // given, from t0.
    template<typename Shutter>
    void stopThenOpen(QObject* context, Shutter* shutter2, E::MechanicsObject* mechanics, qint64& stopAt,
                      qint64& openAt)
    {
        QTimer::singleShot(int(kStopAtMs), context, [this, shutter2, &stopAt] {
            stopAt = m_t0.msecsTo(QDateTime::currentDateTime());
            shutter2->stop();
        });
        QTimer::singleShot(int(kGroupOpenAtMs), context, [this, mechanics, &openAt] {
            openAt = m_t0.msecsTo(QDateTime::currentDateTime());
            mechanics->open();
        });
    }

    // The mechanics group's fixed flags may not change while its shades move.
    void checkFixedFlagsKept(std::initializer_list<const Trace*> flags)
    {
        for (const Trace* t : flags)
            if (!t->finals.isEmpty())
                fault(*t, QStringLiteral("changed while its shades moved"));
    }

    // The index of the first answer with that value from start, or -1.
    static int indexOf(const Trace& trace, int value, int start = 0)
    {
        for (int i = start; i < trace.finals.size(); ++i)
            if (trace.finals.at(i).value == value)
                return i;
        return -1;
    }

    // Pauses and resumes the session: every followed channel then shows again what it showed
    // before, from the start state the resumed session is given.
    void pauseAndResume()
    {
        QVector<int> before;
        for (const std::shared_ptr<Trace>& trace : m_traces)
            before << (trace->valid() ? trace->read() : INT_MIN);
        QVector<int> resumed(m_traces.size(), INT_MIN);
        QVector<bool> seen(m_traces.size(), false);
        QObject context;
        session().pause(true);
        QVERIFY(session().session().isPaused());
        for (int i = 0; i < m_traces.size(); ++i) {
            Trace* trace = m_traces.at(i).get();
            connect(trace->channel, &IStoredChannel::permanent, &context,
                    [&resumed, &seen, trace, i](bool final, const QDateTime&) {
                        if (final && trace->valid() && !seen.at(i)) {
                            seen[i] = true;
                            resumed[i] = trace->read();
                        }
                    });
        }
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        for (int i = 0; i < m_traces.size(); ++i) {
            if (before.at(i) == INT_MIN)
                continue;
            QTRY_VERIFY2(seen.at(i), qPrintable(m_traces.at(i)->name));
            QVERIFY2(resumed.at(i) == before.at(i),
                     qPrintable(QStringLiteral("%1: %2 before the pause, %3 after it")
                                    .arg(m_traces.at(i)->name)
                                    .arg(before.at(i))
                                    .arg(resumed.at(i))));
        }
    }

    // The project unloaded in the middle of every kind of run the commands start, once the
    // moving channel has shown two steps: every shading twin goes with its motors and nothing
    // of them runs on (a motor left behind would tick into a freed twin).
    void unloadWhileRunning(const std::function<void()>& commands, IStoredChannel* moving)
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        auto* registry = client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
        QVERIFY(registry);
        QVector<QPointer<QObject>> twins;
        for (int id : kShades)
            twins << QPointer<QObject>(registry->getEnginery(id).data());
        twins << QPointer<QObject>(registry->getDuvovodaz(kShading).data())
              << QPointer<QObject>(registry->getDuvovodaz(kMechanics).data());
        for (const QPointer<QObject>& twin : twins)
            QVERIFY(twin);
        QSignalSpy steps(moving, &IStoredChannel::permanent);
        commands();
        QTRY_VERIFY(steps.count() >= 2);
        reset();
        for (const QPointer<QObject>& twin : twins)
            QTRY_VERIFY(twin.isNull());
        QTest::qWait(int(2 * kTravelMs));
    }

    void report(bool items, qint64 waitedMs)
    {
        // A legacy variable carries no time on the wire: its stamp is its arrival.
        qInfo("%s: answers arrived %lld..%lld ms after their stamps, first answers stamped %lld..%lld ms after "
              "their commands; the run took %lld ms",
              items ? "items" : "legacy", m_windows.range[0], m_windows.range[1], m_fromCommand.range[0],
              m_fromCommand.range[1], waitedMs);
        for (const QString& text : m_faults)
            qWarning("%s", qPrintable(text));
        // What the channels at fault showed first, to tell a late machine from a wrong answer.
        for (const std::shared_ptr<Trace>& trace : m_traces) {
            if (!m_faults.join(QLatin1Char('\n')).contains(trace->name + QStringLiteral(":")))
                continue;
            QStringList first;
            for (int i = 0; i < qMin(4, trace->finals.size()); ++i) {
                const Arrival& a = trace->finals.at(i);
                first << QStringLiteral("%1 at %2 stamped %3").arg(a.value).arg(a.atMs).arg(a.stampMs);
            }
            qInfo("%s: %s", qPrintable(trace->name), qPrintable(first.join(QStringLiteral("; "))));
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
        m_traces.clear();
        m_faults.clear();
        m_windows = Windows();
        m_fromCommand = Windows();
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    // Items: group 105 closes its shades and blind 30 turns its slats, blind 33 runs to a level,
    // shutter 34 closes and is stopped, and mechanics group 106 opens both of room 102.
    void itemsRoad()
    {
        QVERIFY(loadDemo(true));
        auto* blind = device<E::BlindObject_>(kBlind101);
        auto* curtain = device<E::VeilObject_>(kCurtain101);
        auto* shutter = device<E::VeilObject_>(kShutter101);
        auto* blind2 = device<E::BlindObject_>(kBlind102);
        auto* shutter2 = device<E::VeilObject_>(kShutter102);
        auto* shading = group<E::ShadingObject>(kShading);
        auto* mechanics = group<E::MechanicsObject>(kMechanics);
        QVERIFY(blind && curtain && shutter && blind2 && shutter2 && shading && mechanics);

        // Every shade starts valid, at rest and open, the blinds' slats at -9000.
        for (E::BlindObject_* b : {blind, blind2}) {
            QTRY_VERIFY(b->positionLevel()->stored().isValid() && b->positionAngle()->stored().isValid());
            QCOMPARE(int(b->motion()->stored().value()), kStopped);
            QCOMPARE(int(b->positionLevel()->stored().value()), 0);
            QCOMPARE(int(b->rotation()->stored().value()), kRotStopped);
            QCOMPARE(int(b->positionAngle()->stored().value()), -9000);
        }
        for (E::VeilObject_* v : {curtain, shutter, shutter2}) {
            QTRY_VERIFY(v->positionLevel()->stored().isValid() && v->motion()->stored().isValid());
            QCOMPARE(int(v->motion()->stored().value()), kStopped);
            QCOMPARE(int(v->positionLevel()->stored().value()), 0);
        }
        // The mechanics group shows its three fixed flags.
        QTRY_VERIFY(mechanics->isStopped()->stored().isValid());
        QVERIFY(!mechanics->isOpened()->stored().value() && !mechanics->isClosed()->stored().value()
                && mechanics->isStopped()->stored().value());

        Trace& groupMotion = follow("105 motion", shading->motion());
        Trace& groupLevel = follow("105 level", shading->positionLevel());
        Trace& groupRotation = follow("105 rotation", shading->rotation());
        Trace& groupAngle = follow("105 angle", shading->positionAngle());
        Trace& motion30 = follow("30 motion", blind->motion());
        Trace& level30 = follow("30 level", blind->positionLevel());
        Trace& rotation30 = follow("30 rotation", blind->rotation());
        Trace& angle30 = follow("30 angle", blind->positionAngle());
        Trace& motion31 = follow("31 motion", curtain->motion());
        Trace& level31 = follow("31 level", curtain->positionLevel());
        Trace& motion32 = follow("32 motion", shutter->motion());
        Trace& level32 = follow("32 level", shutter->positionLevel());
        Trace& motion33 = follow("33 motion", blind2->motion());
        Trace& level33 = follow("33 level", blind2->positionLevel());
        Trace& rotation33 = follow("33 rotation", blind2->rotation());
        Trace& angle33 = follow("33 angle", blind2->positionAngle());
        Trace& motion34 = follow("34 motion", shutter2->motion());
        Trace& level34 = follow("34 level", shutter2->positionLevel());
        Trace& opened106 = follow("106 opened", mechanics->isOpened());
        Trace& closed106 = follow("106 closed", mechanics->isClosed());
        Trace& stopped106 = follow("106 stopped", mechanics->isStopped());

        auto context = std::make_unique<QObject>();
        record(*context);
        qint64 stopAt = -1, openAt = -1;
        shading->close();
        blind->rotatePlus();
        blind2->positionLevel()->setValue(QVariant(1000));
        shutter2->close();
        stopThenOpen(context.get(), shutter2, mechanics, stopAt, openAt);
        const auto ended = [](const Trace& motion, int answers, const Trace& level, int at) {
            return motion.finals.size() >= answers && motion.finals.last().value == kStopped && !level.finals.isEmpty()
                && level.finals.last().value == at;
        };
        const bool done = QTest::qWaitFor(
            [&] {
                return ended(motion30, 2, level30, 10000) && ended(motion31, 2, level31, 10000)
                    && ended(motion32, 2, level32, 10000) && ended(rotation30, 2, angle30, 9000)
                    && ended(motion33, 4, level33, 0) && ended(motion34, 4, level34, 0);
            },
            runsDeadlineMs());
        const qint64 waited = m_t0.msecsTo(QDateTime::currentDateTime());
        // Whatever came late would show in the checks below.
        QTest::qWait(int(kConveyorMs + slackMs()));
        context.reset();
        QVERIFY2(done, "the runs did not end");

        for (const std::shared_ptr<Trace>& trace : m_traces)
            checkStamps(*trace);
        // The group's command is acknowledged and stays pending, its channels empty.
        checkAcks(groupMotion, 1, 0);
        for (const Trace* t : {&groupMotion, &groupLevel, &groupRotation, &groupAngle})
            if (!t->finals.isEmpty() || t->channel->storedValue()->isValid())
                fault(*t, QStringLiteral("shows a value"));
        if (groupMotion.channel->pendingKeys().size() != 1)
            fault(groupMotion, QStringLiteral("%1 keys pending").arg(groupMotion.channel->pendingKeys().size()));

        // Room 101's shades close under the null key: at once, then a step per tick to the end.
        for (Trace* m : {&motion30, &motion31, &motion32}) {
            checkValues(*m, {kClosing, kStopped});
            checkAcks(*m, 0, 0);
            checkFirstStamp(*m, 0, 0, kReplyMs);
        }
        for (auto [m, l] : std::initializer_list<std::pair<Trace*, Trace*>>{
                 {&motion30, &level30}, {&motion31, &level31}, {&motion32, &level32}}) {
            checkValues(*l, ramp(100, 10000, 100));
            checkAcks(*l, 0, 0);
            if (!m->finals.isEmpty()) {
                checkPace(*l, 0, 100, m->finals.first().stampMs, kTravelMs);
                // The last level comes before the stop, in the same tick.
                if (m->finals.size() == 2 && !l->finals.isEmpty()
                    && (m->finals.last().atMs < l->finals.last().atMs
                        || std::abs(m->finals.last().stampMs - l->finals.last().stampMs) > kSameTickMs))
                    fault(*m, QStringLiteral("stopped apart from its last step"));
            }
        }
        // Blind 30's slats turn under its own command's key, then step under the null key.
        checkAcks(rotation30, 1, 0);
        checkValues(rotation30, {kCCW, kRotStopped});
        checkFirstStamp(rotation30, 0, 0, kReplyMs);
        checkUnderKey(rotation30, 0);
        checkValues(angle30, ramp(-8900, 9000, 100));
        if (!rotation30.finals.isEmpty())
            checkPace(angle30, 0, 180, rotation30.finals.first().stampMs, kSlatMs);

        // Blind 33 runs to its level and stops there; the group opens it again.
        checkAcks(level33, 1, 0);
        checkValues(motion33, {kClosing, kStopped, kOpening, kStopped});
        checkFirstStamp(motion33, 0, 0, kReplyMs);
        checkValues(level33, ramp(100, 1000, 100) + ramp(900, 0, 100));
        checkAcks(motion33, 0, 0);
        if (motion33.finals.size() == 4) {
            checkPace(level33, 0, 10, motion33.finals.at(0).stampMs, kTravelMs);
            checkFirstStamp(motion33, 2, openAt, kReplyMs);
            checkPace(level33, 10, 10, motion33.finals.at(2).stampMs, kTravelMs);
        }
        // The level command's key: its answer (Closing) goes to the motion function.
        qInfo("33 level: %d keys pending after the run", int(level33.channel->pendingKeys().size()));
        // Its slats are not touched.
        if (!rotation33.finals.isEmpty() || !angle33.finals.isEmpty())
            fault(rotation33, QStringLiteral("the slats moved"));

        // Shutter 34 closes under its command's key, stops between 300 and 600 under the stop's
        // key, and opens with the group.
        checkAcks(motion34, 2, 0);
        checkValues(motion34, {kClosing, kStopped, kOpening, kStopped});
        checkFirstStamp(motion34, 0, 0, kReplyMs);
        checkUnderKey(motion34, 0);
        checkUnderKey(motion34, 1);
        const int stoppedAt = indexOf(motion34, kStopped) >= 0 && !level34.finals.isEmpty()
            ? std::max_element(level34.finals.begin(), level34.finals.end(),
                               [](const Arrival& a, const Arrival& b) { return a.value < b.value; })
                  ->value
            : -1;
        if (stoppedAt < 300 || stoppedAt > 600)
            fault(level34, QStringLiteral("stopped at %1").arg(stoppedAt));
        else
            checkValues(level34, ramp(100, stoppedAt, 100) + ramp(stoppedAt - 100, 0, 100));
        if (motion34.finals.size() == 4) {
            checkFirstStamp(motion34, 1, stopAt, kReplyMs);
            checkFirstStamp(motion34, 2, openAt, kReplyMs);
            checkPace(level34, stoppedAt / 100, stoppedAt / 100, motion34.finals.at(2).stampMs, kTravelMs);
        }

        // Every key a shade's command left was answered.
        for (const Trace* t : {&motion30, &rotation30, &motion31, &motion32, &motion33, &motion34})
            checkNoKeyLeft(*t);
        // The mechanics group keeps its fixed flags while its shades move.
        checkFixedFlagsKept({&opened106, &closed106, &stopped106});
        QVERIFY(mechanics->isStopped()->stored().isValid() && mechanics->isStopped()->stored().value());

        report(true, waited);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QStringLiteral("; "))));
        pauseAndResume();
        // The groups still show no more than before.
        QVERIFY(!shading->motion()->stored().isValid());
        QVERIFY(!mechanics->isClosed()->stored().value() && mechanics->isStopped()->stored().value());

        unloadWhileRunning(
            [&] {
                shading->open();
                blind->rotateMinus();
                blind2->positionLevel()->setValue(QVariant(5000));
                mechanics->close();
            },
            blind->positionLevel());
    }

    // Legacy variables: the same road on the first-generation shades; group 105 still speaks
    // items, group 106 speaks variables.
    void legacyRoad()
    {
        QVERIFY(loadDemo(false));
        auto* blind = device<E::BlindObject>(kBlind101);
        auto* curtain = device<E::VeilObject>(kCurtain101);
        auto* shutter = device<E::VeilObject>(kShutter101);
        auto* blind2 = device<E::BlindObject>(kBlind102);
        auto* shutter2 = device<E::VeilObject>(kShutter102);
        auto* shading = group<E::ShadingObject>(kShading);
        auto* mechanics = group<E::MechanicsObject>(kMechanics);
        QVERIFY(blind && curtain && shutter && blind2 && shutter2 && shading && mechanics);

        // Every shade starts valid from its twin's initial variables: stopped and open, the
        // blinds' slats at the minus end.
        for (E::BlindObject* b : {blind, blind2}) {
            QTRY_VERIFY(b->closenessLevel()->stored().isValid() && b->rotationAngle()->stored().isValid());
            QTRY_VERIFY(b->_isStopped() && b->_isOpened() && b->_isRotatedMinus() && b->_isRotationStopped());
            QCOMPARE(b->closenessLevel()->stored().value(), 0);
            QCOMPARE(b->rotationAngle()->stored().value(), -90);
        }
        for (E::VeilObject* v : {curtain, shutter, shutter2}) {
            QTRY_VERIFY(v->closenessLevel()->stored().isValid());
            QTRY_VERIFY(v->_isStopped() && v->_isOpened());
            QCOMPARE(v->closenessLevel()->stored().value(), 0);
        }
        QTRY_VERIFY(mechanics->isStopped()->stored().isValid());
        QVERIFY(!mechanics->isOpened()->stored().value() && !mechanics->isClosed()->stored().value()
                && mechanics->isStopped()->stored().value());

        Trace& groupMotion = follow("105 motion", shading->motion());
        struct Veil
        {
            Trace *opening, *opened, *closing, *closed, *stopped, *level;
        };
        const auto veil = [&](int id, auto* v) {
            const QString n = QString::number(id);
            return Veil{&follow(n + " opening", v->isOpening()), &follow(n + " opened", v->isOpened()),
                        &follow(n + " closing", v->isClosing()), &follow(n + " closed", v->isClosed()),
                        &follow(n + " stopped", v->isStopped()), &follow(n + " level", v->closenessLevel())};
        };
        const Veil v30 = veil(kBlind101, blind), v31 = veil(kCurtain101, curtain), v32 = veil(kShutter101, shutter),
                   v33 = veil(kBlind102, blind2), v34 = veil(kShutter102, shutter2);
        Trace& rotatingPlus = follow("30 rotating plus", blind->isRotatingPlus());
        Trace& rotatedMinus = follow("30 rotated minus", blind->isRotatedMinus());
        Trace& rotatedPlus = follow("30 rotated plus", blind->isRotatedPlus());
        Trace& rotationStopped = follow("30 rotation stopped", blind->isRotationStopped());
        Trace& angle30 = follow("30 angle", blind->rotationAngle());
        Trace& angle33 = follow("33 angle", blind2->rotationAngle());
        Trace& opened106 = follow("106 opened", mechanics->isOpened());
        Trace& closed106 = follow("106 closed", mechanics->isClosed());
        Trace& stopped106 = follow("106 stopped", mechanics->isStopped());

        auto context = std::make_unique<QObject>();
        record(*context);
        qint64 stopAt = -1, openAt = -1;
        shading->close();
        blind->rotatePlus();
        blind2->close();
        shutter2->close();
        stopThenOpen(context.get(), shutter2, mechanics, stopAt, openAt);
        const auto last = [](const Trace* t, int value) {
            return !t->finals.isEmpty() && t->finals.last().value == value;
        };
        const bool done = QTest::qWaitFor(
            [&] {
                for (const Veil& v : {v30, v31, v32})
                    if (!last(v.closed, 1) || !last(v.level, 100) || !last(v.stopped, 1))
                        return false;
                for (const Veil& v : {v33, v34})
                    if (openAt < 0 || !last(v.opened, 1) || !last(v.level, 0) || !last(v.stopped, 1))
                        return false;
                return last(&rotatedPlus, 1) && last(&angle30, 90) && last(&rotationStopped, 1);
            },
            runsDeadlineMs());
        const qint64 waited = m_t0.msecsTo(QDateTime::currentDateTime());
        QTest::qWait(int(kConveyorMs + slackMs()));
        context.reset();
        QVERIFY2(done, "the runs did not end");

        for (const std::shared_ptr<Trace>& trace : m_traces)
            checkStamps(*trace);
        // The shading group speaks items in every mode: acknowledged, then left pending.
        checkAcks(groupMotion, 1, 0);
        if (!groupMotion.finals.isEmpty() || groupMotion.channel->pendingKeys().size() != 1)
            fault(groupMotion, QStringLiteral("answered"));

        // Room 101's shades: closing at once (the variables carry the time they were sent), the
        // end left with the first step, a step a tick, the last step before the end flags.
        for (const Veil& v : {v30, v31, v32}) {
            checkValues(*v.closing, {1, 0});
            checkValues(*v.stopped, {0, 1});
            checkValues(*v.opened, {0});
            checkValues(*v.closed, {1});
            checkValues(*v.opening, {});
            checkValues(*v.level, ramp(1, 100, 1));
            checkFirstStamp(*v.closing, 0, 0, 0, kConveyorMs);
            if (!v.closing->finals.isEmpty()) {
                checkPace(*v.level, 0, 100, v.closing->finals.first().stampMs, kTravelMs, kConveyorMs);
                // Both come in the conveyor's packet of the first tick.
                if (!v.opened->finals.isEmpty() && !v.level->finals.isEmpty()
                    && std::abs(v.opened->finals.first().atMs - v.level->finals.first().atMs) > kSameTickMs)
                    fault(*v.opened, QStringLiteral("cleared apart from the first step"));
                if (!v.closed->finals.isEmpty() && !v.level->finals.isEmpty()
                    && v.closed->finals.first().atMs < v.level->finals.last().atMs)
                    fault(*v.closed, QStringLiteral("set before the last step"));
            }
        }
        // Blind 30's slats turn from the minus to the plus end.
        checkValues(rotatingPlus, {1, 0});
        checkValues(rotatedMinus, {0});
        checkValues(rotatedPlus, {1});
        checkValues(rotationStopped, {0, 1});
        checkValues(angle30, ramp(-89, 90, 1));
        checkFirstStamp(rotatingPlus, 0, 0, 0, kConveyorMs);
        if (!rotatingPlus.finals.isEmpty())
            checkPace(angle30, 0, 180, rotatingPlus.finals.first().stampMs, kSlatMs, kConveyorMs);
        if (!angle33.finals.isEmpty())
            fault(angle33, QStringLiteral("the slats moved"));

        // Blind 33 closes until the group opens it again at 3 s, then runs back to 0.
        checkValues(*v33.closing, {1, 0});
        checkValues(*v33.opening, {1, 0});
        checkValues(*v33.opened, {0, 1});
        checkValues(*v33.closed, {});
        checkValues(*v33.stopped, {0, 1});
        const QVector<int> levels33 = v33.level->values();
        const int top33 = levels33.isEmpty() ? -1 : *std::max_element(levels33.begin(), levels33.end());
        // The group's open comes after 13 or so steps of the 216 ms of a step.
        if (top33 < 11 || top33 > 15)
            fault(*v33.level, QStringLiteral("turned at %1").arg(top33));
        else
            checkValues(*v33.level, ramp(1, top33, 1) + ramp(top33 - 1, 0, 1));
        if (!v33.opening->finals.isEmpty() && top33 > 0) {
            checkFirstStamp(*v33.opening, 0, openAt, 0, kConveyorMs);
            checkPace(*v33.level, top33, top33, v33.opening->finals.first().stampMs, kTravelMs, kConveyorMs);
        }

        // Shutter 34 closes, is stopped after 1 s at 3 to 6, and opens with the group.
        checkValues(*v34.closing, {1, 0});
        checkValues(*v34.stopped, {0, 1, 0, 1});
        checkValues(*v34.opening, {1, 0});
        checkValues(*v34.opened, {0, 1});
        const QVector<int> levels34 = v34.level->values();
        const int top34 = levels34.isEmpty() ? -1 : *std::max_element(levels34.begin(), levels34.end());
        if (top34 < 3 || top34 > 6)
            fault(*v34.level, QStringLiteral("stopped at %1").arg(top34));
        else
            checkValues(*v34.level, ramp(1, top34, 1) + ramp(top34 - 1, 0, 1));
        if (v34.stopped->finals.size() == 4) {
            checkFirstStamp(*v34.stopped, 1, stopAt, 0, kConveyorMs);
            checkFirstStamp(*v34.stopped, 2, openAt, 0, kConveyorMs);
        }

        checkFixedFlagsKept({&opened106, &closed106, &stopped106});

        report(false, waited);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QStringLiteral("; "))));
        pauseAndResume();
        QVERIFY(blind->_isClosed() && blind->_isRotatedPlus() && !blind->_isOpened());
        QVERIFY(blind2->_isOpened() && shutter2->_isOpened() && curtain->_isClosed() && shutter->_isClosed());
        QVERIFY(!mechanics->isClosed()->stored().value() && mechanics->isStopped()->stored().value());

        unloadWhileRunning(
            [&] {
                shading->open();
                blind->rotateMinus();
                blind2->close();
                mechanics->close();
            },
            blind->closenessLevel());
    }
};

BELVO_TEST_MAIN(TestUiSessionShading)
#include "tst_uisessionshading.moc"
