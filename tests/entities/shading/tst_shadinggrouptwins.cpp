// The shading group's twin and the mechanics group's twin of demo mode on the recording session
// manager with the real variable manager and real motors: what each command acknowledges, which
// members' motors it moves and how, and what the twins announce of their own.
#include "ShadingFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/simulated/BlindCouple.h"
#include "entities/shading/simulated/BlindCouple_.h"
#include "entities/shading/simulated/CurtainCouple.h"
#include "entities/shading/simulated/MechanicsCouple.h"
#include "entities/shading/simulated/ShadingCouple.h"
#include "entities/shading/simulated/ShutterCouple.h"
#include "entities/shading/simulated/VeilCouple_.h"
#include "history/demo/LoopbackEngine.h"
#include "model/Duvovodaz.h"
#include "model/attributes/Attributes.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/TestMain.h"
#include "sync/variables/Value.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using C = Rozodu::ClassId;
using Motion = Rozodu::MotionShadingCommand;
using Rotation = Rozodu::RotationShadingCommand;

namespace {

constexpr int kGroup = 60;
constexpr int kLocation = 7;
constexpr int kFirstMember = 41;
// Motors that start mid-way, so that both directions run, and take a second and a half for a full
// travel: every case is over in a fraction of it.
constexpr LoopbackEngine::Bounds kTravel{100, 0, 10000, 30, true};
constexpr LoopbackEngine::Bounds kSlats{300, -9000, 9000, 30, true};
// What every case waits for: the last command of a case comes at 300 ms.
constexpr int kWindowMs = 500;

// A shade twin reduced to its motors: it answers nothing and keeps every state change of its motors
// as "m Up" (travel) or "r Down" (slats), with whether each came with a key.
class MotorShade : public EngineryCplTemplate<Zir::Attributes, void>
{
public:
    MotorShade(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : EngineryCplTemplate(record, providers, manager)
    {}
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }

    QStringList moves;
    int keyed = 0;

protected:
    void watch(LoopbackEngine* engine, const char* tag)
    {
        const QString name = QLatin1String(tag);
        QObject::connect(engine, &LoopbackEngine::stateChanged, this,
                         [this, name](const QUuid& key, LoopbackEngine::State, LoopbackEngine::State to, int) {
                             moves << name + QLatin1Char(' ') +
                                          QLatin1String(QMetaEnum::fromType<LoopbackEngine::State>().valueToKey(to));
                             if (!key.isNull())
                                 ++keyed;
                         });
    }
};

class VeilShade : public MotorShade,
                  public EngineFacility
{
public:
    VeilShade(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : MotorShade(record, providers, manager)
    {
        m_motion = new LoopbackEngine(this, kTravel, 5000);
        watch(m_motion, "m");
    }
    const LoopbackEngine* travel() const { return m_motion; }
};

class BlindShade : public MotorShade,
                   public EngineFacility2
{
public:
    BlindShade(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : MotorShade(record, providers, manager)
    {
        m_motion = new LoopbackEngine(this, kTravel, 5000);
        m_rotation = new LoopbackEngine(this, kSlats, 0);
        watch(m_motion, "m");
        watch(m_rotation, "r");
    }
};

// Members by letter, ids from kFirstMember: S shutter, C curtain, B blind (twins with motors), X a
// screen with a motor of its own, L a live blind (no simulated device), N a twin of a shade type
// without any motor. The group over them last, built on a loader thread when told.
struct Group
{
    Group(bool mechanics, const QString& letters, bool onLoader = false)
    {
        int id = kFirstMember;
        for (QChar letter : letters) {
            const char l = letter.toLatin1();
            const QString type = l == 'S'   ? QStringLiteral("Shutter")
                                 : l == 'C' ? QStringLiteral("Curtain")
                                 : l == 'X' ? QStringLiteral("Screen")
                                            : QStringLiteral("Blind");
            records.push_back(LightTest::record(type, id++));
            LightTest::Record& rec = *records.back();
            EngineryShell* member = nullptr;
            switch (l) {
            case 'B': member = new BlindShade(&rec.enginery, rec.providers, &manager); break;
            case 'L': member = new BlindObject_(&rec.enginery, rec.providers, &manager); break;
            case 'N': member = new MotorShade(&rec.enginery, rec.providers, &manager); break;
            default: member = new VeilShade(&rec.enginery, rec.providers, &manager); break;
            }
            members.append(QSharedPointer<EngineryShell>(member));
        }
        record.fill(QJsonObject{{"id", kGroup},
                                {"key", "{00000000-0000-4000-8000-000000000060}"},
                                {"name", "Group"},
                                {"type", mechanics ? "Mechanics" : "Shading"},
                                {"locationID", kLocation}});
        const auto build = [this, mechanics]() -> DuvovodazCouple* {
            if (mechanics)
                return new MechanicsCouple(&record, members, &manager);
            return new ShadingCouple(&record, members, &manager);
        };
        if (!onLoader) {
            twin.reset(build());
        } else {
            ShadingTest::runOnLoaderThread([&]() -> QObject* {
                twin.reset(build());
                return twin.get();
            });
        }
        manager.clear();
    }

    ShadingCouple* shading() const { return dynamic_cast<ShadingCouple*>(twin.get()); }
    MechanicsCouple* mechanics() const { return dynamic_cast<MechanicsCouple*>(twin.get()); }
    MotorShade* shade(int i) const { return dynamic_cast<MotorShade*>(members.at(i).data()); }

    // Each member's motor moves, "m Up, m Rest | r Down | -" ('-' for a member never moved or
    // without motors).
    QString moves() const
    {
        QStringList out;
        for (int i = 0; i < members.size(); ++i) {
            const MotorShade* s = shade(i);
            out << (s && !s->moves.isEmpty() ? s->moves.join(QStringLiteral(", ")) : QStringLiteral("-"));
        }
        return out.join(QStringLiteral(" | "));
    }
    int keyedMoves() const
    {
        int n = 0;
        for (int i = 0; i < members.size(); ++i)
            if (const MotorShade* s = shade(i))
                n += s->keyed;
        return n;
    }

    RecordingNavoManager manager;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    QVector<QSharedPointer<EngineryShell>> members;
    Zir::Duvovodaz record;
    std::unique_ptr<DuvovodazCouple> twin;
};

// What a twin announced through stateChanged, in order.
struct Emissions : QObject
{
    explicit Emissions(QObject* twin)
    {
        connect(qobject_cast<IEquipment*>(twin), &IEquipment::stateChanged, this,
                [this](const QObject* sender, const QByteArray& detail) {
                    list.append({sender, detail});
                });
    }
    int size() const { return list.size(); }
    QVector<QPair<const QObject*, QByteArray>> list;
};

// A group command item as the session delivers it; the key is returned.
QUuid command(RecordingNavoManager& manager, int id, C::Enum cls, Rozodu::Action::Enum action,
              Rozodu::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    auto* address = new Rozodu::Address;
    address->setId(id);
    address->setCls(int(cls));
    item.set_address(address);
    if (data)
        item.set_data(data);
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
    return key;
}

Rozodu::SynDataBase* holder(C::Enum cls, int value)
{
    switch (cls) {
    case C::Shading_Motion: return Rozodu::createEnum(Motion::Enum(value), QString());
    case C::Shading_Rotation: return Rozodu::createEnum(Rotation::Enum(value), QString());
    case C::Shading_PositionAngle: return new Rozodu::AtomData<short>(short(value));
    default: return new Rozodu::AtomData<unsigned short>((unsigned short)(value));
    }
}

void deliver(RecordingNavoManager& manager, int index, bool valid, bool value)
{
    Synchronizer::Value v;
    v.SetBool(value);
    LightTest::deliverVariable(manager, kGroup, index, v, valid);
}

QVector<int> variableRegistrations(RecordingNavoManager& manager, int id)
{
    QVector<int> out;
    for (int i = 0; i < 256; ++i)
        if (manager.variableManager().variableProcessor(uint(id * 256 + i)))
            out << i;
    return out;
}

// Gives every case's steps on one clock, those at 0 ms at once and the later ones by timer on
// context, then waits out the window the last of them falls in.
template<class Cases, class Give>
void giveSteps(QObject* context, const Cases& cases, const Give& give)
{
    for (int i = 0; i < cases.size(); ++i)
        for (const auto& step : cases.at(i).steps)
            if (step.atMs == 0)
                give(i, step);
    for (int i = 0; i < cases.size(); ++i)
        for (const auto& step : cases.at(i).steps)
            if (step.atMs > 0)
                QTimer::singleShot(step.atMs, context, [give, i, step] { give(i, step); });
    QTest::qWait(kWindowMs);
}

} // namespace

class TestShadingGroupTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void shadingConstruction_data();
    void shadingConstruction();
    void firstReferenceUnderLock();
    void shadingCommands();
    void mechanicsConstruction();
    void mechanicsCommands();
    void unloadMidRun();
    void realMembers();

private:
    System::CoreOptions m_options;
};

void TestShadingGroupTwins::initTestCase()
{
    m_options.setProjectSrc(ProjectSrc::Demo);
    m_options.setUseJSONPacketsInDemo(true);
    m_options.setUseTokenLocationID(false);
}

void TestShadingGroupTwins::shadingConstruction_data()
{
    QTest::addColumn<bool>("tokenLocation");
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("onLoader");
    QTest::newRow("own id") << false << true << false;
    QTest::newRow("location id") << true << true << false;
    // The group's commands are items whatever the demo's protocol option.
    QTest::newRow("legacy demo") << false << false << false;
    QTest::newRow("built on a loader thread") << false << true << true;
}

void TestShadingGroupTwins::shadingConstruction()
{
    QFETCH(bool, tokenLocation);
    QFETCH(bool, items);
    QFETCH(bool, onLoader);
    m_options.setUseTokenLocationID(tokenLocation);
    m_options.setUseJSONPacketsInDemo(items);
    Group g(false, QStringLiteral("SXCLBN"), onLoader);
    ShadingCouple* twin = g.shading();
    QVERIFY(twin);
    QCOMPARE(twin->thread(), QThread::currentThread());

    // The units: motion then rotation, both at Stop, acknowledging after 10 ms.
    const QList<Rozodu::LbkFUnitBase*> units = twin->findChildren<Rozodu::LbkFUnitBase*>();
    QCOMPARE(units.size(), 2);
    for (Rozodu::LbkFUnitBase* unit : units) {
        QCOMPARE(unit->feedbackMode(), Rozodu::LbkFUnitBase::AckAndFeedback);
        QCOMPARE(unit->thread(), QThread::currentThread());
    }
    QCOMPARE(twin->motion(), Motion::Stop);
    QCOMPARE(twin->rotation(), Rotation::Stop);
    QCOMPARE(twin->self(), C::Shading);

    // Shutter, curtain, the live blind (empty) and the blind and the motorless twin; the screen is
    // out.
    const DuvovodazCouple::Couples& couples = twin->couples();
    QCOMPARE(couples.size(), 5);
    QCOMPARE(couples.at(0).data(), g.members.at(0).data());
    QCOMPARE(couples.at(1).data(), g.members.at(2).data());
    QVERIFY(couples.at(2).isNull());
    QCOMPARE(couples.at(3).data(), g.members.at(4).data());
    QCOMPARE(couples.at(4).data(), g.members.at(5).data());

    // Readers where the live group sends, from birth; nothing of the group's level or angle; no
    // legacy variables; nothing announced.
    const int at = tokenLocation ? kLocation : kGroup;
    QCOMPARE(twin->devClassId(), at);
    Synchronizer::VariableManager& vm = g.manager.variableManager();
    const auto reads = [&](int id, C::Enum cls) { return vm.classIdReader(qMakePair(id, int(cls))) != nullptr; };
    QCOMPARE(twin->refCount(), 1);
    QVERIFY(reads(at, C::Shading_Motion) && reads(at, C::Shading_Rotation));
    QVERIFY(!reads(at, C::Shading_PositionLevel) && !reads(at, C::Shading_PositionAngle));
    if (tokenLocation)
        QVERIFY(!reads(kGroup, C::Shading_Motion));
    QVERIFY(variableRegistrations(g.manager, kGroup).isEmpty());
    QVERIFY(twin->initialRozodu().isEmpty());
    QVERIFY(twin->initialVariables().isEmpty());

    // A second reference changes nothing; the last release takes both readers back.
    QCOMPARE(twin->addRef(), 2);
    QCOMPARE(twin->release(), 1);
    QVERIFY(reads(at, C::Shading_Motion));
    QCOMPARE(twin->release(), 0);
    QVERIFY(!reads(at, C::Shading_Motion) && !reads(at, C::Shading_Rotation));
    QCOMPARE(twin->addRef(), 1);

    // The acknowledgement of a command is stamped 10 ms ahead, and is all the group sends.
    const QDateTime sent = QDateTime::currentDateTime();
    const QUuid key = command(g.manager, at, C::Shading_Motion, Rozodu::Action::set, holder(C::Shading_Motion, 2));
    const QDateTime done = QDateTime::currentDateTime();
    QCOMPARE(g.manager.ackItems().size(), 1);
    QCOMPARE(g.manager.ackItems().first()->keyValue(), key);
    QVERIFY(g.manager.ackItems().first()->timestamp() >= sent.addMSecs(10));
    QVERIFY(g.manager.ackItems().first()->timestamp() <= done.addMSecs(10));
    QVERIFY(g.manager.synItems().isEmpty());
    QCOMPARE(g.moves(), QStringLiteral("m Up | - | m Up | - | m Up | -"));

    m_options.setUseTokenLocationID(false);
    m_options.setUseJSONPacketsInDemo(true);
}

void TestShadingGroupTwins::firstReferenceUnderLock()
{
    // Both twins register from birth under the session's lock, so no delivery meets half of it.
    for (bool mechanics : {false, true}) {
        RecordingNavoManager manager;
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", kGroup},
                                {"key", "{00000000-0000-4000-8000-000000000060}"},
                                {"name", "Group"},
                                {"type", mechanics ? "Mechanics" : "Shading"}});
        QVector<QSharedPointer<EngineryShell>> members;
        std::unique_ptr<DuvovodazCouple> twin;
        QVERIFY(!ShadingTest::finishesWhileLocked(manager.mutex(), [&] {
            if (mechanics)
                twin.reset(new MechanicsCouple(&record, members, &manager));
            else
                twin.reset(new ShadingCouple(&record, members, &manager));
        }));
        QVERIFY(twin && twin->refCount() == 1);
    }
}

void TestShadingGroupTwins::shadingCommands()
{
    // Each case on its own group, all side by side in one wait. A step: at ms, class, action, value
    // (for a set). Moves per member as Group::moves() writes them, at the window's end.
    struct Step
    {
        int atMs;
        C::Enum cls;
        Rozodu::Action::Enum action;
        int value;
    };
    struct Case
    {
        const char* name;
        const char* members;
        QVector<Step> steps;
        const char* moves;
    };
    using A = Rozodu::Action;
    const C::Enum M = C::Shading_Motion;
    const C::Enum R = C::Shading_Rotation;
    const QVector<Case> cases{
        {"open moves the travel only", "BC", {{0, M, A::set, Motion::Open}}, "m Down | m Down"},
        {"close", "SCB", {{0, M, A::set, Motion::Close}}, "m Up | m Up | m Up"},
        {"rotation without blinds", "CS", {{0, R, A::set, Rotation::CW}}, "- | -"},
        {"CW turns the slats down", "BCB", {{0, R, A::set, Rotation::CW}}, "r Down | - | r Down"},
        {"CCW turns the slats up", "BSB", {{0, R, A::set, Rotation::CCW}}, "r Up | - | r Up"},
        {"stop after close",
         "CB",
         {{0, M, A::set, Motion::Close}, {200, M, A::set, Motion::Stop}},
         "m Up, m Rest | m Up, m Rest"},
        // The motors' own rule: a stop before the first step of a run is no stop.
        {"stop before the first step",
         "CB",
         {{0, M, A::set, Motion::Close}, {0, M, A::set, Motion::Stop}},
         "m Up | m Up"},
        // The member's motor stopped on its own at 150 ms (class Unknown), the group's close again.
        {"get applies the stored command again",
         "C",
         {{0, M, A::set, Motion::Close}, {150, C::Unknown, A::set, 0}, {300, M, A::get, 0}},
         "m Up, m Rest, m Up"},
        {"get applies a stored stop again",
         "C",
         {{0, M, A::set, Motion::Open}, {150, M, A::set, Motion::Stop}, {300, M, A::get, 0}},
         "m Down, m Rest"},
        // A reset keeps the held command, and applies it like a get.
        {"reset applies the held command again",
         "B",
         {{0, M, A::set, Motion::Close}, {150, C::Unknown, A::set, 0}, {300, M, A::reset, 0}},
         "m Up, m Rest, m Up"},
        {"a command outside the enumeration moves nothing", "CB", {{0, M, A::set, 7}, {0, R, A::set, 9}}, "- | -"},
        {"level and angle go unanswered",
         "CB",
         {{0, C::Shading_PositionLevel, A::set, 1000}, {0, C::Shading_PositionAngle, A::set, 100}},
         "- | -"},
        {"a screen is never moved", "XCX", {{0, M, A::set, Motion::Close}}, "- | m Up | -"},
        {"members without motors are passed over",
         "LNC",
         {{0, M, A::set, Motion::Close}, {0, R, A::set, Rotation::CCW}},
         "- | - | m Up"},
    };

    struct Run
    {
        std::unique_ptr<Group> group;
        std::unique_ptr<Emissions> spy;
        // Per unit step: its key and when it was given.
        QVector<QPair<QUuid, QPair<QDateTime, QDateTime>>> unitSteps;
    };
    std::vector<Run> runs(size_t(cases.size()));
    for (int i = 0; i < cases.size(); ++i) {
        Run& run = runs[size_t(i)];
        run.group = std::make_unique<Group>(false, QLatin1String(cases.at(i).members));
        run.spy = std::make_unique<Emissions>(run.group->twin.get());
    }
    const auto give = [&runs](int i, const Step& step) {
        Run& run = runs[size_t(i)];
        if (step.cls == C::Unknown) {
            for (const QSharedPointer<EngineryShell>& member : qAsConst(run.group->members))
                if (auto* veil = dynamic_cast<EngineFacility*>(member.data()))
                    veil->moveTo(QUuid(), LoopbackEngine::Rest);
                else if (auto* blind = dynamic_cast<EngineFacility2*>(member.data()))
                    blind->moveTo(QUuid(), LoopbackEngine::Rest);
            return;
        }
        const QDateTime sent = QDateTime::currentDateTime();
        const QUuid key = command(run.group->manager, kGroup, step.cls, step.action,
                                  step.action == Rozodu::Action::set ? holder(step.cls, step.value) : nullptr);
        if (step.cls == C::Shading_Motion || step.cls == C::Shading_Rotation)
            run.unitSteps.append({key, {sent, QDateTime::currentDateTime()}});
    };
    giveSteps(this, cases, give);

    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        Run& run = runs[size_t(i)];
        RecordingNavoManager& manager = run.group->manager;
        const QByteArray name(c.name);
        QVERIFY2(run.group->moves() == QLatin1String(c.moves), (name + ": " + run.group->moves().toUtf8()).constData());
        // The members' motors move under the null key, the group sends no state, and every unit
        // command is acknowledged 10 ms ahead under its key, then signalled with it.
        QVERIFY2(run.group->keyedMoves() == 0, name.constData());
        QVERIFY2(manager.synItems().isEmpty(), name.constData());
        const auto acks = manager.ackItems();
        QVERIFY2(acks.size() == run.unitSteps.size(), name.constData());
        QVERIFY2(run.spy->size() == run.unitSteps.size(), name.constData());
        for (int k = 0; k < acks.size(); ++k) {
            const auto& step = run.unitSteps.at(k);
            QVERIFY2(acks.at(k)->keyValue() == step.first, name.constData());
            QVERIFY2(acks.at(k)->timestamp() >= step.second.first.addMSecs(10) &&
                         acks.at(k)->timestamp() <= step.second.second.addMSecs(10),
                     name.constData());
            QVERIFY2(run.spy->list.at(k).second == step.first.toByteArray(), name.constData());
            QVERIFY2(run.spy->list.at(k).first == run.group->twin.get(), name.constData());
        }
    }
    // A command outside the enumeration is kept as given.
    QCOMPARE(int(runs[10].group->shading()->motion()), 7);
    QCOMPARE(int(runs[10].group->shading()->rotation()), 9);
}

void TestShadingGroupTwins::mechanicsConstruction()
{
    // Registered at the group's own id even where the live groups are addressed by location.
    m_options.setUseTokenLocationID(true);
    Group g(true, QStringLiteral("SXLCBN"));
    MechanicsCouple* twin = g.mechanics();
    QVERIFY(twin);
    QCOMPARE(twin->self(), C::Mechanics);
    QVERIFY(twin->findChildren<Rozodu::LbkFUnitBase*>().isEmpty());
    QVERIFY(!twin->opened() && !twin->closed() && twin->stopped());
    QCOMPARE(twin->couples().size(), 5);
    QVERIFY(twin->couples().at(1).isNull());
    QCOMPARE(twin->couples().at(2).data(), g.members.at(3).data());

    QCOMPARE(twin->refCount(), 1);
    QCOMPARE(variableRegistrations(g.manager, kGroup), (QVector<int>{0, 2, 4}));
    QVERIFY(variableRegistrations(g.manager, kLocation).isEmpty());
    QCOMPARE(twin->addRef(), 2);
    QCOMPARE(twin->release(), 1);
    QCOMPARE(variableRegistrations(g.manager, kGroup), (QVector<int>{0, 2, 4}));
    QCOMPARE(twin->release(), 0);
    QVERIFY(variableRegistrations(g.manager, kGroup).isEmpty());
    QCOMPARE(twin->addRef(), 1);

    // The three fixed flags, valid and stamped now; no items.
    const QDateTime before = QDateTime::currentDateTime();
    const QVector<Synchronizer::Variable> initial = twin->initialVariables();
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(initial.size(), 3);
    const QVector<QPair<int, bool>> expected{{1, false}, {3, false}, {5, true}};
    for (int i = 0; i < 3; ++i) {
        const Synchronizer::Variable& var = initial.at(i);
        QCOMPARE(var.getId(), quint32(kGroup * 256 + expected.at(i).first));
        QVERIFY(var.getAttributes() & Synchronizer::VariableFlag::isValid);
        QCOMPARE(var.getVal().GetBool(), expected.at(i).second);
        QVERIFY(var.getTimeStamp() >= before && var.getTimeStamp() <= after);
    }
    QVERIFY(twin->initialRozodu().isEmpty());
    m_options.setUseTokenLocationID(false);
}

void TestShadingGroupTwins::mechanicsCommands()
{
    // Each case on its own group, side by side in one wait. A step: at ms, index, valid, value;
    // index -1 - n: processVariableLow called for index n directly, as if it were registered.
    struct Step
    {
        int atMs;
        int index;
        bool valid;
        bool value;
    };
    struct Case
    {
        const char* name;
        const char* members;
        QVector<Step> steps;
        const char* moves;
        int emissions;
    };
    const QVector<Case> cases{
        {"open", "SCB", {{0, 0, true, true}}, "m Down | m Down | m Down", 1},
        {"a false open still opens", "CB", {{0, 0, true, false}}, "m Down | m Down", 1},
        {"close", "BS", {{0, 2, true, true}}, "m Up | m Up", 1},
        {"open then stop", "CB", {{0, 0, true, true}, {200, 4, true, true}}, "m Down, m Rest | m Down, m Rest", 2},
        {"stop before the first step", "CB", {{0, 2, true, true}, {0, 4, true, true}}, "m Up | m Up", 2},
        {"without the valid flag", "CB", {{0, 0, false, true}, {0, 2, false, true}}, "- | -", 0},
        {"state indices", "CB", {{0, 1, true, true}, {0, 3, true, true}, {0, 5, true, true}}, "- | -", 0},
        {"state indices given directly",
         "CB",
         {{0, -1 - 1, true, true},
          {0, -1 - 3, true, true},
          {0, -1 - 5, true, true},
          {0, -1 - 8, true, true},
          {0, -1 - 18, true, true}},
         "- | -",
         0},
        {"a screen is never moved", "XC", {{0, 2, true, true}}, "- | m Up", 1},
        {"only screens", "XX", {{0, 2, true, true}, {100, 0, true, true}}, "- | -", 2},
        {"members without motors are passed over", "LNC", {{0, 0, true, true}}, "- | - | m Down", 1},
    };
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<std::unique_ptr<Emissions>> spies;
    for (const Case& c : cases) {
        groups.push_back(std::make_unique<Group>(true, QLatin1String(c.members)));
        spies.push_back(std::make_unique<Emissions>(groups.back()->twin.get()));
    }
    const auto give = [&groups](int i, const Step& step) {
        Group& g = *groups[size_t(i)];
        if (step.index >= 0) {
            deliver(g.manager, step.index, step.valid, step.value);
            return;
        }
        Synchronizer::Value v;
        v.SetBool(step.value);
        g.mechanics()->processVariableLow(unsigned(-1 - step.index), step.valid, v, QDateTime::currentDateTime(),
                                          false);
    };
    giveSteps(this, cases, give);

    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        Group& g = *groups[size_t(i)];
        const QByteArray name(c.name);
        QVERIFY2(g.moves() == QLatin1String(c.moves), (name + ": " + g.moves().toUtf8()).constData());
        QVERIFY2(g.keyedMoves() == 0, name.constData());
        QVERIFY2(spies[size_t(i)]->size() == c.emissions, name.constData());
        for (const auto& emission : qAsConst(spies[size_t(i)]->list))
            QVERIFY2(emission.first == g.twin.get() && emission.second.isEmpty(), name.constData());
        // The group's flags are never sent: whatever the members do, nothing leaves the twin.
        QVERIFY2(g.manager.variableSends.isEmpty() && g.manager.synItems().isEmpty() && g.manager.ackItems().isEmpty(),
                 name.constData());
        QVERIFY2(!g.mechanics()->opened() && !g.mechanics()->closed() && g.mechanics()->stopped(), name.constData());
    }
}

void TestShadingGroupTwins::unloadMidRun()
{
    // Both groups set their members running, then the registry's objects go mid-run in the order it
    // drops them (the groups first, then the members with their motors): nothing follows, and the
    // commands of afterwards find no reader.
    for (bool mechanics : {false, true}) {
        auto g = std::make_unique<Group>(mechanics, QStringLiteral("CBS"));
        if (mechanics)
            deliver(g->manager, 2, true, true);
        else
            command(g->manager, kGroup, C::Shading_Motion, Rozodu::Action::set, holder(C::Shading_Motion, 2));
        if (!mechanics)
            command(g->manager, kGroup, C::Shading_Rotation, Rozodu::Action::set, holder(C::Shading_Rotation, 1));
        QCOMPARE(g->moves(),
                 mechanics ? QStringLiteral("m Up | m Up | m Up") : QStringLiteral("m Up | m Up, r Down | m Up"));
        QTest::qWait(100);
        // The members outlive the group while others hold them, and keep running.
        const QSharedPointer<EngineryShell> kept = g->members.at(0);
        g->twin.reset();
        const auto* veil = dynamic_cast<VeilShade*>(kept.data());
        const int at = veil->travel()->value();
        QTest::qWait(100);
        QVERIFY(veil->travel()->value() > at);
        QCOMPARE(veil->travel()->state(), LoopbackEngine::Up);
        g->members.clear();
        QVERIFY(!kept.isNull());
    }
    // And the whole lot at once, mid-run, in both kinds.
    for (bool mechanics : {false, true}) {
        auto g = std::make_unique<Group>(mechanics, QStringLiteral("BC"));
        mechanics
            ? deliver(g->manager, 0, true, true)
            : (void)command(g->manager, kGroup, C::Shading_Motion, Rozodu::Action::set, holder(C::Shading_Motion, 1));
        QTest::qWait(60);
        RecordingNavoManager* manager = &g->manager;
        g->twin.reset();
        g->members.clear();
        const int acks = manager->ackItems().size();
        mechanics
            ? deliver(*manager, 4, true, true)
            : (void)command(*manager, kGroup, C::Shading_Motion, Rozodu::Action::set, holder(C::Shading_Motion, 0));
        QTest::qWait(60);
        QCOMPARE(manager->ackItems().size(), acks);
        QVERIFY(manager->synItems().isEmpty() && manager->variableSends.isEmpty());
    }
}

void TestShadingGroupTwins::realMembers()
{
    // Both groups over the shade twins of their generation, side by side: the group's command sets
    // every member's motors running, and only the members report, under no command key; then the
    // lot is unloaded mid-run and nothing follows.
    struct Real
    {
        explicit Real(bool mechanics)
        {
            int id = kFirstMember;
            for (const char* type : {"Blind", "Curtain", "Shutter"}) {
                records.push_back(LightTest::record(QLatin1String(type), id++));
                LightTest::Record& rec = *records.back();
                const Zir::Enginery* e = &rec.enginery;
                const bool blind = qstrcmp(type, "Blind") == 0;
                const bool curtain = qstrcmp(type, "Curtain") == 0;
                EngineryCouple* member = nullptr;
                if (mechanics && blind)
                    member = new BlindCouple(e, rec.providers, &manager);
                else if (mechanics)
                    member = curtain ? static_cast<EngineryCouple*>(new CurtainCouple(e, rec.providers, &manager))
                                     : new ShutterCouple(e, rec.providers, &manager);
                else if (blind)
                    member = new BlindCouple_(e, rec.providers, &manager);
                else
                    member = curtain ? static_cast<EngineryCouple*>(new CurtainCouple_(e, rec.providers, &manager))
                                     : new ShutterCouple_(e, rec.providers, &manager);
                members.append(QSharedPointer<EngineryShell>(member));
            }
            record.fill(QJsonObject{{"id", kGroup},
                                    {"key", "{00000000-0000-4000-8000-000000000060}"},
                                    {"name", "Group"},
                                    {"type", mechanics ? "Mechanics" : "Shading"},
                                    {"locationID", kLocation}});
            if (mechanics)
                twin.reset(new MechanicsCouple(&record, members, &manager));
            else
                twin.reset(new ShadingCouple(&record, members, &manager));
            manager.clear();
        }
        // The members' motion motors (and the blind's slats) in order.
        QVector<const LoopbackEngine*> motors() const
        {
            QVector<const LoopbackEngine*> out;
            for (const QSharedPointer<EngineryShell>& m : members) {
                if (auto* b = dynamic_cast<BlindCouple*>(m.data()))
                    out << b->motionEngine() << b->rotationEngine();
                else if (auto* v = dynamic_cast<VeilCouple*>(m.data()))
                    out << v->motionEngine();
                else if (auto* b2 = dynamic_cast<BlindCouple_*>(m.data()))
                    out << b2->motor() << b2->slatMotor();
                else if (auto* v2 = dynamic_cast<VeilCouple_*>(m.data()))
                    out << v2->motor();
            }
            return out;
        }
        RecordingNavoManager manager;
        std::vector<std::unique_ptr<LightTest::Record>> records;
        QVector<QSharedPointer<EngineryShell>> members;
        Zir::Duvovodaz record;
        std::unique_ptr<DuvovodazCouple> twin;
    };

    // The protocol option is the process's: the item protocol's run first, then the legacy one.
    m_options.setUseJSONPacketsInDemo(true);
    auto items = std::make_unique<Real>(false);
    command(items->manager, kGroup, C::Shading_Motion, Rozodu::Action::set, holder(C::Shading_Motion, Motion::Close));
    command(items->manager, kGroup, C::Shading_Rotation, Rozodu::Action::set,
            holder(C::Shading_Rotation, Rotation::CCW));
    QCOMPARE(items->manager.ackItems().size(), 2);
    const int itemAcks = 2;
    QVector<LoopbackEngine::State> states;
    for (const LoopbackEngine* motor : items->motors())
        states << motor->state();
    QCOMPARE(states, (QVector<LoopbackEngine::State>{LoopbackEngine::Up, LoopbackEngine::Up, LoopbackEngine::Up,
                                                     LoopbackEngine::Up}));
    QTest::qWait(300);
    QVERIFY(!items->manager.synItems().isEmpty());
    for (const Rozodu::SynItem* item : items->manager.synItems()) {
        QVERIFY(item->get_address()->id() != kGroup);
        QVERIFY(item->keyValue().isNull());
    }
    QCOMPARE(items->manager.ackItems().size(), itemAcks);
    items->twin.reset();
    items->members.clear();
    const qint64 sent = items->manager.synItemCount;
    QTest::qWait(100);
    QCOMPARE(items->manager.synItemCount, sent);

    m_options.setUseJSONPacketsInDemo(false);
    {
        Real legacy(true);
        deliver(legacy.manager, 2, true, false);
        states.clear();
        for (const LoopbackEngine* motor : legacy.motors())
            states << motor->state();
        QCOMPARE(states, (QVector<LoopbackEngine::State>{LoopbackEngine::Up, LoopbackEngine::Rest, LoopbackEngine::Up,
                                                         LoopbackEngine::Up}));
        QTest::qWait(300);
        QVERIFY(!legacy.manager.variableSends.isEmpty());
        for (const auto& send : qAsConst(legacy.manager.variableSends))
            for (const Synchronizer::Variable& v : send.variables)
                QVERIFY(int(v.getId() / 256) != kGroup);
        // Unloaded mid-run, group first: nothing follows.
        legacy.twin.reset();
        legacy.members.clear();
        const int sends = legacy.manager.variableSends.size();
        QTest::qWait(100);
        QCOMPARE(legacy.manager.variableSends.size(), sends);
    }
    m_options.setUseJSONPacketsInDemo(true);
}

BELVO_TEST_MAIN(TestShadingGroupTwins)
#include "tst_shadinggrouptwins.moc"
