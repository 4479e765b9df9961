/*
 * Turns the input of a channel's setter into one outgoing command. The input is brought to plain
 * values, passes the shared gate with the device's absolute rights, and leaves as an item under a
 * class id in item mode, otherwise as a legacy value under an index. Input that fails a step ends
 * the command unsent.
 */
#include "entities/lighting/live/LightCommands.h"

#include "app/values/QRGBBase.h"
#include "entities/core/shells/EngineryShell.h"
#include "packets/items/ItemBuilders.h"

#include <QColor>
#include <limits>

namespace Vesk::Orvel::Logic::Entities::LightCommands {

namespace {

// The two elements of a list-form input, or false for any other shape.
bool pairOf(const QVariant& input, QVariant& value, QVariant& single)
{
    // A string list counts too: toList() turns it into variants holding strings, which the readers
    // then get.
    if (input.userType() != QMetaType::QVariantList && input.userType() != QMetaType::QStringList)
        return false;
    const QVariantList list = input.toList();
    if (list.size() != 2)
        return false;
    value = list.at(0);
    single = list.at(1);
    return true;
}

// The gate of the lights, which command on their absolute right.
bool accepted(const EngineryShell& light, std::initializer_list<Parsed> parts, const QVariant& input)
{
    return DeviceCommands::accepted(light, light.absAccessRights(), parts, input);
}

// T reaches prepareAtom unchanged, so callers cast to the width the item must carry.
template<typename T>
void sendItem(EngineryShell& light, ClassId cls, const T& value)
{
    light.sendBundle({Rozodu::prepareAtom(value, light.makeAddress(cls, true))});
}

QRGBBase clamped(const QRGBBase& colour)
{
    // -5 becomes 0 and 12000 becomes 10000; the colour is corrected, not refused.
    const auto hold = [](int channel) { return qBound(0, channel, 10000); };
    return QRGBBase(hold(colour.r()), hold(colour.g()), hold(colour.b()));
}

} // namespace

void commandOnOff(EngineryShell& light, const QVariant& input, const OnOff& spec)
{
    QVariant first;
    QVariant second;
    if (!pairOf(input, first, second))
        return;
    bool on = false;
    bool single = false;
    if (!accepted(light, {flagOf(first, on), flagOf(second, single)}, input))
        return;
    // A group command that carries no state gets a level byte instead: 100 for on, 0 for off.
    if (itemMode()) {
        if (single)
            sendItem(light, spec.single, on);
        else if (spec.groupCarriesState)
            sendItem(light, spec.group, on);
        else
            sendItem(light, spec.group, static_cast<unsigned char>(on ? 100 : 0));
        return;
    }
    // The value is always true here; the index chosen from on and single tells what is wanted.
    light.sendBool(spec.legacyIndex(on, single), true);
}

void commandLevel(EngineryShell& light, const QVariant& input, const Level& spec, quint32 lowerLimit)
{
    QVariant first;
    QVariant second;
    if (!pairOf(input, first, second))
        return;
    quint32 level = 0;
    bool single = false;
    if (!accepted(light, {numberOf(first, 255, level), flagOf(second, single)}, input))
        return;
    // With a limit of 10, 9 becomes 0 and 10 stays; a limit of 0 changes nothing.
    if (level < lowerLimit)
        level = 0;
    if (itemMode())
        sendItem(light, single ? spec.single : spec.group, static_cast<unsigned char>(level));
    else
        light.sendInt(single ? spec.legacySingle : spec.legacyGroup, int(level));
}

void commandNumber(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex, quint32 high)
{
    quint32 value = 0;
    if (!accepted(light, {numberOf(input, high, value)}, input))
        return;
    // The width follows high, not the value: 5 goes out as one byte when high is 255 and as two
    // when it is 256. Above 65535 the cast would drop upper bits.
    if (!itemMode())
        light.sendInt(legacyIndex, int(value));
    else if (high <= std::numeric_limits<unsigned char>::max())
        sendItem(light, cls, static_cast<unsigned char>(value));
    else
        sendItem(light, cls, static_cast<unsigned short>(value));
}

void commandColor(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex)
{
    // Only this exact type passes; a QColor or a QRGBWhite is ignored, not converted.
    if (input.userType() != qMetaTypeId<QRGBBase>())
        return;
    if (!accepted(light, {}, input))
        return;
    const QRGBBase colour = clamped(input.value<QRGBBase>());
    if (itemMode())
        sendItem(light, cls, colour);
    else
        light.sendColor(legacyIndex, colour.toQColor(true));
}

void commandColorAndWhite(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex)
{
    if (input.userType() != qMetaTypeId<QRGBWhite>())
        return;
    if (!accepted(light, {}, input))
        return;
    const QRGBWhite given = input.value<QRGBWhite>();
    const QRGBBase rgb = clamped(given);
    // clamped() returns no white, so white is bounded here to the same range.
    const QRGBWhite colour(rgb.r(), rgb.g(), rgb.b(), qBound(0, given.w(), 10000));
    if (itemMode())
        sendItem(light, cls, colour);
    else
        light.sendColor(legacyIndex, colour.toQColor(true), colour.toWhite());
}

void commandFlag(EngineryShell& device, const QVariant& input, ClassId cls, int legacyIndex, bool byIndex)
{
    bool flag = false;
    if (!accepted(device, {flagOf(input, flag)}, input))
        return;
    // By index, with legacyIndex 40, true goes to 40 and false to 41.
    if (itemMode())
        sendItem(device, cls, flag);
    else if (byIndex)
        device.sendBool(legacyIndex + (flag ? 0 : 1), true);
    else
        device.sendBool(legacyIndex, flag);
}

} // namespace Vesk::Orvel::Logic::Entities::LightCommands
