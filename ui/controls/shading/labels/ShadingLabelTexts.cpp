/*
 * Pure string building for the shading label: position and angle each turn an optional raw value
 * into a part, and state joins the parts that exist.
 */
#include "ui/controls/shading/labels/ShadingLabelTexts.h"

#include "app/values/Conversions.h"
#include "packets/enums/MotionShadingState.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::ShadingLabelTexts {

namespace {

const QString kInvalid = QStringLiteral("invalid");

} // namespace

QString position(std::optional<int> motion, std::optional<int> level)
{
    // Checked before the direction, so a moving shade without a valid level also reads "invalid".
    if (!motion || !level)
        return kInvalid;
    switch (*motion) {
    case Rozodu::MotionShadingState::Opening:
        return Labels::lang("barShadingOpening");
    case Rozodu::MotionShadingState::Closing:
        return Labels::lang("barShadingClosing");
    default:
        // Only %1 is a place marker here; the last percent sign is printed as it is.
        return QStringLiteral("%1%").arg(rawToU8(*level));
    }
}

QString angle(std::optional<int> raw)
{
    return raw ? QStringLiteral("%1\u00B0").arg(rawToS8(*raw)) : kInvalid;
}

QString state(const std::optional<QString>& position, const std::optional<QString>& angle)
{
    // Both parts go in with one arg call, which fills the markers in a single pass, so the percent
    // sign inside the position cannot be taken for a marker: "40%" and "-30°" give "40%:-30°".
    if (position && angle)
        return QStringLiteral("%1:%2").arg(*position, *angle);
    if (position)
        return *position;
    if (angle)
        return *angle;
    return QStringLiteral("---");
}

QString knxMotorAddress(const QString& control, const QString& state, const QString& stop)
{
    return Labels::richText(QStringLiteral("%1\n%2\n%3").arg(control, state, stop));
}

} // namespace Vesk::Orvel::Engine::Controls::ShadingLabelTexts
