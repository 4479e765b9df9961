#pragma once

#include "app/channels/IStoredChannel.h"
#include "entities/lighting/LightLayouts.h"
#include "model/auth/AccessRights.h"
#include "packets/classid/ClassId.h"
#include "sync/variables/Value.h"

#include <QDateTime>
#include <QPair>
#include <QUuid>
#include <QMetaEnum>
#include <QVariant>
#include <QVector>

#include <QtGlobal>

#include <functional>
#include <initializer_list>

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;
class EquipmentShell;
class IEntity;

// What every live light does the same way with its commands, its legacy values and its
// subscription. The light classes take their class ids and indices from their layout rows.
//
// A command input goes through three gates before anything leaves: its shape (a wrong shape is
// ignored without a word, as QML writes of unrelated values are), its conversion (a value of the
// right shape that does not convert is refused with a warning rather than sent as 0), and the
// light's access right (only an editor commands a device). Numbers are held to their channel's
// range, never cut to their low bits.
namespace LightCommands {

using ClassId = Rozodu::ClassId::Enum;

// The switch and the level of a light as its layout row names them.
using OnOff = LightLayout::OnOff;
using Level = LightLayout::Level;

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

// The one gate of a command: the shape of every part, their conversion, then the right the
// entity holds to command (only an editor commands). Refusals other than the shape are logged.
bool accepted(const IEntity& entity, Auth::AccessRights::Enum rights, std::initializer_list<Parsed> parts,
              const QVariant& input);

// Whether commands leave as items (either protocol selector holds) or as legacy variables.
bool itemMode();

// Setters, each taking the input a channel's setValue received.
// A list (wanted state, single action).
void commandOnOff(EngineryShell& light, const QVariant& input, const OnOff& spec);
// A list (level, single action); a level below lowerLimit is sent as 0.
void commandLevel(EngineryShell& light, const QVariant& input, const Level& spec, quint32 lowerLimit);
// A plain number of 0..high (a scenario index, a colour temperature), for the light alone.
void commandNumber(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex, quint32 high);
// A QRGBBase, sent as percentages in legacy mode.
void commandColor(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex);
// A QRGBWhite, sent as percentages and an unscaled white in legacy mode.
void commandColorAndWhite(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex);
// A plain flag for the device alone (a sensor switch, the start or stop of a test): an item of
// cls carrying it; legacy: with byIndex, legacyIndex for true and legacyIndex + 1 for false, both
// carrying true, else legacyIndex carrying the flag.
void commandFlag(EngineryShell& device, const QVariant& input, ClassId cls, int legacyIndex, bool byIndex);

// The device functions of a light in the order it registers them: each with its class id and
// reader, and its legacy state index (0 for none) with the way a legacy value is stored.
class FunctionTable
{
public:
    using Store = std::function<void(const Synchronizer::Value& value, bool valid, const QDateTime& timestamp)>;

    // subscribed false: known, but neither registered nor listened to.
    void add(int legacyIndex, ClassId cls, Rozodu::JIItemReader* reader, Store store, bool subscribed);

    // On the first reference: the legacy variables (outside item mode), then the readers.
    void subscribe(EquipmentShell& light) const;
    // On the last release: the readers, then the legacy variables (outside item mode).
    void unsubscribe(EquipmentShell& light) const;
    // A legacy value of a known index is stored, or its type fault logged at faultLevel, and
    // announced either way; an unknown index is ignored without a signal.
    void take(EquipmentShell& light, unsigned int index, const Synchronizer::Value& value, bool valid,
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
void announce(EquipmentShell& light);

} // namespace LightCommands

} // namespace Vesk::Orvel::Logic::Entities

