/*
 * Computes security pictures as plain values from colours, flags and a time, touching no surface.
 * The two sensor functions return a SafetyPaint whose unset parts mean no change, and take their
 * opacity from alarmPulse while a sensor is invalid or triggered. The door and turnstile functions
 * return fills by kind.
 */
#include "ui/controls/security/SecurityLooks.h"

#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr qint64 kPulsePeriod = 1000;

} // namespace

qreal alarmPulse(qint64 t)
{
    // The second modulo keeps negative times in range: -300 gives -300, then 700.
    const qint64 inPeriod = ((t % kPulsePeriod) + kPulsePeriod) % kPulsePeriod;
    const qreal p = qreal(inPeriod) / qreal(kPulsePeriod);
    // Rises over the first quarter and falls over the rest: 125 ms gives 0.5, 250 ms gives 1, 625
    // ms gives 0.5.
    const qreal b = p < 0.25 ? 4.0 * p : (1.0 - p) * 4.0 / 3.0;
    // Cuts the faint ends to fully dark, below 25 ms and above 925 ms of the period.
    return b < 0.1 ? 0.0 : b;
}

SafetyPaint alarmSensorPaint(const AlarmSensorLook& look, bool valid, bool triggered, qint64 t, qint64 phase)
{
    SafetyPaint paint;
    // Tested first, so a sensor without valid data never shows as triggered.
    if (!valid) {
        paint.contour = look.invalid;
        paint.fill = QColor(Qt::transparent);
        paint.billboard = look.invalid;
        paint.opacity = alarmPulse(t + phase);
    } else if (triggered) {
        paint.fill = look.fill;
        paint.billboard = look.fill;
        paint.opacity = alarmPulse(t + phase);
    }
    return paint;
}

SafetyPaint intruderPaint(const IntruderLook& look, bool valid, bool triggered, bool armed, bool monopoly, qint64 t)
{
    SafetyPaint paint;
    if (!valid) {
        paint.contour = look.invalid;
        paint.fill = QColor(Qt::transparent);
        paint.billboard = look.invalid;
        paint.opacity = alarmPulse(t);
    } else if (triggered) {
        // Leaves the fill unset, so the surface keeps the one from its previous paint.
        paint.contour = look.sign;
        paint.billboard = look.sign;
        paint.opacity = alarmPulse(t);
    } else if (armed) {
        paint.outline = look.border;
        paint.billboard = look.invisible;
        paint.opacity = 1.0;
    } else if (monopoly) {
        // Reached only when valid, quiet and not armed: the half opacity sets it apart from an
        // armed sensor.
        paint.outline = look.border;
        paint.billboard = look.sign;
        paint.opacity = 0.5;
    } else {
        paint.outline = look.invisible;
        paint.billboard = look.invisible;
        paint.opacity = 1.0;
    }
    return paint;
}

OutlineColours outlineColours(const QColor& outline, const QColor& invisible, bool hasContour)
{
    if (hasContour)
        return {invisible, outline};
    return {outline, std::nullopt};
}

std::vector<KindFill> doorLook(const Logic::AccessDuvovodazColors& c, bool closed, bool second)
{
    const QColor passage = closed ? c.doorRed2 : c.doorGreen;
    return {{'B', second ? c.invisible : c.doorRed2},
            {'I', passage},
            {'O', passage},
            {'F', second ? c.doorGreen : c.doorRed}};
}

std::vector<KindFill> turnstileLook(const Logic::AccessDuvovodazColors& c, const std::array<bool, 4>& flags)
{
    // Either of the last two flags opens the gate: with only flags[2] set, F and E are green while
    // A and B are invisible.
    const bool open = flags[2] || flags[3];
    return {{'F', open ? c.turnstileGateGreen : c.turnstileGateRed},
            {'I', flags[0] ? c.turnstileRed : c.turnstileGreen},
            {'O', flags[1] ? c.turnstileRed : c.turnstileGreen},
            {'E', flags[2] ? c.turnstileGreen : c.invisible},
            {'A', flags[3] ? c.turnstileGreen : c.invisible},
            {'B', open ? c.invisible : c.turnstileRed2}};
}

} // namespace Vesk::Orvel::Engine::Controls
