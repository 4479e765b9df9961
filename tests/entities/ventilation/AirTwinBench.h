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
        const auto commandOf = [&](const QUuid& key) -> const Command* {
            for (const Command& c : commands)
                if (c.key == key)
                    return &c;
            return nullptr;
        };
        for (const R::AckItem* ack : manager.ackItems()) {
            texts << QStringLiteral("ack ") + name(ack->get_address()->cls());
            const Command* c = commandOf(ack->keyValue());
            if (!c || ack->get_address()->id() != id || ack->timestamp() < c->from.addMSecs(ackDelay)
                || ack->timestamp() > c->to.addMSecs(ackDelay))
                texts << QStringLiteral("(misplaced ack)");
        }
        for (const R::SynItem* item : manager.synItems()) {
            texts << itemText(item);
            const Command* c = commandOf(item->keyValue());
            if (!c || item->action() != R::Action::state || item->get_address()->id() != id
                || item->timestamp() < c->from.addMSecs(stateDelay) || item->timestamp() > c->to.addMSecs(stateDelay))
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

inline QStringList criticals(const BelvoTest::MessageCapture& cap)
{
    return cap.texts(QtCriticalMsg);
}

} // namespace AirTwin
