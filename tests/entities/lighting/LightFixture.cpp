/*
 * Shared helpers for tests of lighting devices: they set the program's mode, build a device from a
 * JSON record, feed it input and sum up what it registered or sent. record fills the data, build
 * picks the live class for its type, and makeDevice joins the two. The deliver functions push
 * input through the manager's VariableManager with the manager's mutex held, while registrations
 * and sent read the outcome back. subscriptionFault and refusalFault return a text for the first
 * mismatch, empty when there is none. Two further helpers build objects on another thread and test
 * whether work waits for a mutex.
 */
#include "LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/items/SynItem.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace LightTest {

namespace E = O::Logic::Entities;

// A case touches just the settings of its own source, so others keep their value from an earlier
// call: going from BrokerItems to Server leaves the Ferro protocol flag on.
void useMode(O::System::CoreOptions& options, Mode mode)
{
    switch (mode) {
    case Mode::Server:
        options.setProjectSrc(O::ProjectSrc::Sopra);
        break;
    case Mode::Demo:
    case Mode::DemoItems:
        options.setProjectSrc(O::ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(mode == Mode::DemoItems);
        break;
    case Mode::Broker:
    case Mode::BrokerItems:
        options.setProjectSrc(O::ProjectSrc::MQTT);
        options.setUseFerroProto(mode == Mode::BrokerItems);
        break;
    }
}

bool speaksItems(Mode mode)
{
    return mode == Mode::DemoItems || mode == Mode::BrokerItems;
}

// The key is derived from the id, padded to twelve decimal digits: id 42 gives a key ending in
// 8000-000000000042, so different ids get different keys.
std::unique_ptr<Record> record(const QString& type, int id, const QJsonObject& attributes, const QJsonValue& recipe)
{
    auto rec = std::make_unique<Record>();
    QJsonObject object{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(type).arg(id)},
                       {"type", type}};
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    // Undefined means that no recipe was given. A JSON null is still inserted, so a test can tell
    // a null recipe from an absent one.
    if (!recipe.isUndefined())
        object.insert("recipe", recipe);
    rec->enginery.fill(object);
    return rec;
}

// The object receives a pointer into rec, so keep rec alive as long as the object. A type outside
// the switch gives null, which the caller has to check.
std::unique_ptr<E::EngineryObject> build(Record& rec, O::Synchronizer::INavoManager* manager)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case O::Zir::EngineryType::SwitchingLight:
        return std::make_unique<E::SwitchingLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::DimmingLight:
        return std::make_unique<E::DimmingLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::TunableWhiteLight:
        return std::make_unique<E::TunableWhiteLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::RgbLight:
        return std::make_unique<E::RgbLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::RgbwLight:
        return std::make_unique<E::RgbwLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::DynamicLight:
        return std::make_unique<E::DynamicLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::EmergencyUnit:
        return std::make_unique<E::EmergencyUnitObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::LightSensor:
        return std::make_unique<E::LightSensorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::PresenceSensor:
        return std::make_unique<E::PresenceSensorObject>(e, rec.providers, manager);
    default:
        return nullptr;
    }
}

// Null for a light that does not implement the interface, and for a null light.
E::ILightingObject* lighting(QObject* light)
{
    return dynamic_cast<E::ILightingObject*>(light);
}

void runOnLoaderThread(const std::function<QObject*()>& make)
{
    QThread loader;
    loader.start();
    QObject mover;
    // The functor below runs in the thread mover lives in, hence this move. The blocking
    // connection holds the caller until it is done, so its captured references stay valid.
    mover.moveToThread(&loader);
    QThread* target = QThread::currentThread();
    QMetaObject::invokeMethod(
        &mover,
        [&] {
            // Qt lets an object be pushed to another thread only from the one it lives in, so this
            // has to happen here, before the loader ends.
            if (QObject* object = make())
                object->moveToThread(target);
        },
        Qt::BlockingQueuedConnection);
    // The thread must have finished before its QThread is destroyed at the end of the function.
    loader.quit();
    loader.wait();
}

// True when work completes although another thread holds the mutex; false means that it was still
// waiting. Holder and worker are separate threads because a recursive mutex lets its owner
// straight in.
bool finishesWhileLocked(QRecursiveMutex& mutex, const std::function<void()>& work)
{
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        mutex.lock();
        locked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mutex.unlock();
    });
    // Starting work before the holder has the mutex could let it slip through and give a wrong
    // true.
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    // Long enough for an unguarded constructor to finish many times over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Read before the release; afterwards a worker that had been blocked could finish and count as
    // unguarded.
    const bool finishedWhileHeld = finished;
    release = true;
    // The joins need the release first, or a blocked worker would not end. A std::thread destroyed
    // while joinable terminates the program.
    holder.join();
    worker.join();
    return finishedWhileHeld;
}

std::unique_ptr<E::EngineryObject> buildOnLoaderThread(Record& rec, O::Synchronizer::INavoManager* manager)
{
    return onLoaderThread([&] { return build(rec, manager); });
}

// The record is made before the object that points into it, and Device carries both. For a type
// that build does not know, object stays null and the access step is skipped.
Device makeDevice(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor)
{
    Device device;
    device.rec = record(type, id);
    device.object = build(*device.rec, manager);
    if (device.object && editor)
        device.object->invalidateAccessRights(false);
    return device;
}

// Variable ids are device * 256 + index, so device 5 with index 3 is 1283, and the first loop
// covers the device's whole block. The second tries the hundred class ids from firstClass. Both
// lists come out ascending, so two results compare directly.
Registrations registrations(BelvoTest::RecordingNavoManager& manager, int device, int firstClass)
{
    O::Synchronizer::VariableManager& vm = manager.variableManager();
    Registrations out;
    for (int i = 0; i < 256; ++i)
        if (vm.variableProcessor(uint(device * 256 + i)))
            out.first.append(i);
    for (int cls = firstClass; cls < firstClass + 100; ++cls)
        if (vm.classIdReader({device, cls}))
            out.second.append(cls);
    return out;
}

// Takes the reference count from 1 at birth to 2, back to 1 and down to 0, comparing registrations
// on the way. This uses up the birth reference, so after an empty result the device is
// unsubscribed.
QString subscriptionFault(E::EngineryShell& device, BelvoTest::RecordingNavoManager& manager, int firstClass,
                          const Registrations& expected)
{
    const auto now = [&] { return registrations(manager, device.devId(), firstClass); };
    // Indexes 0 and 3 with class 300 read as 0 3 / 300.
    const auto describe = [](const Registrations& r) {
        QStringList parts;
        for (int i : r.first)
            parts << QString::number(i);
        parts << QStringLiteral("/");
        for (int cls : r.second)
            parts << QString::number(cls);
        return parts.join(QLatin1Char(' '));
    };
    if (device.refCount() != 1)
        return QStringLiteral("born with %1 references").arg(device.refCount());
    if (now() != expected)
        return QStringLiteral("registered %1, not %2").arg(describe(now()), describe(expected));
    // The operands run from left to right, so the registrations are read after both the extra
    // reference and its release.
    if (device.addRef() != 2 || device.release() != 1 || now() != expected)
        return QStringLiteral("a second reference changed the registrations to %1").arg(describe(now()));
    if (device.release() != 0 || now() != Registrations())
        return QStringLiteral("left after the last release: %1").arg(describe(now()));
    return QString();
}

// A refused command must send nothing and leave exactly the expected number of warnings, each with
// the device's name in it.
QString refusalFault(const BelvoTest::RecordingNavoManager& manager, const QStringList& warnings,
                     const QString& deviceName, int expectedWarnings)
{
    const Sent out = sent(manager);
    if (out.items + out.variables != 0)
        return QStringLiteral("%1 items and %2 variables sent").arg(out.items).arg(out.variables);
    if (warnings.size() != expectedWarnings)
        return QStringLiteral("warnings: %1").arg(warnings.join(QStringLiteral(" | ")));
    for (const QString& warning : warnings)
        if (!warning.contains(deviceName))
            return QStringLiteral("a warning without the device's name: ") + warning;
    return QString();
}

O::Synchronizer::Value intValue(int value)
{
    O::Synchronizer::Value v;
    v.SetInt(value);
    return v;
}

O::Synchronizer::Value boolValue(bool value)
{
    O::Synchronizer::Value v;
    v.SetBool(value);
    return v;
}

O::Synchronizer::Value textValue(const QString& value)
{
    O::Synchronizer::Value v;
    v.SetString(value);
    return v;
}

O::Synchronizer::Value structValue(const QVector<int>& members)
{
    QVector<O::Synchronizer::Value> values;
    for (int member : members)
        values.append(intValue(member));
    O::Synchronizer::Value v;
    v.SetStruct(values);
    return v;
}

// Makes a value comparable in a test; a struct is converted member by member, so members 1 and 2
// give the list 1, 2. Types outside the three cases give an invalid QVariant.
QVariant plain(const O::Synchronizer::Value& value)
{
    switch (value.GetType()) {
    case O::Synchronizer::Value::Bool:
        return value.GetBool();
    case O::Synchronizer::Value::Int:
        return value.GetInt();
    case O::Synchronizer::Value::Struct: {
        QVariantList members;
        for (const O::Synchronizer::Value& member : value.GetStruct())
            members.append(plain(member));
        return members;
    }
    default:
        return QVariant();
    }
}

void deliverVariable(BelvoTest::RecordingNavoManager& manager, int device, int index,
                     const O::Synchronizer::Value& value, bool valid)
{
    O::Synchronizer::Variable variable(quint32(device) * 256u + quint32(index));
    // Without the validity flag a variable carries no value.
    if (valid)
        variable.setVal(value);
    variable.setTimeStamp(QDateTime::currentDateTime());
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processVariable(variable);
}

void deliverState(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                  O::Rozodu::SynDataBase* data, bool preliminary)
{
    deliverFlagged(manager, device, cls, data, preliminary ? int(O::Rozodu::ActionMode::preliminary) : 0);
}

void deliverFlagged(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                    O::Rozodu::SynDataBase* data, int modes)
{
    deliverItem(manager, device, cls, O::Rozodu::Action::state, data, QUuid::createUuid(), modes);
}

// deliverState and deliverFlagged end here. The key is returned so that a test can match the item
// with what the device does in reply.
QUuid deliverItem(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                  O::Rozodu::Action::Enum action, O::Rozodu::SynDataBase* data, const QUuid& key, int modes)
{
    O::Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    // With no modes the item keeps the flags it was constructed with.
    if (modes != 0)
        item.setFlags(O::Rozodu::SynItem::Flags(QFlag(modes)));
    auto* address = new O::Rozodu::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(data);
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
    return key;
}

// The counts cover everything recorded, the details just the last entry. Sends of 2, 0 and 1
// variables give a count of 3 with id and value from the third; an empty send leaves the earlier
// details in place.
Sent sent(const BelvoTest::RecordingNavoManager& manager)
{
    Sent out;
    const auto items = manager.synItems();
    out.items = items.size();
    if (!items.isEmpty())
        out.item = items.last()->save();
    for (const auto& send : manager.variableSends) {
        out.variables += send.variables.size();
        if (!send.variables.isEmpty()) {
            out.variableId = int(send.variables.last().getId());
            out.variableValue = plain(send.variables.last().getVal());
        }
    }
    return out;
}

} // namespace LightTest
