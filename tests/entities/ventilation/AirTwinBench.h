#pragma once

// The bench of the ventilation twins' tests: one twin built from its record over the recording
// session manager with the real variable manager (on a loader thread and moved, when asked, as
// the gateway builds its registry), its functions by a short name in declaration order, and
// commands dispatched as the gateway dispatches them, with what went out read back and checked
// against the command's key, address and stamps.
//
//   const AirTwin::Table table{{"On", ClassId::DuctHumidifier_On, AirTwin::boolValue()}};
//   AirTwin::Bench bench("DuctHumidifier", table, AirTwin::couple<DuctHumidifierCouple>());
//   QCOMPARE(bench.readers(), bench.classes());            // subscribed from birth
//   const AirTwin::Command c = bench.send("set On true");  // "<action> <function> [value]"
//   QCOMPARE(bench.sentFor({c}), (QStringList{"ack On", "On=true"}));

#include "VentFixture.h"

#include "app/json/JsonEnum.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <QVector>

#include <functional>
#include <memory>

namespace AirTwin {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

constexpr int kDevice = 58;

// How a function's value travels: the holder a command carries, made from its text, and whether
// a holder is of the function's own type.
struct Value
{
    std::function<R::SynDataBase*(const QString& text)> make;
    std::function<bool(R::SynDataBase* data)> holds;
};

// "true" is true, anything else false.
inline Value boolValue()
{
    return {[](const QString& text) -> R::SynDataBase* { return R::createAtom(text == QLatin1String("true")); },
            [](R::SynDataBase* data) { return dynamic_cast<R::AtomData<bool>*>(data) != nullptr; }};
}

// A whole number, cut to T as the wire would.
template<class T>
Value numberValue()
{
    return {[](const QString& text) -> R::SynDataBase* { return R::createAtom(static_cast<T>(text.toUInt())); },
            [](R::SynDataBase* data) { return dynamic_cast<R::AtomData<T>*>(data) != nullptr; }};
}

// An enumerator by its key name (an unknown key reads -1), with the whole key name written.
template<class Enum>
Value enumValue()
{
    return {[](const QString& text) -> R::SynDataBase* {
                return R::createEnum(Enum(O::strToEnum<Enum>(text)), QString());
            },
            [](R::SynDataBase* data) { return dynamic_cast<R::EnumData<Enum>*>(data) != nullptr; }};
}

struct Function
{
    QString name;
    int cls = 0;
    Value value;
};
// A twin's functions in declaration order.
using Table = QVector<Function>;

struct Bench;
// Builds the twin over the bench's record and manager; the bench owns what it returns.
using Factory = std::function<E::EngineryCouple*(Bench& bench)>;

// A command as it was dispatched: its key and the times just before and just after.
struct Command
{
    QUuid key;
    QDateTime from;
    QDateTime to;
};

// The command sent under the key; none when no command of the list was.
inline const Command* commandOf(const QVector<Command>& commands, const QUuid& key)
{
    for (const Command& c : commands)
        if (c.key == key)
            return &c;
    return nullptr;
}

// Whether a stamp lies delay ms after its command: between the times just before and just after
// the command was dispatched, each plus the delay.
inline bool inWindow(const QDateTime& stamp, const Command& c, qint64 delay)
{
    return stamp >= c.from.addMSecs(delay) && stamp <= c.to.addMSecs(delay);
}

struct Bench
{
    Bench(const QString& kind, Table table, Factory make, bool onLoader = false, int device = kDevice,
          const QJsonObject& attributes = QJsonObject())
        : type(kind)
        , id(device)
        , functions(std::move(table))
        , factory(std::move(make))
    {
        options.setProjectSrc(O::ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
        rec = LightTest::record(type, id, attributes);
        if (!onLoader) {
            twin.reset(factory(*this));
            return;
        }
        QThread loader;
        loader.start();
        QObject mover;
        mover.moveToThread(&loader);
        QThread* target = QThread::currentThread();
        QMetaObject::invokeMethod(
            &mover,
            [&] {
                twin.reset(factory(*this));
                twin->moveToThread(target);
            },
            Qt::BlockingQueuedConnection);
        loader.quit();
        loader.wait();
    }
    virtual ~Bench() = default;
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    const Function* function(const QString& name) const
    {
        for (const Function& f : functions)
            if (f.name == name)
                return &f;
        return nullptr;
    }
    int cls(const QString& name) const
    {
        const Function* f = function(name);
        return f ? f->cls : -1;
    }
    QString name(int cls) const
    {
        for (const Function& f : functions)
            if (f.cls == cls)
                return f.name;
        return QString::number(cls);
    }
    QVector<int> classes() const
    {
        QVector<int> out;
        for (const Function& f : functions)
            out << f.cls;
        return out;
    }

    // The function units that are direct children of the twin, in their order there.
    QList<R::LbkFUnitBase*> units() const
    {
        return twin->findChildren<R::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The class ids with a reader under the twin's id, ascending.
    QVector<int> readers() { return VentTest::readClasses(manager, id); }

    // A command's value holder for the function; none when the text is empty or the function
    // is not in the table.
    R::SynDataBase* holder(const QString& functionName, const QString& text) const
    {
        const Function* f = function(functionName);
        if (text.isEmpty() || !f)
            return nullptr;
        return f->value.make(text);
    }

    // "<action> <function> [value]", dispatched as the gateway dispatches, under the manager's
    // lock; a function not in the table is sent to the class id given as a number.
    Command send(const QString& step)
    {
        const QStringList parts = step.split(QLatin1Char(' '));
        Command out;
        out.key = QUuid::createUuid();
        R::SynItem item(&out.key, 0LL);
        item.setAction(R::Action::Enum(O::strToEnum<R::Action::Enum>(parts.value(0))));
        auto* address = new R::Address;
        address->setId(id);
        address->setCls(function(parts.value(1)) ? cls(parts.value(1)) : parts.value(1).toInt());
        item.set_address(address);
        item.set_data(holder(parts.value(1), parts.value(2)));
        out.from = QDateTime::currentDateTime();
        {
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(&item);
        }
        out.to = QDateTime::currentDateTime();
        return out;
    }

    // "<function>=<value>", "<function>=<none>" for an item without data.
    QString itemText(const R::SynItem* item) const
    {
        if (!item->get_data())
            return name(item->get_address()->cls()) + QStringLiteral("=<none>");
        return QStringLiteral("%1=%2").arg(name(item->get_address()->cls()),
                                           item->getRawData().value("value").toVariant().toString());
    }

    // Everything that went out for the commands, acknowledgements then state items, each
    // checked for its command's key, the twin's id and its stamp: ackDelay and stateDelay after
    // its own command ("(misplaced ...)" follows an item that is not).
    QStringList sentFor(const QVector<Command>& commands) const
    {
        QStringList texts;
        for (const R::AckItem* ack : manager.ackItems()) {
            texts << QStringLiteral("ack ") + name(ack->get_address()->cls());
            const Command* c = commandOf(commands, ack->keyValue());
            if (!c || ack->get_address()->id() != id || !inWindow(ack->timestamp(), *c, ackDelay))
                texts << QStringLiteral("(misplaced ack)");
        }
        for (const R::SynItem* item : manager.synItems()) {
            texts << itemText(item);
            const Command* c = commandOf(commands, item->keyValue());
            if (!c || item->action() != R::Action::state || item->get_address()->id() != id
                || !inWindow(item->timestamp(), *c, stateDelay))
                texts << QStringLiteral("(misplaced state)");
        }
        return texts;
    }

    // What a new session is told, as "<function>=<value>" in order; empty when every item is a
    // state item with a fresh key of its own, stamped between the calls' times, addressed to
    // the twin without a path and holding its function's own type, else what is not.
    QString initialFault(QStringList* texts) const
    {
        const QDateTime from = QDateTime::currentDateTime();
        const QVector<R::SynItem*> initial = twin->initialRozodu();
        const QDateTime to = QDateTime::currentDateTime();
        QString fault;
        QSet<QUuid> keys;
        for (R::SynItem* item : initial) {
            const QString text = itemText(item);
            texts->append(text);
            const Function* f = function(name(item->get_address()->cls()));
            if (item->keyValue().isNull() || keys.contains(item->keyValue()))
                fault += text + QStringLiteral(": key not fresh; ");
            keys.insert(item->keyValue());
            if (item->action() != R::Action::state)
                fault += text + QStringLiteral(": not a state; ");
            if (item->get_address()->id() != id || item->get_address()->withPath()
                || !item->get_address()->path().isEmpty())
                fault += text + QStringLiteral(": address; ");
            if (item->timestamp() < from || item->timestamp() > to)
                fault += text + QStringLiteral(": stamp; ");
            if (!f || !f->value.holds(item->get_data()))
                fault += text + QStringLiteral(": holder; ");
            delete item;
        }
        return fault;
    }

    O::System::CoreOptions options;
    QString type;
    int id;
    Table functions;
    Factory factory;
    qint64 ackDelay = 300;
    qint64 stateDelay = 1200;
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryCouple> twin;
};

// The usual twin constructor over the bench's record, its providers and the manager.
template<class Couple>
Factory couple()
{
    return [](Bench& bench) -> E::EngineryCouple* {
        return new Couple(&bench.rec->enginery, bench.rec->providers, &bench.manager);
    };
}

// A chart request over the last day in 24 candles, as a view asks it.
inline QJsonObject chartRequest()
{
    const QDateTime end = QDateTime::currentDateTime();
    return QJsonObject{{"algorithm", "candles"},
                       {"startTime", end.addDays(-1).toString(Qt::ISODateWithMs)},
                       {"endTime", end.toString(Qt::ISODateWithMs)},
                       {"count", 24},
                       {"isOpen", false}};
}

// A chart function's value: a chart request, whatever the command's text.
inline Value requestValue()
{
    return {[](const QString&) -> R::SynDataBase* { return R::createAtom(chartRequest()); },
            [](R::SynDataBase* data) { return dynamic_cast<R::AtomData<QJsonObject>*>(data) != nullptr; }};
}

// A ventilation twin publishes no legacy variables, keeps no active state whatever it is told
// and sends nothing when activated or, with autofill, when told to start autofilling: empty,
// else what is not so.
inline QString quietFault(Bench& bench, bool autofill = true)
{
    QString fault;
    if (!bench.twin->initialVariables().isEmpty())
        fault += QStringLiteral("legacy variables; ");
    bench.twin->setActive(true, true, QUuid::createUuid());
    if (bench.twin->isActive())
        fault += QStringLiteral("active after an activation; ");
    bench.twin->setActive(true, false, QUuid());
    if (bench.twin->isActive())
        fault += QStringLiteral("active after a silent activation; ");
    if (autofill)
        bench.twin->startAutofilling();
    if (!bench.manager.synItems().isEmpty())
        fault += QStringLiteral("items sent; ");
    if (!bench.manager.ackItems().isEmpty())
        fault += QStringLiteral("acknowledgements sent; ");
    if (!bench.manager.variableSends.isEmpty())
        fault += QStringLiteral("variables sent; ");
    return fault;
}

// How a function unit answers: its answer mode and acknowledgement delay.
struct Answer
{
    R::LbkFUnitBase::Feedback mode = R::LbkFUnitBase::AckAndState;
    qint64 ackDelay = 300;
};

// The value units as the frame leaves them, in order against the classes: each with its class
// id, the manager as writer, its answer (by function name; the unit's own, acknowledged after
// 300 ms, unless told otherwise), the state delay 1200 ms, no multicast, and set and reset
// refused on the read-only functions only. Empty, else what differs.
inline QString unitsFault(const Bench& bench, const QList<R::LbkFUnitBase*>& units, const QVector<int>& classes,
                          const QStringList& readOnly,
                          const std::function<Answer(const QString& function)>& answerOf = {})
{
    if (units.size() > classes.size())
        return QStringLiteral("%1 units for %2 classes").arg(units.size()).arg(classes.size());
    QString fault;
    for (int i = 0; i < units.size(); ++i) {
        const R::LbkFUnitBase* unit = units.at(i);
        const QString function = bench.name(classes.at(i));
        const Answer answer = answerOf ? answerOf(function) : Answer();
        const QSet<R::Action::Enum> refused = readOnly.contains(function)
                                                  ? QSet<R::Action::Enum>{R::Action::set, R::Action::reset}
                                                  : QSet<R::Action::Enum>{};
        if (unit->clsId() != classes.at(i))
            fault += QStringLiteral("%1: class id %2; ").arg(function).arg(unit->clsId());
        if (unit->writer() != &bench.manager)
            fault += function + QStringLiteral(": writer; ");
        if (unit->feedbackMode() != answer.mode)
            fault += QStringLiteral("%1: answer mode %2; ").arg(function).arg(int(unit->feedbackMode()));
        if (unit->ackDelay() != answer.ackDelay)
            fault += QStringLiteral("%1: ack delay %2; ").arg(function).arg(unit->ackDelay());
        if (unit->synDelay() != 1200)
            fault += QStringLiteral("%1: state delay %2; ").arg(function).arg(unit->synDelay());
        if (!unit->multicast().isEmpty())
            fault += function + QStringLiteral(": multicast; ");
        if (unit->refusedActions() != refused)
            fault += function + QStringLiteral(": refused actions; ");
    }
    return fault;
}

// Subscribed from birth with the classes (ascending): a second reference registers nothing
// more, the last release takes every reader back, a new first reference registers them again,
// and no legacy variable is ever registered. Leaves one reference. Empty, else the first step
// that went otherwise.
inline QString referenceFault(Bench& bench, const QVector<int>& classes)
{
    const auto step = [&](const char* what, bool ok) { return ok ? QString() : QString::fromLatin1(what); };
    QString fault = step("not subscribed from birth", bench.readers() == classes);
    if (fault.isEmpty())
        fault = step("second reference counted wrong", bench.twin->addRef() == 2);
    if (fault.isEmpty())
        fault = step("second reference changed the readers", bench.readers() == classes);
    if (fault.isEmpty())
        fault = step("first release counted wrong", bench.twin->release() == 1);
    if (fault.isEmpty())
        fault = step("first release changed the readers", bench.readers() == classes);
    if (fault.isEmpty())
        fault = step("last release counted wrong", bench.twin->release() == 0);
    if (fault.isEmpty())
        fault = step("last release left readers", bench.readers().isEmpty());
    if (fault.isEmpty())
        fault = step("new first reference counted wrong", bench.twin->addRef() == 1);
    if (fault.isEmpty())
        fault = step("new first reference registered otherwise", bench.readers() == classes);
    if (fault.isEmpty())
        fault = step("a legacy variable registered", !VentTest::anyVariable(bench.manager, bench.id));
    return fault;
}

// The twin and everything it holds (units, chart unit, motor, resource and their timers) live
// on the calling thread, as after the move to the gateway's thread; at least `parts` of them.
// Empty, else the classes of those left elsewhere.
inline QString threadFault(const Bench& bench, int parts = 0)
{
    QThread* here = QThread::currentThread();
    QString fault = bench.twin->thread() == here ? QString() : QStringLiteral("twin; ");
    const QList<QObject*> children = bench.twin->findChildren<QObject*>();
    if (children.size() < parts)
        fault += QStringLiteral("%1 parts; ").arg(children.size());
    for (const QObject* child : children)
        if (child->thread() != here)
            fault += QString::fromLatin1(child->metaObject()->className()) + QStringLiteral("; ");
    return fault;
}

// What went out for the bench so far: acknowledgements and state items.
inline qint64 sentCount(const Bench& bench)
{
    return bench.manager.synItemCount + bench.manager.ackItemCount;
}

// Once the twin is gone: no reader is left under its id, and after the steps (commands as
// send() takes them) and waitMs of the event loop nothing has gone out beyond the `before`
// items. Empty, else what did.
inline QString goneFault(Bench& bench, qint64 before, const QStringList& steps = {}, int waitMs = 0)
{
    QString fault = bench.readers().isEmpty() ? QString() : QStringLiteral("readers left; ");
    for (const QString& step : steps)
        bench.send(step);
    if (waitMs > 0)
        QTest::qWait(waitMs);
    if (sentCount(bench) != before)
        fault += QStringLiteral("%1 items went out, %2 before; ").arg(sentCount(bench)).arg(before);
    return fault;
}

// A command after earlier ones: those are sent, what they sent and logged is forgotten, then
// the step is sent.
inline Command sendAfter(Bench& bench, BelvoTest::MessageCapture& cap, const QStringList& before, const QString& step)
{
    for (const QString& earlier : before)
        bench.send(earlier);
    bench.manager.clear();
    cap.clear();
    return bench.send(step);
}

inline QStringList criticals(const BelvoTest::MessageCapture& cap)
{
    return cap.texts(QtCriticalMsg);
}

} // namespace AirTwin
