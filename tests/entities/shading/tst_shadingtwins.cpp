// The shading twins of the item protocol (curtain, shutter, blind) on the recording session
// manager with the real variable manager and real motors: what they are built with and register,
// what a new session is told, and how commands drive the motors, as many short runs side by side
// in one wait, each on its own twin, every answer checked against its command's key and stamps.
#include "ShadingFixture.h"

#include "app/json/JsonEnum.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/shading/simulated/BlindCouple_.h"
#include "entities/shading/simulated/VeilCouple_.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

constexpr int kDevice = 77;
// A stamp lies this far after the moment it was queued; a tick comes no sooner than its
// interval minus this after the last start, turn or step of its motor.
constexpr qint64 kSlackMs = 11;

struct Function
{
    QString name;
    int cls;
    // The motor's interval, ms.
    int interval;
};

QVector<Function> functionsOf(const QString& kind)
{
    if (kind == "Blind")
        return {{"Motion", ClassId::Blind_Motion, 216},
                {"Level", ClassId::Blind_PositionLevel, 216},
                {"Rotation", ClassId::Blind_Rotation, 120},
                {"Angle", ClassId::Blind_PositionAngle, 120}};
    if (kind == "Curtain")
        return {{"Motion", ClassId::Curtain_Motion, 216}, {"Level", ClassId::Curtain_PositionLevel, 216}};
    return {{"Motion", ClassId::Shutter_Motion, 216}, {"Level", ClassId::Shutter_PositionLevel, 216}};
}

EngineryCouple* build(const QString& kind, LightTest::Record& rec, BelvoTest::RecordingNavoManager* manager)
{
    if (kind == "Blind")
        return new BlindCouple_(&rec.enginery, rec.providers, manager);
    if (kind == "Curtain")
        return new CurtainCouple_(&rec.enginery, rec.providers, manager);
    return new ShutterCouple_(&rec.enginery, rec.providers, manager);
}

struct Command
{
    QUuid key;
    QDateTime from;
    QDateTime to;
};

// One twin over its own record and recording manager.
struct Shade
{
    explicit Shade(const QString& type, bool onLoader = false)
        : kind(type)
        , functions(functionsOf(type))
    {
        rec = LightTest::record(kind, kDevice);
        if (onLoader)
            twin = ShadingTest::onLoaderThread(
                [&] { return std::unique_ptr<EngineryCouple>(build(kind, *rec, &manager)); });
        else
            twin.reset(build(kind, *rec, &manager));
    }

    const Function* function(const QString& name) const
    {
        for (const Function& f : functions)
            if (f.name == name)
                return &f;
        return nullptr;
    }
    const Function* function(int cls) const
    {
        for (const Function& f : functions)
            if (f.cls == cls)
                return &f;
        return nullptr;
    }
    QString name(int cls) const
    {
        const Function* f = function(cls);
        return f ? f->name : QString::number(cls);
    }

    // A command's holder: "Motion"/"Rotation" take an enumerator by key name or a bare number,
    // "Level" an unsigned 16-bit number, "Angle" a signed one; "bool" is a holder of no
    // function's type.
    Rozodu::SynDataBase* holder(const QString& functionName, const QString& text) const
    {
        if (text.isEmpty())
            return nullptr;
        if (text == "bool")
            return Rozodu::createAtom(true);
        bool number = false;
        const int value = text.toInt(&number);
        if (functionName == "Motion")
            return Rozodu::createEnum(
                Rozodu::MotionShadingCommand::Enum(number ? value
                                                          : strToEnum<Rozodu::MotionShadingCommand::Enum>(text)),
                QString());
        if (functionName == "Rotation")
            return Rozodu::createEnum(Rozodu::RotationShadingCommand::Enum(
                                          number ? value : strToEnum<Rozodu::RotationShadingCommand::Enum>(text)),
                                      QString());
        if (functionName == "Level")
            return Rozodu::createAtom(static_cast<unsigned short>(value));
        return Rozodu::createAtom(static_cast<short>(value));
    }

    // "<action> <function> [value]", dispatched as the gateway dispatches, under the lock.
    Command send(const QString& step)
    {
        const QStringList parts = step.split(QLatin1Char(' '));
        Command out;
        out.key = QUuid::createUuid();
        Rozodu::SynItem item(&out.key, 0LL);
        item.setAction(Rozodu::Action::Enum(strToEnum<Rozodu::Action::Enum>(parts.value(0))));
        auto* address = new Rozodu::Address;
        address->setId(kDevice);
        const Function* f = function(parts.value(1));
        address->setCls(f ? f->cls : 0);
        item.set_address(address);
        item.set_data(holder(parts.value(1), parts.value(2)));
        out.from = QDateTime::currentDateTime();
        {
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(&item);
        }
        out.to = QDateTime::currentDateTime();
        commands.append(out);
        return out;
    }

    QString itemText(const Rozodu::SynItem* item) const
    {
        if (!item->get_data())
            return name(item->get_address()->cls()) + QStringLiteral("=<none>");
        return QStringLiteral("%1=%2").arg(name(item->get_address()->cls()),
                                           item->getRawData().value("value").toVariant().toString());
    }

    // What a new session is told, "<function>=<value>" joined by spaces; "(fault)" follows an
    // item that is not a state with a fresh key, stamped now, addressed to the twin's function
    // without a path.
    QString initial() const
    {
        const QDateTime from = QDateTime::currentDateTime();
        const QVector<Rozodu::SynItem*> items = twin->initialRozodu();
        const QDateTime to = QDateTime::currentDateTime();
        QStringList texts;
        QSet<QUuid> keys;
        for (Rozodu::SynItem* item : items) {
            texts << itemText(item);
            const bool fresh = !item->keyValue().isNull() && !keys.contains(item->keyValue());
            keys.insert(item->keyValue());
            if (!fresh || item->action() != Rozodu::Action::state || item->get_address()->id() != kDevice
                || item->get_address()->withPath() || !function(item->get_address()->cls())
                || item->timestamp() < from || item->timestamp() > to)
                texts << QStringLiteral("(fault)");
            delete item;
        }
        return texts.join(QLatin1Char(' '));
    }

    int indexOf(const QUuid& key) const
    {
        for (int i = 0; i < commands.size(); ++i)
            if (commands.at(i).key == key)
                return i;
        return -1;
    }

    // Everything that went out: acknowledgements ("ack <F> c<i>", under the key of command i),
    // then the state items function by function in declaration order ("<F>=<v> c<i>" under a
    // command's key, "<F>=<v>" under the null key), and the notes the run took. "(misplaced)"
    // follows an acknowledgement not stamped 10 ms after its command, a keyed state not 15 ms
    // after it, an unkeyed state not stamped 15 ms after it was queued, a step stamped sooner
    // than its motor's clock allows, and an item for another device. A motor's clock repeats
    // from its last start, turn or re-targeting, so the n-th step after it is stamped no sooner
    // than n intervals later: a step that came late leaves the next one less than an interval
    // after it, and a loaded machine delays the queue's delivery, which the delay's allowance
    // follows.
    QStringList trace() const
    {
        QStringList out;
        const auto inWindow = [](const QDateTime& stamp, const Command& c, qint64 delay) {
            return stamp >= c.from.addMSecs(delay) && stamp <= c.to.addMSecs(delay);
        };
        for (const auto& bundle : manager.ackBundles)
            for (const auto& ack : bundle.items) {
                const int i = indexOf(ack->keyValue());
                out << QStringLiteral("ack %1 c%2").arg(name(ack->get_address()->cls())).arg(i);
                if (i < 0 || ack->get_address()->id() != kDevice || !inWindow(ack->timestamp(), commands.at(i), 10))
                    out << QStringLiteral("(misplaced)");
            }
        // The stamp of each motor's last start, turn or re-targeting, and the steps since, by
        // interval.
        QMap<int, QDateTime> lastStart;
        QMap<int, int> stepsSince;
        const qint64 deliverySlack = BelvoTest::LoadLag::slackMs(kSlackMs);
        QMap<int, QStringList> byFunction;
        for (const auto& bundle : manager.synBundles)
            for (const auto& item : bundle.items) {
                const int cls = item->get_address()->cls();
                const Function* f = function(cls);
                QString text = itemText(item.data());
                bool placed = f && item->get_address()->id() == kDevice && item->action() == Rozodu::Action::state
                              && !item->get_address()->withPath();
                const int i = indexOf(item->keyValue());
                const int motor = f ? f->interval : 0;
                if (!item->keyValue().isNull()) {
                    text += QStringLiteral(" c%1").arg(i);
                    placed = placed && i >= 0 && inWindow(item->timestamp(), commands.at(i), 15);
                } else {
                    const qint64 ahead = bundle.arrived.msecsTo(item->timestamp());
                    placed = placed && ahead >= 15 - deliverySlack && ahead <= 15 + kSlackMs;
                }
                const bool step = f && item->keyValue().isNull() && (f->name == "Level" || f->name == "Angle");
                if (step) {
                    const int n = ++stepsSince[motor];
                    placed = placed && lastStart.contains(motor)
                             && lastStart.value(motor).msecsTo(item->timestamp()) >= qint64(n) * motor - kSlackMs;
                } else {
                    lastStart[motor] = item->timestamp();
                    stepsSince[motor] = 0;
                }
                byFunction[cls] << text;
                if (!placed)
                    byFunction[cls] << QStringLiteral("(misplaced)");
            }
        for (const Function& f : functions)
            out << byFunction.value(f.cls);
        return out + notes;
    }

    QString kind;
    QVector<Function> functions;
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<EngineryCouple> twin;
    QVector<Command> commands;
    QStringList notes;
};

// "<F>=<from>", ..., "<F>=<to>" in steps of 100, the first step left out.
QStringList steps(const QString& f, int from, int to)
{
    QStringList out;
    const int step = from <= to ? 100 : -100;
    for (int v = from + step; step > 0 ? v <= to : v >= to; v += step)
        out << QStringLiteral("%1=%2").arg(f).arg(v);
    return out;
}

// One step of a run: at ms after the start, a command, or "initial" (the initial list is noted)
// or "unload" (the twin goes and what it sent is forgotten, so that nothing may follow).
struct Step
{
    int at;
    QString what;
};
using Steps = QVector<Step>;

struct Run
{
    QString kind;
    bool onLoader;
    Steps steps;
    QStringList expected;
};

} // namespace

class TstShadingTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ShadingTest::registerShadingTypes();
    }

    void construction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("curtain") << "Curtain";
        QTest::newRow("shutter") << "Shutter";
        QTest::newRow("blind") << "Blind";
    }
    void construction()
    {
        QFETCH(QString, kind);
        Shade shade(kind);
        QVERIFY(shade.twin->isActive());
        shade.twin->setActive(false, true, QUuid::createUuid());
        QVERIFY(shade.twin->isActive());
        QVERIFY(shade.twin->initialVariables().isEmpty());
        QCOMPARE(shade.twin->refCount(), 1);

        // The units: children in declaration order with their class ids, acknowledgement then
        // feedback at 10 ms, the state delay left alone, nothing refused, no multicast, written
        // through the session manager; each read under the twin's id.
        const auto units = shade.twin->findChildren<Rozodu::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(units.size(), shade.functions.size());
        for (int i = 0; i < units.size(); ++i) {
            const Rozodu::LbkFUnitBase* unit = units.at(i);
            QCOMPARE(unit->clsId(), shade.functions.at(i).cls);
            QCOMPARE(unit->feedbackMode(), Rozodu::LbkFUnitBase::AckAndFeedback);
            QCOMPARE(unit->ackDelay(), qint64(10));
            QCOMPARE(unit->synDelay(), qint64(1200));
            QVERIFY(unit->refusedActions().isEmpty());
            QVERIFY(unit->multicast().isEmpty());
            QVERIFY(unit->writer() == static_cast<Rozodu::JIPacketWriter*>(&shade.manager));
            QVERIFY(shade.manager.variableManager().classIdReader(qMakePair(kDevice, unit->clsId())) == unit);
        }
        // A second reference registers nothing new; the last release takes every reader back.
        QCOMPARE(shade.twin->addRef(), 2);
        QCOMPARE(shade.twin->release(), 1);
        QCOMPARE(shade.twin->release(), 0);
        for (const Function& f : shade.functions)
            QVERIFY(!shade.manager.variableManager().classIdReader(qMakePair(kDevice, f.cls)));
        // A release too many is refused and registers nothing again.
        {
            BelvoTest::MessageCapture quiet(false);
            QCOMPARE(shade.twin->release(), -1);
        }
        for (const Function& f : shade.functions)
            QVERIFY(!shade.manager.variableManager().classIdReader(qMakePair(kDevice, f.cls)));

        // The motors, the getters and their interface casts.
        const auto motors = shade.twin->findChildren<LoopbackEngine*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(motors.size(), kind == "Blind" ? 2 : 1);
        const LoopbackEngine* travel = motors.at(0);
        QCOMPARE(travel->bounds().step, 100);
        QCOMPARE(travel->bounds().min, 0);
        QCOMPARE(travel->bounds().max, 10000);
        QCOMPARE(travel->bounds().interval, 216);
        QVERIFY(travel->bounds().report);
        QCOMPARE(travel->value(), 0);
        auto* motion = qobject_cast<Rozodu::JILbkMotionEngine*>(shade.twin.get());
        QVERIFY(motion);
        QCOMPARE(motion->motion(), Rozodu::MotionShadingCommand::Stop);
        QCOMPARE(int(motion->positionLevel()), 0);
        if (kind == "Blind") {
            const LoopbackEngine* slats = motors.at(1);
            QCOMPARE(slats->bounds().step, 100);
            QCOMPARE(slats->bounds().min, -9000);
            QCOMPARE(slats->bounds().max, 9000);
            QCOMPARE(slats->bounds().interval, 120);
            QVERIFY(slats->bounds().report);
            QCOMPARE(slats->value(), -9000);
            auto* rotation = qobject_cast<Rozodu::JILbkRotationEngine*>(shade.twin.get());
            QVERIFY(rotation);
            QCOMPARE(rotation->rotation(), Rozodu::RotationShadingCommand::Stop);
            QCOMPARE(int(rotation->positionAngle()), -9000);
            QVERIFY(qobject_cast<EngineFacility2*>(shade.twin.get()));
            QVERIFY(!qobject_cast<EngineFacility*>(shade.twin.get()));
            QCOMPARE(shade.initial(), QStringLiteral("Motion=Stopped Level=0 Rotation=Stopped Angle=-9000"));
        } else {
            QVERIFY(qobject_cast<EngineFacility*>(shade.twin.get()));
            QVERIFY(!qobject_cast<EngineFacility2*>(shade.twin.get()));
            QVERIFY(!qobject_cast<Rozodu::JILbkRotationEngine*>(shade.twin.get()));
            QCOMPARE(shade.initial(), QStringLiteral("Motion=Stopped Level=0"));
        }
        QVERIFY(shade.manager.synItems().isEmpty());
        QVERIFY(shade.manager.ackItems().isEmpty());
    }

    // Only the command handlers of the motion and rotation functions tell the entity's state
    // changed, with the command's key in text form, also when the motor does not move.
    void stateChangedOnCommandsOnly()
    {
        Shade shade("Blind");
        QVector<QByteArray> told;
        QObject::connect(shade.twin.get(), &EngineryCouple::stateChanged,
                         [&told](const QObject*, const QByteArray& detail) { told << detail; });
        const Command motion = shade.send("set Motion Open");
        shade.send("set Level 0");
        const Command rotation = shade.send("get Rotation");
        shade.send("set Angle -9000");
        QCOMPARE(told, (QVector<QByteArray>{motion.key.toByteArray(), rotation.key.toByteArray()}));
    }

    // The refused actions are logged with their key name and not answered.
    void refusedActions()
    {
        Shade shade("Blind");
        BelvoTest::MessageCapture log(false);
        for (const char* action : {"list", "state", "found", "progress"})
            for (const Function& f : shade.functions)
                shade.send(QStringLiteral("%1 %2").arg(QLatin1String(action), f.name));
        for (const char* action : {"list", "state", "found", "progress"}) {
            int logged = 0;
            for (const BelvoTest::CapturedMessage& m : log.messages())
                logged += m.type == QtCriticalMsg && m.text.startsWith(QLatin1String("invalid Action: "))
                          && m.text.contains(QLatin1String(action));
            QCOMPARE(logged, shade.functions.size());
        }
        QVERIFY(shade.manager.synItems().isEmpty());
        QVERIFY(shade.manager.ackItems().isEmpty());
        const auto* blind = static_cast<BlindCouple_*>(shade.twin.get());
        QVERIFY(!blind->motor()->state() && !blind->slatMotor()->state());
    }

    // Every case on its own twin, all side by side in one wait.
    void runs()
    {
        const QVector<Run> table = {
            // An end already reached, or a target where the shade stands: the acknowledgement only.
            {"Curtain", false, {{0, "set Motion Open"}, {20, "set Level 0"}, {40, "set Motion Stop"}},
             {"ack Motion c0", "ack Level c1", "ack Motion c2"}},
            {"Blind", false, {{0, "set Rotation CW"}, {20, "set Angle -9000"}, {40, "reset Angle"}},
             {"ack Rotation c0", "ack Angle c1", "ack Angle c2"}},
            // A Stop before the first step of a run from rest is ignored: the run goes on.
            {"Shutter", false, {{0, "set Level 300"}, {100, "set Motion Stop"}},
             QStringList{"ack Level c0", "ack Motion c1", "Motion=Closing c0", "Motion=Stopped"}
                 + steps("Level", 0, 300)},
            // Open while closing turns at once under the new key; the next step is a full
            // interval later.
            {"Blind", false, {{0, "set Motion Close"}, {540, "set Motion Open"}},
             QStringList{"ack Motion c0", "ack Motion c1", "Motion=Closing c0", "Motion=Opening c1", "Motion=Stopped",
                         "Level=100", "Level=200", "Level=100", "Level=0"}},
            // A level during a run re-targets it under its key, also in the same direction; a Close
            // sent then changes nothing and the run ends at the level.
            {"Curtain", false, {{0, "set Motion Close"}, {320, "set Level 500"}, {650, "set Motion Close"}},
             QStringList{"ack Motion c0", "ack Level c1", "ack Motion c2", "Motion=Closing c0", "Motion=Closing c1",
                         "Motion=Stopped"}
                 + steps("Level", 0, 500)},
            // A level beyond the closed end runs for the end: stopped on its way, under the stop's key.
            {"Shutter", false, {{0, "set Level 20000"}, {100, "initial"}, {540, "set Motion Stop"}, {700, "initial"}},
             {"ack Level c0", "ack Motion c1", "Motion=Closing c0", "Motion=Stopped c1", "Level=100", "Level=200",
              "target 10000", "initial Motion=Closing Level=0", "initial Motion=Stopped Level=200"}},
            // Travel and slats run apart; stopping the slats leaves the travel running.
            {"Blind", false, {{0, "set Level 400"}, {0, "set Rotation CCW"}, {420, "set Rotation Stop"}},
             QStringList{"ack Level c0", "ack Rotation c1", "ack Rotation c2", "Motion=Closing c0", "Motion=Stopped"}
                 + steps("Level", 0, 400) + QStringList{"Rotation=CCW c1", "Rotation=Stopped c2"}
                 + steps("Angle", -9000, -8700)},
            // An angle target, and a slat run that ends by itself.
            {"Blind", false, {{0, "set Angle -8800"}},
             QStringList{"ack Angle c0", "Rotation=CCW c0", "Rotation=Stopped"} + steps("Angle", -9000, -8800)},
            // After a run the units still hold what was commanded: a get on the motion changes
            // nothing, a get or reset on the level runs back to the held level; the initial list
            // tells where the shade stands, not what was commanded.
            {"Curtain", false,
             {{0, "set Level 200"}, {600, "set Motion Open"}, {1100, "initial"}, {1150, "get Motion"},
              {1200, "get Level"}},
             {"ack Level c0", "ack Motion c1", "ack Motion c2", "ack Level c3", "Motion=Closing c0", "Motion=Stopped",
              "Motion=Opening c1", "Motion=Stopped", "Motion=Closing c3", "Motion=Stopped", "Level=100", "Level=200",
              "Level=100", "Level=0", "Level=100", "Level=200", "initial Motion=Stopped Level=0"}},
            {"Shutter", false, {{0, "set Motion Close"}, {320, "set Motion Stop"}, {500, "reset Level"}},
             {"ack Motion c0", "ack Motion c1", "ack Level c2", "Motion=Closing c0", "Motion=Stopped c1",
              "Motion=Opening c2", "Motion=Stopped", "Level=100", "Level=0"}},
            // A value of no function's type, or a command outside the enumeration: acknowledged,
            // nothing moves.
            {"Curtain", false, {{0, "set Level bool"}, {20, "set Motion 7"}, {40, "get Motion"}},
             {"ack Level c0", "ack Motion c1", "ack Motion c2"}},
            // Built on a loader thread and moved: a run commanded afterwards ticks here.
            {"Blind", true, {{0, "set Angle -8900"}, {0, "set Level 100"}},
             {"ack Angle c0", "ack Level c1", "Motion=Closing c1", "Motion=Stopped", "Level=100", "Rotation=CCW c0",
              "Rotation=Stopped", "Angle=-8900"}},
            // The groups drive the motors directly, under the null key: the same answers, and the
            // held commands and values stay as they were.
            {"Shutter", false, {{0, "set Level 300"}, {40, "drive Up"}, {320, "drive Down"}, {600, "held"}},
             {"ack Level c0", "Motion=Closing c0", "Motion=Opening", "Motion=Stopped", "Level=100", "Level=0",
              "held Stop 300"}},
            {"Blind", false, {{0, "turn Up"}, {0, "drive Up"}, {300, "drive Rest"}, {300, "turn Rest"}, {320, "held"}},
             {"Motion=Closing", "Motion=Stopped", "Level=100", "Rotation=CCW", "Rotation=Stopped", "Angle=-8900",
              "Angle=-8800", "held Stop 0 Stop -9000"}},
            // Unloaded in the middle of every kind of run: nothing follows.
            {"Blind", false, {{0, "set Motion Close"}, {0, "set Rotation CCW"}, {300, "unload"}}, {}},
            {"Blind", false, {{0, "set Level 900"}, {0, "set Angle 0"}, {100, "unload"}}, {}},
            {"Curtain", false, {{0, "set Motion Close"}, {250, "set Motion Open"}, {300, "unload"}}, {}},
            {"Shutter", false, {{0, "set Level 1000"}, {250, "unload"}}, {}},
        };

        BelvoTest::LoadLag::start();
        std::vector<std::unique_ptr<Shade>> shades;
        for (const Run& run : table)
            shades.push_back(std::make_unique<Shade>(run.kind, run.onLoader));
        for (size_t i = 0; i < shades.size(); ++i) {
            Shade* shade = shades.at(i).get();
            for (const Step& step : table.at(int(i)).steps) {
                QTimer::singleShot(step.at, Qt::PreciseTimer, [shade, step] {
                    if (step.what == "unload") {
                        shade->twin.reset();
                        shade->manager.clear();
                        return;
                    }
                    const bool drive = step.what.startsWith(QLatin1String("drive "));
                    if (drive || step.what.startsWith(QLatin1String("turn "))) {
                        const QByteArray name = step.what.section(' ', 1).toLatin1();
                        const auto direction
                            = LoopbackEngine::State(QMetaEnum::fromType<LoopbackEngine::State>().keyToValue(name));
                        if (auto* one = qobject_cast<EngineFacility*>(shade->twin.get()))
                            one->moveTo(QUuid(), direction);
                        else if (drive)
                            qobject_cast<EngineFacility2*>(shade->twin.get())->moveTo(QUuid(), direction);
                        else
                            qobject_cast<EngineFacility2*>(shade->twin.get())->rotateTo(QUuid(), direction);
                        return;
                    }
                    if (step.what == "held") {
                        auto* motion = qobject_cast<Rozodu::JILbkMotionEngine*>(shade->twin.get());
                        QString held = QStringLiteral("held %1 %2")
                                           .arg(enumToStr(motion->motion()))
                                           .arg(motion->positionLevel());
                        if (auto* rotation = qobject_cast<Rozodu::JILbkRotationEngine*>(shade->twin.get()))
                            held += QStringLiteral(" %1 %2")
                                        .arg(enumToStr(rotation->rotation()))
                                        .arg(rotation->positionAngle());
                        shade->notes << held;
                        return;
                    }
                    if (step.what == "initial") {
                        shade->notes << QStringLiteral("initial ") + shade->initial();
                        return;
                    }
                    shade->send(step.what);
                    if (step.what == "set Level 20000")
                        shade->notes << QStringLiteral("target %1")
                                            .arg(shade->twin->findChild<LoopbackEngine*>()->target());
                });
            }
        }
        // The longest run: the last command, then five steps back and forth, and a margin.
        QTest::qWait(1200 + 2 * 216 + 500);
        for (size_t i = 0; i < shades.size(); ++i) {
            const Run& run = table.at(int(i));
            QStringList want = run.expected;
            QStringList got = shades.at(i)->trace();
            if (got != want)
                qWarning().noquote() << "case" << i << run.kind << "\n got:" << got << "\nwant:" << want;
            QCOMPARE(got, want);
        }
    }
};

BELVO_TEST_MAIN(TstShadingTwins)
#include "tst_shadingtwins.moc"
