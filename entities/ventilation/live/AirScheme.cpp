#include "entities/ventilation/live/AirScheme.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/shells/EngineryShell.h"
#include "packets/items/ItemBuilders.h"

#include <QHash>

#include <cmath>

namespace Vesk::Orvel::Logic::Entities::AirScheme {

namespace {

using DeviceCommands::Parsed;

constexpr int kAirFamilyBase = 1090000;

// The device number of each equipment type of the family; 0 for a type without class ids.
int airDeviceNumber(EngineryType type)
{
    using E = Zir::EngineryType;
    switch (type) {
    case E::VentilationUnit: return 1;
    case E::ElectricAirHeater: return 2;
    case E::WaterAirHeater: return 3;
    case E::WaterAirCooler: return 4;
    case E::InflowDuctFan: return 5;
    case E::OutflowDuctFan: return 6;
    case E::InflowAirValve: return 7;
    case E::OutflowAirValve: return 8;
    case E::InflowAirFilter: return 9;
    case E::OutflowAirFilter: return 10;
    case E::HeaterWaterValve: return 11;
    case E::CoolerWaterValve: return 12;
    case E::HeaterWaterPump: return 13;
    case E::CoolerWaterPump: return 14;
    case E::DuctTemperatureSensor: return 15;
    case E::ImmersionTemperatureSensor: return 16;
    case E::PlateRecuperator: return 17;
    case E::RotorRecuperator: return 18;
    case E::CoolantRecuperator: return 19;
    case E::BypassRecuperator: return 20;
    case E::DuctHumidifier: return 21;
    case E::DuctHumiditySensor: return 22;
    case E::AirDifferentialPressureSensor: return 23;
    case E::CapillaryThermostat: return 24;
    default: return 0;
    }
}

// Device numbers run below 100, each with functions 00..99.
constexpr int kAirFamilyEnd = kAirFamilyBase + 100 * 100;

const QMetaEnum& airClassEnumeration()
{
    static const QMetaEnum enumeration = QMetaEnum::fromType<ClassId>();
    return enumeration;
}

// The family's class ids the wire table knows, each with its enumerator name, read from the
// table once: a lookup by value walks every enumerator of the table, and a build asks for each
// function of each device.
const QHash<int, QString>& airClassNames()
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> found;
        const QMetaEnum& enumeration = airClassEnumeration();
        for (int i = 0; i < enumeration.keyCount(); ++i) {
            const int value = enumeration.value(i);
            // The first name of a value, as a lookup by value gives it.
            if (value >= kAirFamilyBase && value < kAirFamilyEnd && !found.contains(value))
                found.insert(value, QString::fromLatin1(enumeration.key(i)));
        }
        return found;
    }();
    return names;
}

// The number as a class id when the wire table knows it; a function a device kind does not have
// has no enumerator and gives Unknown.
ClassId knownAirClass(int number)
{
    return airClassNames().contains(number) ? ClassId(number) : Rozodu::ClassId::Unknown;
}

template<typename T>
void sendAirAtom(EngineryShell& device, ClassId cls, const T& value)
{
    device.sendBundle({Rozodu::prepareAtom(value, device.makeAddress(cls, true))});
}

} // namespace

ClassId deviceClass(EngineryType type)
{
    const int number = airDeviceNumber(type);
    return number == 0 ? Rozodu::ClassId::Unknown : knownAirClass(kAirFamilyBase + number * 100);
}

ClassId functionClass(EngineryType type, int function)
{
    const int number = airDeviceNumber(type);
    if (number == 0 || function <= 0 || function > 99)
        return Rozodu::ClassId::Unknown;
    return knownAirClass(kAirFamilyBase + number * 100 + function);
}

QString className(ClassId cls)
{
    const int number = int(cls);
    if (number >= kAirFamilyBase && number < kAirFamilyEnd)
        return airClassNames().value(number);
    return QString::fromLatin1(airClassEnumeration().valueToKey(number));
}

void sendFlag(EngineryShell& device, ClassId cls, const QVariant& input)
{
    bool value = false;
    if (cls == Rozodu::ClassId::Unknown
        || !DeviceCommands::accepted(device, device.absAccessRights(), {DeviceCommands::flagOf(input, value)}, input))
        return;
    sendAirAtom(device, cls, value);
}

void sendReset(EngineryShell& device, ClassId cls, const QVariant& input)
{
    bool value = false;
    const Parsed parsed = DeviceCommands::flagOf(input, value);
    // A raise is dropped before the gates: it is no command the client has.
    if (parsed == Parsed::Ok && value)
        return;
    if (cls == Rozodu::ClassId::Unknown || !DeviceCommands::accepted(device, device.absAccessRights(), {parsed}, input))
        return;
    sendAirAtom(device, cls, false);
}

void sendWord(EngineryShell& device, ClassId cls, const QVariant& input)
{
    double raw = 0.0;
    if (cls == Rozodu::ClassId::Unknown
        || !DeviceCommands::accepted(device, device.absAccessRights(), {DeviceCommands::realOf(input, raw)}, input))
        return;
    const auto value = static_cast<unsigned short>(qBound(0.0, std::round(raw), 65535.0));
    sendAirAtom(device, cls, value);
}

bool acceptedEnumerator(const EngineryShell& device, const QVariant& input, const QMetaEnum& enumeration,
                        int& value)
{
    return DeviceCommands::accepted(device, device.absAccessRights(),
                                    {DeviceCommands::enumeratorOf(input, enumeration, value)}, input);
}

void sendHolder(EngineryShell& device, ClassId cls, Rozodu::SynDataBase* holder)
{
    device.sendBundle({Rozodu::Detail::newItem(Rozodu::Action::set, device.makeAddress(cls, true), holder)});
}

} // namespace Vesk::Orvel::Logic::Entities::AirScheme
