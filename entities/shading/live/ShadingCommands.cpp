/*
 * Turns a value written to a shading channel into one set item, and answers yes-or-no questions
 * about stored readings. Motion and rotation share a template, level and angle a bounding helper.
 * Both ask DeviceCommands::accepted() before anything is built, so a refused input sends nothing.
 */
#include "entities/shading/live/ShadingCommands.h"

#include "app/values/Conversions.h"

#include "entities/core/base/IEntity.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"

#include <QMetaEnum>

#include <cmath>

namespace Vesk::Orvel::Logic::Entities::ShadingCommands {

namespace {

using DeviceCommands::Parsed;

// E has to be known to Qt's meta-type and meta-object systems, or qMetaTypeId and
// QMetaEnum::fromType do not compile.
template<typename E>
void commandEnumerator(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                       Rozodu::ClassId::Enum cls)
{
    QVariant v = input;
    // A value of type E is reduced to its number for the lookup; a number or a key name goes on
    // unchanged.
    if (v.userType() == qMetaTypeId<E>())
        v = QVariant(int(v.template value<E>()));
    // Looked up once: finding the enumeration by name walks every enumeration of its class.
    static const QMetaEnum enumeration = QMetaEnum::fromType<E>();
    // Filled by enumeratorOf() while the arguments of accepted() are evaluated, and used only once
    // the input has passed.
    int command = 0;
    if (!DeviceCommands::accepted(sender, rights, {DeviceCommands::enumeratorOf(v, enumeration, command)}, input))
        return;
    auto* holder = new Rozodu::EnumData<E>(E(command), QString());
    sender.sendBundle({Rozodu::Detail::newItem(Rozodu::Action::set, sender.makeAddress(cls, true), holder)});
}

// The input as a whole number within low..high; false when it was refused or ignored.
bool boundedNumber(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input, int low, int high,
                   int& out)
{
    double raw = 0.0;
    if (!DeviceCommands::accepted(sender, rights, {DeviceCommands::realOf(input, raw)}, input))
        return false;
    // Rounds and bounds as double, so that only a number already in range is converted to int. For
    // a level, 49.5 becomes 50, 12000.4 becomes 10000 and -3 becomes 0.
    out = int(qBound(double(low), std::round(raw), double(high)));
    return true;
}

} // namespace

void commandMotion(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input, Rozodu::ClassId::Enum cls)
{
    commandEnumerator<Rozodu::MotionShadingCommand::Enum>(sender, rights, input, cls);
}

void commandRotation(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                     Rozodu::ClassId::Enum cls)
{
    commandEnumerator<Rozodu::RotationShadingCommand::Enum>(sender, rights, input, cls);
}

void commandLevel(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input, Rozodu::ClassId::Enum cls)
{
    int level = 0;
    // The cast loses nothing, since the level already lies within 0..10000.
    if (boundedNumber(sender, rights, input, kLevelMin, kLevelMax, level))
        sender.sendBundle({Rozodu::prepareAtom(static_cast<unsigned short>(level), sender.makeAddress(cls, true))});
}

void commandAngle(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input, Rozodu::ClassId::Enum cls)
{
    int angle = 0;
    if (boundedNumber(sender, rights, input, kAngleMin, kAngleMax, angle))
        sender.sendBundle({Rozodu::prepareAtom(static_cast<short>(angle), sender.makeAddress(cls, true))});
}

bool levelInPercentIs(const Rozodu::OVLFUnit<unsigned short, 1>& level, int percent)
{
    // Validity is tested first, so an empty channel matches no percentage, not even 0. A stored
    // 4250 is 42.5 percent and reads as 43.
    return level.stored().isValid() && int(rawToU8(QVariant::fromValue(level.stored().value()))) == percent;
}

bool angleInDegreesIs(const Rozodu::OVLFUnit<short, 1>& angle, int degrees)
{
    // The signed 8-bit result has room for both end positions, -90 and 90.
    return angle.stored().isValid() && int(rawToS8(QVariant::fromValue(angle.stored().value()))) == degrees;
}

} // namespace Vesk::Orvel::Logic::Entities::ShadingCommands
