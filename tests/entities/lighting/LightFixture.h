#pragma once

// Lights as the live registry builds them, on the recording session manager, and the small
// pieces the lighting tests and benchmarks build their cases from; the other families' tests
// build on them too (builds on a loader thread, the lock check, records and deliveries).

#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "packets/classid/ClassId.h"
#include "packets/items/Action.h"
#include "support/RecordingNavoManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/Variable.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPair>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <QVariant>

#include <functional>
#include <memory>

class QRecursiveMutex;

namespace Vesk::Orvel::System {
class CoreOptions;
}
namespace Vesk::Orvel::Rozodu {
class SynDataBase;
}
namespace Vesk::Orvel::Logic::Entities {
class ILightingObject;
}

namespace LightTest {

namespace O = Vesk::Orvel;

// The protocol a light speaks follows the project source and its option.
enum class Mode {
    Server,       // legacy
    Demo,         // demo with the item option off: legacy
    DemoItems,    // demo with the item option on
    Broker,       // broker without the item protocol: legacy
    BrokerItems,  // broker with the item protocol
};
void useMode(O::System::CoreOptions& options, Mode mode);
bool speaksItems(Mode mode);

// An enginery record of a lighting type; attributes and recipe only when given.
struct Record
{
    O::Zir::Enginery enginery;
    O::Logic::Entities::EngineryShell::Providers providers;
};
std::unique_ptr<Record> record(const QString& type, int id, const QJsonObject& attributes = QJsonObject(),
                               const QJsonValue& recipe = QJsonValue(QJsonValue::Undefined));

// Runs make on a fresh loader thread and moves the object it returns (none for null) to the
// calling thread, as the registries move what their loader built.
void runOnLoaderThread(const std::function<QObject*()>& make);

// The same for a make that returns an owning pointer (std::unique_ptr, QSharedPointer) to a
// QObject: the object comes back owned, on the calling thread.
template<class Make>
auto onLoaderThread(Make make) -> decltype(make())
{
    decltype(make()) out;
    runOnLoaderThread([&]() -> QObject* {
        out = make();
        return out ? &*out : nullptr;
    });
    return out;
}

// Whether work finished while another thread held the mutex; work has finished, and the mutex is
// free again, when this returns.
bool finishesWhileLocked(QRecursiveMutex& mutex, const std::function<void()>& work);

// The live lighting class of the record's type, built as the registry builds it.
std::unique_ptr<O::Logic::Entities::EngineryObject> build(Record& rec, O::Synchronizer::INavoManager* manager);
O::Logic::Entities::ILightingObject* lighting(QObject* light);
// Built on a loader thread and moved to the calling thread, as the live registry does.
std::unique_ptr<O::Logic::Entities::EngineryObject> buildOnLoaderThread(Record& rec,
                                                                        O::Synchronizer::INavoManager* manager);

// The record, and the device built from it with the editor right installed unless told not to.
struct Device
{
    std::unique_ptr<Record> rec;
    std::unique_ptr<O::Logic::Entities::EngineryObject> object;
    O::Logic::Entities::EngineryObject* operator->() const { return object.get(); }
};
Device makeDevice(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor = true);

// What a device has registered with the variable manager: its legacy state indices, and the
// class ids in [firstClass, firstClass + 100) it reads, both ascending.
using Registrations = QPair<QVector<int>, QVector<int>>;
Registrations registrations(BelvoTest::RecordingNavoManager& manager, int device, int firstClass);

// Empty when the device holds the one reference it takes at birth with the expected
// registrations, a second reference and its release change nothing, and the last release takes
// everything back; else what went otherwise.
QString subscriptionFault(O::Logic::Entities::EngineryShell& device, BelvoTest::RecordingNavoManager& manager,
                          int firstClass, const Registrations& expected);

// Empty when a refused command sent nothing and logged as many warnings as expected, each
// naming the device; else what went otherwise.
QString refusalFault(const BelvoTest::RecordingNavoManager& manager, const QStringList& warnings,
                     const QString& deviceName, int expectedWarnings);

O::Synchronizer::Value intValue(int value);
O::Synchronizer::Value boolValue(bool value);
O::Synchronizer::Value textValue(const QString& value);
O::Synchronizer::Value structValue(const QVector<int>& members);
// Bool, int, or a list of ints for a structure.
QVariant plain(const O::Synchronizer::Value& value);

// A legacy state variable of a device, delivered as the session delivers it.
void deliverVariable(BelvoTest::RecordingNavoManager& manager, int device, int index,
                     const O::Synchronizer::Value& value, bool valid = true);
// A state item of one function (takes the holder over); preliminary sets that action flag.
void deliverState(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                  O::Rozodu::SynDataBase* data, bool preliminary = false);
// The same with the item's action flags given, ActionMode values or'ed (0 for none).
void deliverFlagged(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                    O::Rozodu::SynDataBase* data, int modes);
// An item of any action under the key (a null key stays null), as the gateway or the session
// delivers it (takes the holder over); its key.
QUuid deliverItem(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                  O::Rozodu::Action::Enum action, O::Rozodu::SynDataBase* data, const QUuid& key = QUuid::createUuid(),
                  int modes = 0);

// The one command a light sent: an item (its JSON form) or a legacy variable.
struct Sent
{
    int items = 0;
    int variables = 0;
    QJsonObject item;
    int variableId = -1;
    QVariant variableValue;
};
Sent sent(const BelvoTest::RecordingNavoManager& manager);

} // namespace LightTest
