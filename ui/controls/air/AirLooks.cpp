/*
 * Turns the values a control reads at repaint time, the skin's colours and the clock t into the
 * fill, contour and opacity to write. The functions keep no state of their own; callers bring the
 * clock and the random draws. Where a look takes validity, it is tested first, so a device without
 * valid data shows nothing of its last reading.
 */
#include "ui/controls/air/AirLooks.h"

#include "app/values/Conversions.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/scene/surfaces/ColourWave.h"

#include <algorithm>

namespace Vesk::Orvel::Engine::Controls::AirLooks {

float blinkOpacity(qint64 t)
{
    // The safety sensors' pulse, half a period on.
    return float(alarmPulse(t + 500));
}

QColor flowColour(const Keys& keys, int direction)
{
    return direction == 0 ? keys.inFlow : keys.outFlow;
}

Look invalidLook(const Keys& keys, qint64 t)
{
    return {keys.invisible, keys.invalid, true, blinkOpacity(t)};
}

Look alarmLook(const Keys& keys, qint64 t)
{
    return {keys.inError, keys.inError, true, blinkOpacity(t)};
}

Look memberLook(const Keys& keys, bool valid, bool alarmed, const Look& still, qint64 t)
{
    if (!valid)
        return invalidLook(keys, t);
    if (alarmed)
        return alarmLook(keys, t);
    Look look = still;
    // A symbol left half faded by a blink comes back to full here.
    look.opacity = 1.0f;
    return look;
}

Look switchedLook(const Keys& keys, const QColor& on, bool isOn)
{
    return {isOn ? on : keys.inDisabled, on, true, 1.0f};
}

float movingValveAlpha(qint64 t)
{
    const double p = double(inPeriod(t, 2000)) / 2000.0;
    // The lesser of p and 1 - p folds the period in two: p = 0.25 and p = 0.75 both give 0.5, p =
    // 0.5 gives 1, and near the ends the floor holds 0.1.
    return float(std::max(0.1, 2.0 * std::min(p, 1.0 - p)));
}

Look airValveLook(const Keys& keys, int direction, bool valid, bool moving, bool positionValid, uint position,
                  qint64 t)
{
    if (!valid)
        return invalidLook(keys, t);
    const QColor flow = flowColour(keys, direction);
    if (moving) {
        QColor fill = flow;
        fill.setAlphaF(double(movingValveAlpha(t)));
        return {fill, QColor(), false, 1.0f};
    }
    // A known position of 10000 fills the valve, 9999 does not; an unknown one counts as not open.
    return {positionValid && position > 9999 ? flow : keys.inDisabled, flow, true, 1.0f};
}

Look waterValveLook(const Keys& keys, bool valid, uint position, qint64 t)
{
    if (!valid)
        return invalidLook(keys, t);
    return {rawToU8(QVariant(position)) < 100 ? keys.inDisabled : keys.inFlow, keys.inFlow, true, 1.0f};
}

float shakeAngle(qint64 t)
{
    return float(inPeriod(t, 1000)) * 360.0f / 1000.0f;
}

float shakeOffset(float size, double r)
{
    // r = 0 gives -size / 40, 0.5 gives 0 and 0.75 gives size / 80.
    return float((r - 0.5) * 2.0) * size / 40.0f;
}

QVector3D shakeOffset(const QVector3D& size, double rx, double ry, double rz)
{
    return {shakeOffset(size.x(), rx), shakeOffset(size.y(), ry), shakeOffset(size.z(), rz)};
}

} // namespace Vesk::Orvel::Engine::Controls::AirLooks
