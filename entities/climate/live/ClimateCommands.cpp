/*
 * Turns input from QML into climate commands and sends them through the given sender. Each command
 * first converts the input, then passes the outcome to the shared acceptance check, and only after
 * that chooses between an item and a legacy variable. The four enumerated settings share one
 * template and differ only in their enumeration. A last helper goes the opposite way, from a
 * received bit index to its flag.
 */
#include "entities/climate/live/ClimateCommands.h"

#include "app/json/JsonReaders.h"
#include "entities/climate/ThermoControlValues.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"

#include <QMetaEnum>

#include <cmath>
#include <limits>

namespace Vesk::Orvel::Logic::Entities::ClimateCommands {

namespace {

using DeviceCommands::Parsed;

template<typename T>
void sendAtom(EquipmentShell& sender, Rozodu::ClassId::Enum cls, const T& value)
{
    sender.sendBundle({Rozodu::prepareAtom(value, sender.makeAddress(cls, true))});
}

// The flag an input names: an enumerator of E in item mode; in legacy mode any whole number,
// since whatever is not a single known bit goes out as "none".
template<typename E>
Parsed enumeratorInput(const QVariant& input, bool items, int& out)
{
    QVariant v = input;
    if (v.userType() == qMetaTypeId<E>())
        v = QVariant(int(v.template value<E>()));
    // Looked up once: finding the enumeration by name walks every enumeration of its class.
    static const QMetaEnum enumeration = QMetaEnum::fromType<E>();
    const Parsed parsed = DeviceCommands::enumeratorOf(v, enumeration, out);
    if (parsed != Parsed::Refused || items)
        return parsed;
    double number = 0.0;
    // The range is checked before the cast, since converting a double outside int is undefined.
    // NaN fails the comparison with its own floor, and an infinity fails the range, so both are
    // refused.
    if (DeviceCommands::realOf(v, number) != Parsed::Ok || number != std::floor(number)
        || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Parsed::Refused;
    out = int(number);
    return Parsed::Ok;
}

// Items carry the flag itself, legacy variables its position. In legacy mode 4, if it is an
// enumerator, goes out as 2, while a combination such as 6 goes out as -1.
template<typename E>
void commandFlag(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                 const ClimateLayout::Dimension& row)
{
    const bool items = DeviceCommands::itemMode();
    int flag = 0;
    // The conversion runs while the argument list is built, so flag is already filled when the
    // check decides; it must not be used if the check fails.
    if (!DeviceCommands::accepted(sender, rights, {enumeratorInput<E>(input, items, flag)}, input))
        return;
    if (items) {
        auto* holder = new Rozodu::EnumData<E>(E(flag), QString());
        sender.sendBundle({Rozodu::Detail::newItem(Rozodu::Action::set, sender.makeAddress(row.cls, true), holder)});
    } else {
        sender.sendInt(row.command, ThermoControlValues::getPower(E(flag)));
    }
}

} // namespace

void commandSwitch(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::OnOff& row)
{
    bool on = false;
    if (!DeviceCommands::accepted(sender, rights, {DeviceCommands::flagOf(input, on)}, input))
        return;
    if (DeviceCommands::itemMode())
        sendAtom(sender, row.cls, on);
    else
        sender.sendBool(row.legacyIndex(on), true);
}

void commandTarget(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row)
{
    double raw = 0.0;
    if (!DeviceCommands::accepted(sender, rights, {DeviceCommands::realOf(input, raw)}, input))
        return;
    // Rounding and clamping come before the narrowing cast: 29315.6 becomes 29316, -5 becomes 0
    // and 70000 becomes 65535 instead of wrapping to 4464.
    const auto target = static_cast<unsigned short>(qBound(0.0, std::round(raw), 65535.0));
    if (DeviceCommands::itemMode())
        sendAtom(sender, row.cls, target);
    else
        sender.sendInt(row.command, int(target));
}

void commandPreset(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row)
{
    commandFlag<Zir::Preset::Enum>(sender, rights, input, row);
}

void commandMode(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                 const ClimateLayout::Dimension& row)
{
    commandFlag<Zir::Mode::Enum>(sender, rights, input, row);
}

void commandFanSpeed(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                     const ClimateLayout::Dimension& row)
{
    commandFlag<Zir::FanSpeedMode::Enum>(sender, rights, input, row);
}

void commandLouver(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row)
{
    commandFlag<Zir::LouverMode::Enum>(sender, rights, input, row);
}

template<typename E>
E flagOfIndex(int index)
{
    return E(flagByPower(unsigned(index)));
}

// The template body is in this source file, so other files can link only to the instantiations
// listed here. A further enumeration needs its own line.
template Zir::Preset::Enum flagOfIndex<Zir::Preset::Enum>(int);
template Zir::Mode::Enum flagOfIndex<Zir::Mode::Enum>(int);
template Zir::FanSpeedMode::Enum flagOfIndex<Zir::FanSpeedMode::Enum>(int);
template Zir::LouverMode::Enum flagOfIndex<Zir::LouverMode::Enum>(int);

} // namespace Vesk::Orvel::Logic::Entities::ClimateCommands
