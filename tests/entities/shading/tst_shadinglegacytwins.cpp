// The first-generation blind, curtain and shutter twins of demo mode on the recording session
// manager with the real variable manager and real drive timers: what they are built with, what
// they subscribe, how each legacy command index acts, the state variables each drive change
// gives, many short runs side by side in one wait (with one full travel of both drives shared
// by the executable), the start state a newly connected client is told, unloading mid-run, a
// build on a loader thread and a failing send inside a dispatch.
#include "entities/shading/ShadingFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/shading/simulated/BlindCouple.h"
#include "entities/shading/simulated/CurtainCouple.h"
#include "entities/shading/simulated/ShutterCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/ZirEnums.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "sync/variables/VarId.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using E::LoopbackEngine;
using Synchronizer::Value;
using Synchronizer::Variable;

Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

constexpr int kDevice = 30;
// How late a reported step may come after its tick is due, on a loaded machine (stated once).
constexpr qint64 kSlackMs = 300;

// The recording manager, which can be told to fail every send, as a broken writer would.
class FailingManager : public BelvoTest::RecordingNavoManager
{
public:
    bool failing = false;
    void sendVariablesPacket(const QVector<Variable>& vars, bool isRequest, bool isRawData) override
    {
        if (failing)
            throw std::runtime_error("send refused");
        RecordingNavoManager::sendVariablesPacket(vars, isRequest, isRawData);
    }
};

bool isBlind(const QString& type)
{
    return type == QLatin1String("Blind");
}

E::EngineryCouple* make(LightTest::Record& rec, Synchronizer::INavoManager* manager)
{
    switch (rec.enginery.get_type()) {
    case Zir::EngineryType::Blind:
        return new E::BlindCouple(&rec.enginery, rec.providers, manager);
    case Zir::EngineryType::Curtain:
        return new E::CurtainCouple(&rec.enginery, rec.providers, manager);
    case Zir::EngineryType::Shutter:
        return new E::ShutterCouple(&rec.enginery, rec.providers, manager);
    default:
        return nullptr;
    }
}

// "index=value" of a legacy variable, "(bad)" added when it is not a valid state variable of
// the device.
QString text(const Variable& v)
{
    QString out = QStringLiteral("%1=%2")
                      .arg(Synchronizer::getVarIdx(v.getId()))
                      .arg(LightTest::plain(v.getVal()).toString());
    if (v.getId() / 256u != uint(kDevice) || (v.getAttributes() & Synchronizer::VariableFlag::isValid) == 0)
        out += QStringLiteral(" (bad)");
    return out;
}

QStringList texts(const QVector<Variable>& vars)
{
    QStringList out;
    for (const Variable& v : vars)
        out << text(v);
    return out;
}

// One twin of the record's type on its own recording manager, built here or on a loader thread
// and moved here, as the gateway builds its registry.
struct Bench
{
    explicit Bench(const QString& kind, bool onLoader = false)
        : type(kind)
    {
        rec = LightTest::record(type, kDevice);
        if (!onLoader) {
            twin.reset(make(*rec, &manager));
            return;
        }
        ShadingTest::runOnLoaderThread([&]() -> QObject* {
            twin.reset(make(*rec, &manager));
            return twin.get();
        });
    }

    const LoopbackEngine* motion() const
    {
        if (auto* blind = qobject_cast<const E::BlindCouple*>(twin.get()))
            return blind->motionEngine();
        return static_cast<const E::VeilCouple*>(twin.get())->motionEngine();
    }
    const LoopbackEngine* rotation() const
    {
        auto* blind = qobject_cast<const E::BlindCouple*>(twin.get());
        return blind ? blind->rotationEngine() : nullptr;
    }

    // A legacy command as the gateway dispatches it, under the variable manager's lock.
    void command(int index, const Value& value = LightTest::boolValue(true), bool valid = true)
    {
        LightTest::deliverVariable(manager, kDevice, index, value, valid);
    }

    // Every variable sent so far, in order.
    QVector<Variable> sent() const
    {
        QVector<Variable> out;
        for (const auto& send : manager.variableSends)
            out += send.variables;
        return out;
    }
    bool plainSends() const
    {
        for (const auto& send : manager.variableSends)
            if (send.isRequest || send.isRawData || send.variables.size() != 1)
                return false;
        return true;
    }

    // The legacy indices registered for the device, ascending.
    QVector<int> subscribed() { return LightTest::registrations(manager, kDevice, 0).first; }

    QString type;
    FailingManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryCouple> twin;
};

QVector<int> commandsOf(const QString& type)
{
    return isBlind(type) ? QVector<int>{0, 3, 6, 8, 10, 13, 16, 18} : QVector<int>{0, 3, 6, 8};
}

// A new twin's start state: open, travel stopped at 0, slats stopped at the minus end.
QStringList restingStart(const QString& type)
{
    QStringList out{"1=false", "2=true", "4=false", "5=false", "7=true", "9=0"};
    if (isBlind(type))
        out << QStringList{"11=false", "12=true", "14=false", "15=false", "17=true", "19=-90"};
    return out;
}

// ---- the runs ------------------------------------------------------------------------------

// A timed step of a run: a legacy command (bool true) or one of these.
enum Special : int { Unload = -1, Snapshot = -2, FailSends = -3, HealSends = -4 };
struct Step
{
    int atMs;
    int index;
};

// Expected variables per axis as "c<i> <index>=<value>", sent at once by step i, or
// "c<i>+<k> <index>=<value>", sent by the k-th tick of the drive run that step i started. With
// prefix only the first tokens are compared (the run goes on past the wait).
struct Run
{
    Run(const QString& n, const QString& t, const QVector<Step>& s)
        : name(n)
        , type(t)
        , steps(s)
    {
    }

    QString name;
    QString type;
    QVector<Step> steps;
    QStringList travel;
    QStringList slats;
    bool travelPrefix = false;
    bool slatsPrefix = false;
    QStringList snapshot;
    bool onLoader = false;

    std::unique_ptr<Bench> bench;
    QVector<QDateTime> times;
    int sentAtUnload = -1;
    QStringList taken;
    QVector<int> subscribedAfterUnload;
    bool runningAtUnload = false;
};

QStringList steps(const QString& step, int index, int from, int to)
{
    QStringList out;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        out << QStringLiteral("%1+%2 %3=%4").arg(step).arg(qAbs(v - from) + 1).arg(index).arg(v);
    return out;
}

// The actual variables of one axis against the expected tokens: "<index>=<value>" each, with
// "(misplaced)" added when its stamp is outside the window of the token at its place.
QStringList check(const Run& run, bool slats, QStringList* expectedOut)
{
    const QStringList& expected = slats ? run.slats : run.travel;
    const bool prefix = slats ? run.slatsPrefix : run.travelPrefix;
    const qint64 interval = slats ? 120 : 216;
    QVector<Variable> actual;
    for (const Variable& v : run.bench->sent())
        if ((Synchronizer::getVarIdx(v.getId()) >= 10) == slats)
            actual << v;
    QStringList out;
    for (int i = 0; i < actual.size(); ++i) {
        if (prefix && i >= expected.size())
            break;
        QString entry = text(actual.at(i));
        if (i < expected.size()) {
            const QString when = expected.at(i).section(QLatin1Char(' '), 0, 0).mid(1);
            const int step = when.section(QLatin1Char('+'), 0, 0).toInt();
            const int tick = when.section(QLatin1Char('+'), 1, 1).toInt();
            const QDateTime at = run.times.value(step);
            const qint64 stamp = actual.at(i).getTimeStamp().toMSecsSinceEpoch();
            const qint64 from = at.toMSecsSinceEpoch();
            // A tick may come up to 5 % early or late on a coarse timer.
            const qint64 earliest = from + (tick * interval * 95) / 100 - 2;
            const qint64 latest = tick == 0 ? from + 60 : from + (tick * interval * 105) / 100 + kSlackMs;
            if (at.isNull() || stamp < earliest || stamp > latest)
                entry += QStringLiteral(" (misplaced %1 ms)").arg(stamp - from);
        }
        out << entry;
    }
    expectedOut->clear();
    for (const QString& token : expected)
        *expectedOut << token.section(QLatin1Char(' '), 1);
    return out;
}

// Empty when the lists agree; else where they part first.
QString difference(const QStringList& actual, const QStringList& expected)
{
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
        if (actual.value(i, "(none)") != expected.value(i, "(none)"))
            return QStringLiteral("at %1 %2, expected %3 (%4 sent, %5 expected)")
                .arg(i)
                .arg(actual.value(i, "(none)"), expected.value(i, "(none)"))
                .arg(actual.size())
                .arg(expected.size());
    return QString();
}

std::vector<Run> runs()
{
    std::vector<Run> out;
    QStringList closeSteps = steps("c0", 9, 1, 100);
    closeSteps.replace(0, "c0+1 9=1");

    // Both drives over their whole way, the stops that come before a first step ignored; at the
    // ends, commands for the end already reached publish nothing, and a newly connected client is
    // told where the drives stand.
    {
        Run r{"full travel",
              "Blind",
              {{0, 3}, {0, 13}, {60, 16}, {100, 6}, {23000, 3}, {23000, 13}, {23100, Snapshot}}};
        r.travel = QStringList{"c0 7=false", "c0 4=true", "c0+1 2=false"} + closeSteps
                   + QStringList{"c0+100 4=false", "c0+100 5=true", "c0+100 7=true"};
        QStringList turn = steps("c1", 19, -89, 90);
        r.slats = QStringList{"c1 17=false", "c1 14=true", "c1+1 12=false"} + turn
                  + QStringList{"c1+180 14=false", "c1+180 15=true", "c1+180 17=true"};
        r.snapshot = QStringList{"1=false", "2=false", "4=false", "5=true", "7=true", "9=100",
                                 "11=false", "12=false", "14=false", "15=true", "17=true", "19=90"};
        out.push_back(std::move(r));
    }
    // Closing a fully open blind over its first ticks, built on a loader thread: the end flag
    // falls with the first step, not with the command; a second close changes nothing.
    {
        Run r{"first ticks after a move", "Blind", {{0, 3}, {100, 3}}};
        r.onLoader = true;
        r.travel = QStringList{"c0 7=false", "c0 4=true", "c0+1 2=false", "c0+1 9=1", "c0+2 9=2", "c0+3 9=3"};
        r.travelPrefix = true;
        out.push_back(std::move(r));
    }
    // A stop after the first step stops at once, and a second stop publishes nothing; the start
    // state then tells the level where it stopped.
    {
        Run r{"stop, stop again", "Blind", {{0, 3}, {324, 6}, {540, 6}, {700, Snapshot}}};
        r.travel = QStringList{"c0 7=false", "c0 4=true", "c0+1 2=false", "c0+1 9=1", "c1 4=false", "c1 7=true"};
        r.snapshot =
            QStringList{"1=false", "2=false", "4=false", "5=false", "7=true", "9=1"} + restingStart("Blind").mid(6);
        out.push_back(std::move(r));
    }
    // Open while closing turns at once; reaching the open end publishes the level before the
    // end flag.
    {
        Run r{"reversal to the open end", "Curtain", {{0, 3}, {324, 0}}};
        r.travel = QStringList{"c0 7=false", "c0 4=true", "c0+1 2=false", "c0+1 9=1", "c1 4=false", "c1 1=true",
                               "c1+1 9=0", "c1+1 1=false", "c1+1 2=true", "c1+1 7=true"};
        out.push_back(std::move(r));
    }
    // The slats the same way back to their minus end.
    {
        Run r{"slats back to the minus end", "Blind", {{0, 13}, {180, 10}}};
        r.slats = QStringList{"c0 17=false", "c0 14=true", "c0+1 12=false", "c0+1 19=-89", "c1 14=false",
                              "c1 11=true", "c1+1 19=-90", "c1+1 11=false", "c1+1 12=true", "c1+1 17=true"};
        out.push_back(std::move(r));
    }
    // Both stops at once, as the live blind's stop sends them: each obeys its own drive's
    // first-step rule, so the slats stop and the travel runs on.
    {
        Run r{"both stops at once", "Blind", {{0, 13}, {150, 3}, {300, 6}, {300, 16}}};
        r.slats = QStringList{"c0 17=false", "c0 14=true", "c0+1 12=false", "c0+1 19=-89", "c0+2 19=-88",
                              "c3 14=false", "c3 17=true"};
        r.travel = QStringList{"c1 7=false", "c1 4=true", "c1+1 2=false", "c1+1 9=1", "c1+2 9=2"};
        r.travelPrefix = true;
        out.push_back(std::move(r));
    }
    // A send that fails inside a dispatch is logged and stops nothing: the drive runs on and
    // its later steps are published.
    {
        Run r{"failing send", "Shutter", {{0, FailSends}, {0, 3}, {100, HealSends}}};
        r.travel = QStringList{"c1+1 2=false", "c1+1 9=1", "c1+2 9=2"};
        r.travelPrefix = true;
        out.push_back(std::move(r));
    }
    // Unloading in the middle of every kind of run: nothing follows, every registration goes.
    const struct
    {
        const char* name;
        const char* type;
        QVector<Step> steps;
    } unloads[] = {
        {"unload closing and turning plus", "Blind", {{0, 3}, {0, 13}, {400, Unload}}},
        {"unload opening and turning minus", "Blind", {{0, 3}, {0, 13}, {324, 0}, {324, 10}, {400, Unload}}},
        {"unload a closing curtain", "Curtain", {{0, 3}, {330, Unload}}},
        {"unload an opening shutter", "Shutter", {{0, 3}, {324, 0}, {380, Unload}}},
        {"unload before the first step", "Blind", {{0, 3}, {0, 13}, {50, Unload}}},
    };
    for (const auto& u : unloads) {
        Run r{u.name, u.type, u.steps};
        r.travel = QStringList{"c0 7=false", "c0 4=true"};
        r.travelPrefix = true;
        r.slatsPrefix = true;
        out.push_back(std::move(r));
    }
    return out;
}

void perform(Run& run, int step)
{
    const Step& s = run.steps.at(step);
    run.times[step] = QDateTime::currentDateTime();
    Bench& bench = *run.bench;
    switch (s.index) {
    case Unload:
        if (!bench.twin)
            return;
        run.runningAtUnload = bench.motion()->state() != LoopbackEngine::Rest;
        bench.twin.reset();
        run.sentAtUnload = bench.sent().size();
        run.subscribedAfterUnload = bench.subscribed();
        return;
    case Snapshot:
        if (bench.twin)
            run.taken = texts(bench.twin->initialVariables());
        return;
    case FailSends:
        bench.manager.failing = true;
        return;
    case HealSends:
        bench.manager.failing = false;
        return;
    default:
        if (bench.twin)
            bench.command(s.index);
        return;
    }
}

} // namespace

class TestShadingLegacyTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construction_data();
    void construction();
    void firstReferenceUnderLock_data();
    void firstReferenceUnderLock();
    void freshStartState_data();
    void freshStartState();
    void commands_data();
    void commands();
    void sendTables_data();
    void sendTables();
    void runsSideBySide();

private:
    std::unique_ptr<System::CoreOptions> m_options;
};

void TestShadingLegacyTwins::initTestCase()
{
    m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_options->setUseJSONPacketsInDemo(false);
}

void TestShadingLegacyTwins::construction_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"Blind", "Curtain", "Shutter"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

// Each kind of its own C++ type, active from birth, its drives its children at their start
// values, its command indices subscribed from birth and taken back on the last release, no
// items, and reachable through the facility the mechanics group's twin uses.
void TestShadingLegacyTwins::construction()
{
    QFETCH(QString, type);
    BelvoTest::MessageCapture cap(false);
    Bench bench(type);
    E::EngineryCouple& twin = *bench.twin;

    if (type == "Blind")
        QVERIFY(typeid(twin) == typeid(E::BlindCouple));
    else if (type == "Curtain")
        QVERIFY(typeid(twin) == typeid(E::CurtainCouple));
    else
        QVERIFY(typeid(twin) == typeid(E::ShutterCouple));
    QCOMPARE(QByteArray(twin.metaObject()->className()),
             QByteArray(isBlind(type) ? "Vesk::Orvel::Logic::Entities::BlindCouple"
                                      : "Vesk::Orvel::Logic::Entities::VeilCouple"));
    QVERIFY(twin.isActive());
    QCOMPARE(twin.group(), Zir::DuvovodazType::Mechanics);
    QVERIFY(twin.initialRozodu().isEmpty());

    struct Axis
    {
        const LoopbackEngine* drive;
        int step, min, max, interval, start;
    };
    QVector<Axis> axes{{bench.motion(), 1, 0, 100, 216, 0}};
    if (isBlind(type))
        axes.append({bench.rotation(), 1, -90, 90, 120, -90});
    else
        QVERIFY(!bench.rotation());
    QCOMPARE(twin.findChildren<LoopbackEngine*>(QString(), Qt::FindDirectChildrenOnly).size(), axes.size());
    for (const Axis& a : axes) {
        QVERIFY(a.drive && a.drive->parent() == &twin);
        const LoopbackEngine::Bounds& b = a.drive->bounds();
        QCOMPARE((QVector<int>{b.step, b.min, b.max, b.interval, int(b.report)}),
                 (QVector<int>{a.step, a.min, a.max, a.interval, 1}));
        QCOMPARE(a.drive->state(), LoopbackEngine::Rest);
        QCOMPARE(a.drive->value(), a.start);
    }

    // Subscribed from birth: a second reference and its release change nothing, the last
    // release takes every index back, a new first reference brings them again.
    QCOMPARE(bench.subscribed(), commandsOf(type));
    QCOMPARE(twin.addRef(), 2);
    QCOMPARE(twin.release(), 1);
    QCOMPARE(bench.subscribed(), commandsOf(type));
    QCOMPARE(twin.release(), 0);
    QVERIFY(bench.subscribed().isEmpty());
    QCOMPARE(twin.addRef(), 1);
    QCOMPARE(bench.subscribed(), commandsOf(type));

    // The mechanics group's way in: by interface id, one drive for the veils, two for the blind.
    auto* one = qobject_cast<E::EngineFacility*>(&twin);
    auto* two = qobject_cast<E::EngineFacility2*>(&twin);
    QCOMPARE(one != nullptr, !isBlind(type));
    QCOMPARE(two != nullptr, isBlind(type));
    QVERIFY(twin.qt_metacast(isBlind(type) ? "EngineFacility2" : "EngineFacility"));
    if (two) {
        two->rotateTo(QUuid(), LoopbackEngine::Up);
        QCOMPARE(bench.rotation()->state(), LoopbackEngine::Up);
        two->moveTo(QUuid(), LoopbackEngine::Up);
    } else {
        one->moveTo(QUuid(), LoopbackEngine::Up);
    }
    QCOMPARE(bench.motion()->state(), LoopbackEngine::Up);
    QVERIFY(bench.plainSends());
    QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
}

void TestShadingLegacyTwins::firstReferenceUnderLock_data()
{
    construction_data();
}

// The twin takes its first reference, and so subscribes, only while it holds the variable
// manager's lock, as the dispatch of an incoming variable does.
void TestShadingLegacyTwins::firstReferenceUnderLock()
{
    QFETCH(QString, type);
    FailingManager manager;
    std::unique_ptr<LightTest::Record> rec = LightTest::record(type, kDevice);
    std::unique_ptr<E::EngineryCouple> twin;
    QVERIFY(!ShadingTest::finishesWhileLocked(manager.mutex(), [&] { twin.reset(make(*rec, &manager)); }));
    QVERIFY(twin);
    QCOMPARE(LightTest::registrations(manager, kDevice, 0).first, commandsOf(type));
}

void TestShadingLegacyTwins::freshStartState_data()
{
    construction_data();
}

// A twin that never moved tells a new client exactly the resting start: valid variables of
// the device, stamped now, in index order.
void TestShadingLegacyTwins::freshStartState()
{
    QFETCH(QString, type);
    Bench bench(type);
    const QDateTime before = QDateTime::currentDateTime();
    const QVector<Variable> vars = bench.twin->initialVariables();
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(texts(vars), restingStart(type));
    for (const Variable& v : vars) {
        QVERIFY(v.getTimeStamp() >= before && v.getTimeStamp() <= after);
        const bool level = Synchronizer::getVarIdx(v.getId()) % 10 == 9;
        QCOMPARE(v.getVal().GetType(), level ? Value::Type::Int : Value::Type::Bool);
    }
    QVERIFY(bench.manager.variableSends.isEmpty());
}

void TestShadingLegacyTwins::commands_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("motion");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("announced");

    using L = QStringList;
    const Value yes = LightTest::boolValue(true);
    const Value no = LightTest::boolValue(false);
    const L closing{"7=false", "4=true"};
    const L turning{"17=false", "14=true"};
    QTest::newRow("close") << "Blind" << 3 << yes << true << false << closing << 1 << 0 << 1;
    QTest::newRow("close, false") << "Blind" << 3 << no << true << false << closing << 1 << 0 << 1;
    QTest::newRow("close, an int") << "Blind" << 3 << LightTest::intValue(7) << true << false << closing << 1 << 0 << 1;
    QTest::newRow("close, a text") << "Blind" << 3 << LightTest::textValue("x") << true << false << closing << 1 << 0
                                   << 1;
    QTest::newRow("close, not valid") << "Blind" << 3 << yes << false << false << L() << 0 << 0 << 0;
    QTest::newRow("open at the open end") << "Blind" << 0 << yes << true << false << L() << 0 << 0 << 1;
    QTest::newRow("stop at rest") << "Blind" << 6 << yes << true << false << L() << 0 << 0 << 1;
    QTest::newRow("index 8") << "Blind" << 8 << yes << true << false << L() << 0 << 0 << 0;
    QTest::newRow("index 18") << "Blind" << 18 << yes << true << false << L() << 0 << 0 << 0;
    QTest::newRow("rotate plus") << "Blind" << 13 << no << true << false << turning << 0 << 1 << 1;
    QTest::newRow("rotate minus at the minus end") << "Blind" << 10 << yes << true << false << L() << 0 << 0 << 1;
    QTest::newRow("rotation stop at rest") << "Blind" << 16 << yes << true << false << L() << 0 << 0 << 1;
    QTest::newRow("a state index, direct") << "Blind" << 9 << LightTest::intValue(50) << true << true << L() << 0
                                           << 0 << 0;
    QTest::newRow("curtain close") << "Curtain" << 3 << yes << true << false << closing << 1 << 0 << 1;
    QTest::newRow("shutter close") << "Shutter" << 3 << yes << true << false << closing << 1 << 0 << 1;
    QTest::newRow("shutter open at the open end") << "Shutter" << 0 << yes << true << false << L() << 0 << 0 << 1;
    QTest::newRow("curtain index 8") << "Curtain" << 8 << yes << true << false << L() << 0 << 0 << 0;
    QTest::newRow("curtain rotate plus") << "Curtain" << 13 << yes << true << false << L() << 0 << 0 << 0;
    QTest::newRow("curtain rotate plus, direct") << "Curtain" << 13 << yes << true << true << L() << 0 << 0 << 0;
}

// One command variable: the index alone is the command, whatever the value; a variable that is
// not valid, index 8 or 18, and any other index do nothing and announce nothing.
void TestShadingLegacyTwins::commands()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    QFETCH(Value, value);
    QFETCH(bool, valid);
    QFETCH(bool, direct);
    QFETCH(QStringList, sent);
    QFETCH(int, motion);
    QFETCH(int, rotation);
    QFETCH(int, announced);

    BelvoTest::MessageCapture cap(false);
    Bench bench(type);
    QVector<QPair<const QObject*, QByteArray>> announcements;
    QObject context;
    connect(bench.twin.get(), &E::IEquipment::stateChanged, &context,
            [&](const QObject* sender, const QByteArray& part) { announcements.append(qMakePair(sender, part)); });
    const QDateTime before = QDateTime::currentDateTime();
    if (direct) {
        Variable v(Synchronizer::buildVarId(uint(kDevice), uint(index)), value);
        QMutexLocker lock(&bench.manager.mutex());
        bench.twin->ProcessVariable(v, false);
    } else {
        bench.command(index, value, valid);
    }
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(texts(bench.sent()), sent);
    QVERIFY(bench.plainSends());
    for (const Variable& v : bench.sent())
        QVERIFY(v.getTimeStamp() >= before && v.getTimeStamp() <= after);
    QCOMPARE(int(bench.motion()->state()), motion);
    if (bench.rotation())
        QCOMPARE(int(bench.rotation()->state()), rotation);
    QCOMPARE(announcements.size(), announced);
    for (const auto& a : announcements) {
        QCOMPARE(a.first, static_cast<const QObject*>(bench.twin.get()));
        QCOMPARE(a.second, QByteArray());
    }
    QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
}

void TestShadingLegacyTwins::sendTables_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("sent");

    using L = QStringList;
    const char* const ms = "onMotionStateChanged";
    const char* const mv = "onMotionValueChanged";
    const char* const rs = "onRotationStateChanged";
    const char* const rv = "onRotationValueChanged";
    // The drive's state changes: from, to, the value at that moment.
    QTest::newRow("opening stops at the open end") << "Blind" << ms << -1 << 0 << 0 << L{"1=false", "2=true", "7=true"};
    QTest::newRow("closing stops at the closed end") << "Blind" << ms << 1 << 0 << 100
                                                     << L{"4=false", "5=true", "7=true"};
    QTest::newRow("closing stops midway") << "Blind" << ms << 1 << 0 << 40 << L{"4=false", "7=true"};
    QTest::newRow("opening stops midway") << "Blind" << ms << -1 << 0 << 40 << L{"1=false", "7=true"};
    QTest::newRow("closes from rest") << "Blind" << ms << 0 << 1 << 0 << L{"7=false", "4=true"};
    QTest::newRow("turns to closing") << "Blind" << ms << -1 << 1 << 40 << L{"1=false", "4=true"};
    QTest::newRow("opens from rest") << "Blind" << ms << 0 << -1 << 100 << L{"7=false", "1=true"};
    QTest::newRow("turns to opening") << "Blind" << ms << 1 << -1 << 40 << L{"4=false", "1=true"};
    QTest::newRow("slats stop at the minus end") << "Blind" << rs << -1 << 0 << -90
                                                 << L{"11=false", "12=true", "17=true"};
    QTest::newRow("slats stop at the plus end") << "Blind" << rs << 1 << 0 << 90 << L{"14=false", "15=true", "17=true"};
    QTest::newRow("slats stop midway") << "Blind" << rs << 1 << 0 << 0 << L{"14=false", "17=true"};
    QTest::newRow("slats turn plus from rest") << "Blind" << rs << 0 << 1 << -90 << L{"17=false", "14=true"};
    QTest::newRow("slats turn back to minus") << "Blind" << rs << 1 << -1 << 10 << L{"14=false", "11=true"};
    QTest::newRow("slats turn back to plus") << "Blind" << rs << -1 << 1 << 10 << L{"11=false", "14=true"};
    QTest::newRow("curtain closes from rest") << "Curtain" << ms << 0 << 1 << 0 << L{"7=false", "4=true"};
    QTest::newRow("shutter stops at the closed end") << "Shutter" << ms << 1 << 0 << 100
                                                     << L{"4=false", "5=true", "7=true"};
    // The drive's steps: from, to.
    QTest::newRow("leaves the open end") << "Blind" << mv << 0 << 1 << 0 << L{"2=false", "9=1"};
    QTest::newRow("leaves the closed end") << "Blind" << mv << 100 << 99 << 0 << L{"5=false", "9=99"};
    QTest::newRow("steps midway") << "Blind" << mv << 40 << 41 << 0 << L{"9=41"};
    QTest::newRow("reaches the open end") << "Blind" << mv << 1 << 0 << 0 << L{"9=0"};
    QTest::newRow("slats leave the minus end") << "Blind" << rv << -90 << -89 << 0 << L{"12=false", "19=-89"};
    QTest::newRow("slats leave the plus end") << "Blind" << rv << 90 << 89 << 0 << L{"15=false", "19=89"};
    QTest::newRow("slats step midway") << "Blind" << rv << 5 << 4 << 0 << L{"19=4"};
    QTest::newRow("curtain leaves the closed end") << "Curtain" << mv << 100 << 99 << 0 << L{"5=false", "9=99"};
}

// What each drive change gives, in order, one plain variable per send.
void TestShadingLegacyTwins::sendTables()
{
    QFETCH(QString, type);
    QFETCH(QString, slot);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, value);
    QFETCH(QStringList, sent);

    Bench bench(type);
    const QByteArray name = slot.toLatin1();
    bool ok = false;
    if (slot.endsWith("StateChanged"))
        ok = QMetaObject::invokeMethod(bench.twin.get(), name.constData(), Qt::DirectConnection, Q_ARG(QUuid, QUuid()),
                                       Q_ARG(Vesk::Orvel::Logic::Entities::LoopbackEngine::State,
                                             LoopbackEngine::State(a)),
                                       Q_ARG(Vesk::Orvel::Logic::Entities::LoopbackEngine::State,
                                             LoopbackEngine::State(b)),
                                       Q_ARG(int, value));
    else
        ok = QMetaObject::invokeMethod(bench.twin.get(), name.constData(), Qt::DirectConnection, Q_ARG(QUuid, QUuid()),
                                       Q_ARG(int, a), Q_ARG(int, b));
    QVERIFY(ok);
    QCOMPARE(texts(bench.sent()), sent);
    QVERIFY(bench.plainSends());
}

// The runs of the table, every one on its own twin, all started together and checked after one
// shared wait: what each axis published, in order and on time, and the start state taken.
void TestShadingLegacyTwins::runsSideBySide()
{
    BelvoTest::MessageCapture cap(false);
    std::vector<Run> table = runs();
    int last = 0;
    for (Run& run : table) {
        run.bench = std::make_unique<Bench>(run.type, run.onLoader);
        run.times.resize(run.steps.size());
        for (const Step& s : run.steps)
            last = qMax(last, s.atMs);
    }
    QThread* here = QThread::currentThread();
    for (Run& run : table) {
        if (run.onLoader) {
            QCOMPARE(run.bench->twin->thread(), here);
            for (QObject* child : run.bench->twin->findChildren<QObject*>())
                QCOMPARE(child->thread(), here);
        }
        for (int i = 0; i < run.steps.size(); ++i) {
            if (run.steps.at(i).atMs == 0)
                perform(run, i);
            else
                QTimer::singleShot(run.steps.at(i).atMs, Qt::PreciseTimer, this, [&run, i] { perform(run, i); });
        }
    }
    QTest::qWait(last + 300);

    for (Run& run : table) {
        const QByteArray name = run.name.toUtf8();
        for (bool slats : {false, true}) {
            QStringList expected;
            const QStringList actual = check(run, slats, &expected);
            const QString fault = difference(actual, expected);
            QVERIFY2(fault.isEmpty(), qPrintable(run.name + (slats ? ", slats: " : ", travel: ") + fault));
        }
        QVERIFY2(run.bench->plainSends(), name.constData());
        if (!run.snapshot.isEmpty())
            QCOMPARE(run.taken, run.snapshot);
        if (run.sentAtUnload >= 0) {
            // Nothing after the unload, and nothing of the device left registered.
            QVERIFY2(run.runningAtUnload, name.constData());
            QCOMPARE(run.bench->sent().size(), run.sentAtUnload);
            QVERIFY2(run.subscribedAfterUnload.isEmpty(), name.constData());
        }
    }
    // The failing send was caught where the drive reported, once, and nothing else complained.
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"veil drive state failed: send refused"});
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
}

BELVO_TEST_MAIN(TestShadingLegacyTwins)
#include "tst_shadinglegacytwins.moc"
