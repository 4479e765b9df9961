#pragma once

#include <QColor>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace Vesk::Orvel::Logic {
class AccessDuvovodazColors;
}

namespace Vesk::Orvel::Engine::Controls {

// The safety sensors' pulse at the scene's frame clock t, in milliseconds: a rise from 0 to 1
// over the first quarter of each 1000 ms period, a fall back to 0 over the rest; values under
// 0.1 read as 0, so the sensor blinks off rather than glows faintly.
qreal alarmPulse(qint64 t);

// Leakage sensors pulse half a period after fire and intruder sensors, so neighbours of the two
// kinds alternate.
inline constexpr qint64 kLeakagePulsePhase = 500;

// How a safety sensor's drawn surface, its billboard and its opacity look at one moment; an
// unset colour is left as the surface or billboard had it.
struct SafetyPaint
{
    std::optional<QColor> fill;
    std::optional<QColor> contour;
    // The outline of an intruder sensor at rest, which goes onto the contour when the surface has
    // contour lines and onto the fill when it has none.
    std::optional<QColor> outline;
    std::optional<QColor> billboard;
    qreal opacity = 0.0;
};

// What a fire or a leakage sensor takes from the skin.
struct AlarmSensorLook
{
    QColor invalid;   // contour and billboard without live data
    QColor fill;      // fill and billboard while triggered
};

// A fire or leakage sensor: without live data it pulses in the invalid colour, triggered in its
// fill, and a quiet one is not drawn. `phase` shifts the pulse (kLeakagePulsePhase for leakage).
SafetyPaint alarmSensorPaint(const AlarmSensorLook& look, bool valid, bool triggered, qint64 t, qint64 phase = 0);

// What an intruder sensor takes from the skin.
struct IntruderLook
{
    QColor invalid;
    QColor sign;
    QColor border;
    QColor invisible;
};

// An intruder sensor: invalid and triggered pulse; armed shows its outline at full opacity; a
// sensor that is not armed shows its outline at half opacity while the security bar is full page
// and is otherwise invisible.
SafetyPaint intruderPaint(const IntruderLook& look, bool valid, bool triggered, bool armed, bool monopoly, qint64 t);

// The colours an outline leaves on a surface: with contour lines the contour takes it and the
// fill goes invisible; without, the fill takes it and the contour stays.
struct OutlineColours
{
    QColor fill;
    std::optional<QColor> contour;
};
OutlineColours outlineColours(const QColor& outline, const QColor& invisible, bool hasContour);

// One surface kind's fill.
struct KindFill
{
    char kind;
    QColor fill;
};

// A door's fills from its closed flag and its second flag: B, I, O and F, in that order.
std::vector<KindFill> doorLook(const Logic::AccessDuvovodazColors& colours, bool closed, bool second);

// A turnstile's fills from its four flags: F, I, O, E, A and B, in that order.
std::vector<KindFill> turnstileLook(const Logic::AccessDuvovodazColors& colours, const std::array<bool, 4>& flags);

} // namespace Vesk::Orvel::Engine::Controls
