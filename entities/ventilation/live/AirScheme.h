#pragma once

#include "model/ZirEnums.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/EnumData.h"

#include <QMetaEnum>
#include <QString>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;

// The rules every live device of the air path shares: how the family's class ids are composed and
// named, and how a command written to one of its channels leaves. The devices take their class
// ids from their rows in VentilationLayouts.h, which their twins read as well.
//
// A function's class id is 1 090 000 + device number x 100 + function number. The device number
// follows from the equipment type alone; a type the family has no class id for (the air pipes,
// any type of another family) gives Unknown for every function.
//
// A command goes through the gates every family shares (shape, conversion, the device's
// absolute right: only an editor commands) and leaves as exactly one set item addressed with
// the device's path. Nothing is ever sent for a value that does not convert: no default 0,
// false or first enumerator goes out in its place.
namespace AirScheme {

using ClassId = Rozodu::ClassId::Enum;
using EngineryType = Zir::EngineryType::Enum;

// The class id of the device kind (function number 00); Unknown for a type without one.
ClassId deviceClass(EngineryType type);
// The class id of one function of the device kind; Unknown for a type without one.
ClassId functionClass(EngineryType type, int function);
// The enumerator name of a class id ("InflowAirFilter_Dirty"), the key of its alert message.
QString className(ClassId cls);

// The setters of the function units. Each is a no-op for a class id of Unknown.
// A flag: a bool, a number (non-zero is true) or "true"/"false"/"1"/"0".
void sendFlag(EngineryShell& device, ClassId cls, const QVariant& input);
// The reset of a reported failure: false (or anything that reads as false) sends false; true
// is dropped without a word, the client never raises a failure.
void sendReset(EngineryShell& device, ClassId cls, const QVariant& input);
// An unsigned 16-bit value (temperatures in hundredths of a kelvin, positions in hundredths of
// a percent): a number, a fraction rounded, held to 0..65535 and never cut to its low bits. No
// range of the device is checked: what fits the wire goes out as written.
void sendWord(EngineryShell& device, ClassId cls, const QVariant& input);

// The gates of an enumerator input; true with the enumerator's value when it may go out.
bool acceptedEnumerator(const EngineryShell& device, const QVariant& input, const QMetaEnum& enumeration,
                        int& value);
// One set item of the holder (taken over) to the class id, with the device's path.
void sendHolder(EngineryShell& device, ClassId cls, Rozodu::SynDataBase* holder);
// An enumerator, given by its number (what QML writes) or its key name; it leaves by key name,
// so an item never carries an empty "value". A number that names no enumerator is refused with
// a warning.
template<typename E>
void sendEnum(EngineryShell& device, ClassId cls, const QVariant& input)
{
    // Looked up once: finding an enumeration by name walks every enumeration of its class.
    static const QMetaEnum enumeration = QMetaEnum::fromType<E>();
    // A value of the enumeration's own type reads as its number.
    const QVariant v = input.userType() == qMetaTypeId<E>() ? QVariant(int(input.template value<E>())) : input;
    int value = 0;
    if (cls == Rozodu::ClassId::Unknown || !acceptedEnumerator(device, v, enumeration, value))
        return;
    sendHolder(device, cls, new Rozodu::EnumData<E>(E(value), QString()));
}

} // namespace AirScheme

} // namespace Vesk::Orvel::Logic::Entities
