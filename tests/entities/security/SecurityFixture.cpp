/*
 * Records what a session manager sends and builds the security subsystem that does the sending.
 * Each send override copies the fields of interest into one log before passing the packet to the
 * base class, so acknowledgements, items and variables keep their common order. A test usually
 * builds a Site, wraps a step in run to get its time window, and has lines turn the log into text,
 * with due times reduced to delays and keys to tags. The command helpers feed the opposite
 * direction and return the key that lines can later recognise.
 */
#include "SecurityFixture.h"

#include "app/AppQml.h"
#include "app/json/JsonEnum.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/security/SecurityQml.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "entities/security/simulated/FireSensorCouple.h"
#include "entities/security/simulated/IntruderSensorCouple.h"
#include "entities/security/simulated/LeakageSensorCouple.h"
#include "entities/shading/ShadingFixture.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/ActionMode.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/variables/Value.h"
#include "sync/variables/VariableManager.h"

#include <QJsonObject>
#include <QMutexLocker>

namespace SecurityTest {

namespace {

// The null test comes first because lines uses a null key by default; otherwise a null key would
// match it and read "key" instead of "null".
QString keyTag(const QUuid& key, const QUuid& given)
{
    if (key.isNull())
        return QStringLiteral("null");
    return key == given ? QStringLiteral("key") : QStringLiteral("new");
}

// The delay, of those the twins use, that a due time allows for a window.
QString delayTag(const QDateTime& due, const QDateTime& sentAt, const Window& window)
{
    // Without a window there is nothing to measure from, so the delay is left out of the line
    // altogether.
    if (!window.from.isValid())
        return QString();
    // Measured from the start of the step, this is the longest delay possible. With a step from
    // 1000 to 1005 ms, an item sent at 1003 and due at 1042, latest is 42 and earliest is the
    // larger of 37 and 38, so 40 is reported.
    const qint64 latest = window.from.msecsTo(due);
    // A step that a loaded machine stretches past 10 ms lets its whole window fit two delays; the
    // moment the item was sent bounds its own one closely from below (less a millisecond, which
    // the clock's rounding may take off).
    const qint64 earliest = qMax(window.to.msecsTo(due), sentAt.msecsTo(due) - 1);
    // The list is ascending, so the first match is the smallest fitting delay. A new delay used by
    // a twin has to be added here, in order, or it shows as "+?".
    for (qint64 delay : {0, 10, 40, 300, 1200})
        if (delay >= earliest && delay <= latest)
            return QStringLiteral(" +%1").arg(delay);
    return QStringLiteral(" +?");
}

// A bool and a text "true" read the same in the result. Doubles use the default six significant
// digits, so 21.5 stays "21.5" but 1234567 becomes "1.23457e+06".
QString valueText(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isString())
        return value.toString();
    // Null, arrays, objects and a missing value all end up as a dash.
    return QStringLiteral("-");
}

} // namespace

void WireManager::sendRozoduSynPacket(const QVector<O::Rozodu::SynItem*>& items)
{
    for (const O::Rozodu::SynItem* item : items) {
        const O::Rozodu::Address* address = item->get_address();
        // An item without a holder gives an empty object, whose "value" is then undefined and is
        // printed as a dash. A missing address is logged as -1 for both id and class.
        const QJsonObject data = item->get_data() ? item->get_data()->save() : QJsonObject();
        log.append({Sent::Item, address ? address->id() : -1, address ? address->cls() : -1,
                    O::enumToStr<O::Rozodu::Action>(item->action()), data.value(QStringLiteral("value")),
                    item->flags().testFlag(O::Rozodu::ActionMode::inconsistent), item->keyValue(),
                    item->timestamp(), QDateTime::currentDateTime()});
    }
    // Forwarded after logging, so the entries do not depend on what the base class does with the
    // items.
    RecordingNavoManager::sendRozoduSynPacket(items);
}

void WireManager::sendRozoduAckPacket(const QVector<O::Rozodu::AckItem*>& items)
{
    for (const O::Rozodu::AckItem* item : items) {
        const O::Rozodu::Address* address = item->get_address();
        // An acknowledgement has no action or value to log, so those fields stay empty and the
        // consistency flag is false.
        log.append({Sent::Ack, address ? address->id() : -1, address ? address->cls() : -1, QString(), QJsonValue(),
                    false, item->keyValue(), item->timestamp(), QDateTime::currentDateTime()});
    }
    RecordingNavoManager::sendRozoduAckPacket(items);
}

void WireManager::sendVariablesPacket(const QVector<O::Synchronizer::Variable>& vars, bool isRequest, bool isRawData)
{
    for (const O::Synchronizer::Variable& v : vars)
        log.append({Sent::Variable, int(v.getId() >> 8), int(v.getId() & 0xff), QString(),
                    QJsonValue::fromVariant(LightTest::plain(v.getVal())), false, QUuid(), v.getTimeStamp(),
                    QDateTime::currentDateTime()});
    RecordingNavoManager::sendVariablesPacket(vars, isRequest, isRawData);
}

void WireManager::forget()
{
    // Both parts are emptied together, so the base class lists and the log cover the same stretch
    // of a test.
    clear();
    log.clear();
}

// Covers only what the step does before it returns; anything it leaves to a later event loop pass
// falls after the window, so run that pass inside the step as well.
Window run(const std::function<void()>& step)
{
    Window window;
    window.from = QDateTime::currentDateTime();
    step();
    window.to = QDateTime::currentDateTime();
    return window;
}

QStringList lines(const WireManager& manager, const QUuid& key, const Window& window)
{
    QStringList out;
    for (const WireManager::Sent& s : manager.log) {
        // For a variable this field is an index, not a class, and the name computed here goes
        // unused.
        const QString cls = O::enumToStr(O::Rozodu::ClassId::Enum(s.clsOrIndex));
        switch (s.kind) {
        case WireManager::Sent::Ack:
            // The delay tag brings its own leading space, so without a window the line closes up
            // with no double space.
            out << QStringLiteral("ack %1 %2%3 %4")
                       .arg(s.id)
                       .arg(cls, delayTag(s.due, s.sentAt, window), keyTag(s.key, key));
            break;
        case WireManager::Sent::Item:
            out << QStringLiteral("%1 %2 %3 %4%5%6 %7")
                       .arg(s.action)
                       .arg(s.id)
                       .arg(cls, valueText(s.value),
                            s.inconsistent ? QStringLiteral(" inconsistent") : QString(),
                            delayTag(s.due, s.sentAt, window),
                            keyTag(s.key, key));
            break;
        case WireManager::Sent::Variable:
            out << QStringLiteral("var %1.%2 %3").arg(s.id).arg(s.clsOrIndex).arg(valueText(s.value));
            break;
        }
    }
    return out;
}

QUuid command(BelvoTest::RecordingNavoManager& manager, int id, O::Rozodu::ClassId::Enum cls,
              O::Rozodu::Action::Enum action, O::Rozodu::SynDataBase* data)
{
    // A fresh key per command lets a test pass it to lines and tell answers to this command from
    // other items.
    const QUuid key = QUuid::createUuid();
    O::Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    auto* address = new O::Rozodu::Address;
    address->setId(id);
    address->setCls(int(cls));
    item.set_address(address);
    // Without data the item carries no holder at all, which differs from a holder with an empty
    // value.
    if (data)
        item.set_data(data);
    // The lock is taken only once the item is complete, and is held while the variable manager
    // processes it.
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
    return key;
}

QUuid command(BelvoTest::RecordingNavoManager& manager, int id, O::Rozodu::ClassId::Enum cls,
              O::Rozodu::Action::Enum action, bool value)
{
    return command(manager, id, cls, action, new O::Rozodu::AtomData<bool>(value));
}

void deliverBool(BelvoTest::RecordingNavoManager& manager, int id, int index, bool value, bool valid)
{
    LightTest::deliverVariable(manager, id, index, LightTest::boolValue(value), valid);
}

Site::Site(Side side, const QString& letters, O::Synchronizer::INavoManager* manager, bool onLoader)
{
    // Ids follow the letters: "IFL" gives an intruder sensor 71, a fire sensor 72 and a leakage
    // sensor 73.
    int id = kFirstMember;
    for (QChar letter : letters) {
        const char l = letter.toLatin1();
        // Any letter but F and L gets an intruder sensor's record; the switch below then decides
        // which class holds it.
        const QString type = l == 'F'   ? QStringLiteral("FireSensor")
                             : l == 'L' ? QStringLiteral("LeakageSensor")
                                        : QStringLiteral("IntruderSensor");
        records.push_back(LightTest::record(type, id++));
        LightTest::Record& rec = *records.back();
        // Each record sits in its own heap block, so this pointer stays good while the vector
        // grows.
        const O::Zir::Enginery* e = &rec.enginery;
        E::EngineryShell* member = nullptr;
        const bool live = side == Side::Live;
        switch (l) {
        case 'F':
            // The two branches have different pointer types, and the cast to the common base is
            // what lets the conditional expression compile.
            member = live ? static_cast<E::EngineryShell*>(new E::FireSensorObject(e, rec.providers, manager))
                          : new E::FireSensorCouple(e, rec.providers, manager);
            break;
        case 'L':
            member = live ? static_cast<E::EngineryShell*>(new E::LeakageSensorObject(e, rec.providers, manager))
                          : new E::LeakageSensorCouple(e, rec.providers, manager);
            break;
        case 'I':
            member = live ? static_cast<E::EngineryShell*>(new E::IntruderSensorObject(e, rec.providers, manager))
                          : new E::IntruderSensorCouple(e, rec.providers, manager);
            break;
        default:
            member = new E::EngineryShell(e, rec.providers, manager);
            break;
        }
        members.append(QSharedPointer<E::EngineryShell>(member));
    }
    record.fill(QJsonObject{{"id", kSubsystem},
                            {"key", QStringLiteral("{00000010-0000-4000-8000-000000000107}")},
                            {"name", QStringLiteral("Security 101")},
                            {"type", QStringLiteral("Alarm")},
                            {"locationID", kLocation}});
    // Shared by both paths below, so the subsystem is the same whichever thread builds it. The
    // caller takes ownership of the returned pointer.
    const auto make = [&]() -> E::DuvovodazShell* {
        if (side == Side::Live)
            return new E::AlarmObject(&record, members, manager);
        return new E::AlarmCouple(&record, members, manager);
    };
    if (!onLoader) {
        subsystem.reset(make());
        return;
    }
    // Only the subsystem is built this way; the members already exist and were made on the calling
    // thread.
    ShadingTest::runOnLoaderThread([&]() -> QObject* {
        subsystem.reset(make());
        return subsystem.get();
    });
}

Site::~Site()
{
    // The subsystem goes before the members it was built over, and the records are destroyed only
    // after this body. Clearing the list drops just the site's own references, so a member pointer
    // copied by a test keeps that device alive.
    subsystem.reset();
    members.clear();
}

// Null when the subsystem is not an AlarmObject, so a test that picks the wrong accessor for its
// side gets no object.
E::AlarmObject* Site::alarm() const
{
    return qobject_cast<E::AlarmObject*>(subsystem.get());
}

E::AlarmCouple* Site::twin() const
{
    return qobject_cast<E::AlarmCouple*>(subsystem.get());
}

void registerSecurityTypes()
{
    // The name has to match the signal's argument type as Qt spells it.
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    E::registerEntityCoreQmlTypes();
    E::registerSecurityQmlTypes();
}

} // namespace SecurityTest
