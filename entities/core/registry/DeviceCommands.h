#pragma once

#include "app/channels/IStoredChannel.h"
#include "model/auth/AccessRights.h"
#include "packets/classid/ClassId.h"
#include "sync/variables/Value.h"

#include <QDateTime>
#include <QJsonValue>
#include <QMetaEnum>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <QtGlobal>

#include <functional>
#include <initializer_list>

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;
class IEntity;

// What every live device family does the same way with its commands, its legacy values and its
// subscription; each family adds its own setters over these.
//
// A command input goes through three gates before anything leaves: its shape (a wrong shape is
// ignored without a word, as QML writes of unrelated values are), its conversion (a value of the
// right shape that does not convert is refused with a warning rather than sent as 0), and the
// entity's access right (only an editor commands a device). Numbers are held to their channel's
// range, never cut to their low bits.
namespace DeviceCommands {

using ClassId = Rozodu::ClassId::Enum;

// How one part of an input fared: of another shape (ignored silently), of the right shape but
// not convertible (refused with a warning), or converted.
enum class Parsed {
    Ok,
    WrongShape,
    Refused,
};

// A bool, a number (non-zero is true) or the texts "true", "false", "1", "0".
Parsed flagOf(const QVariant& v, bool& out);
// A whole number held to 0..high.
Parsed numberOf(const QVariant& v, quint32 high, quint32& out);
// A finite number, or a text that reads as one.
Parsed realOf(const QVariant& v, double& out);
// A value of the enumeration: a whole number that is one of its values, or one of its key names.
Parsed enumeratorOf(const QVariant& v, const QMetaEnum& enumeration, int& out);
// A text, or a bool or finite number in its text form (2 is "2"); a JSON value only when it holds
// a text.
Parsed textOf(const QVariant& v, QString& out);
// The JSON form of a value: a JSON value itself (null included), null, a bool, a number, a text,
// or a list or map of such values. A non-finite number anywhere in it has no JSON form.
Parsed jsonOf(const QVariant& v, QJsonValue& out);

// The one gate of a command: the shape of every part, their conversion, then the right the
// entity holds to command (only an editor commands). Refusals other than the shape are logged.
bool accepted(const IEntity& entity, Auth::AccessRights::Enum rights, std::initializer_list<Parsed> parts,
              const QVariant& input);

// Whether commands leave as items (either protocol selector holds) or as legacy variables.
bool itemMode();

// The device functions of an entity in the order it registers them: each with its class id and
// reader, and its legacy state index (0 for none) with the way a legacy value is stored.
class FunctionTable
{
public:
    using Store = std::function<void(const Synchronizer::Value& value, bool valid, const QDateTime& timestamp)>;

    // subscribed false: known, but neither registered nor listened to.
    void add(int legacyIndex, ClassId cls, Rozodu::JIItemReader* reader, Store store, bool subscribed);

    // On the first reference: the legacy variables (outside item mode), then the readers.
    void subscribe(EquipmentShell& device) const;
    // On the last release: the readers, then the legacy variables (outside item mode).
    void unsubscribe(EquipmentShell& device) const;
    // A legacy value of a known index is stored, or its type fault logged at faultLevel, and
    // announced either way; an unknown index is ignored without a signal.
    void take(EquipmentShell& device, unsigned int index, const Synchronizer::Value& value, bool valid,
              const QDateTime& timestamp, QtMsgType faultLevel) const;

private:
    struct Function
    {
        int legacyIndex;
        ClassId cls;
        Rozodu::JIItemReader* reader;
        Store store;
        bool subscribed;
    };
    QVector<Function> m_functions;
};

// How a legacy value reads for each channel type: levels and indices keep their low byte.
bool readBool(const Synchronizer::Value& value);
int readInt(const Synchronizer::Value& value);
unsigned char readByte(const Synchronizer::Value& value);
unsigned short readWord(const Synchronizer::Value& value);

// A value from a legacy variable: never inconsistent, no command key, any change window closed.
template<typename T>
void storeLegacy(IStoredChannel& channel, const T& value, bool valid, const QDateTime& timestamp)
{
    channel.setData<T>(QUuid(), timestamp, value, false, false, !valid);
}

void reportWrongType(QtMsgType level, int typeCode);
// stateChanged with an empty detail.
void announce(EquipmentShell& device);

// Every report of the channel, preliminary, final, reverted or reset, is a state change of the
// device and sets its validity entry: the function's class id, or the legacy state index of the
// devices that key their entries so (an entry the device lacks changes nothing). Connected
// directly, with the channel as context.
void watch(EquipmentShell& device, IStoredChannel& channel, int entry);

} // namespace DeviceCommands

} // namespace Vesk::Orvel::Logic::Entities
