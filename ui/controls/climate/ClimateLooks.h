#pragma once

#include <QColor>
#include <QtGlobal>

// The climate controls' colour rules, each a function of what the control reads at repaint time
// and of the blink clock t (ms), so that a test asks for any moment without waiting for it.
namespace Vesk::Orvel::Engine::Controls::ClimateLooks {

// What a repaint writes into the painted surface; a member left unset keeps what the surface had.
struct SurfaceLook
{
    QColor fill;
    QColor contour;
    bool setsContour = true;
    bool setsWidth = false;
    float width = 0.0f;
};

// The skin's values the rules take: the climate group's main colour, and from the lighting
// group the blinking contour, the fill of a device without data and the contour width.
struct ClimateKeys
{
    QColor main;
    QColor invalid;
    QColor invisible;
    double thickness = 1.0;
};

// A climate device is drawn only while its subsystem's bar is full page: the subject opacity at
// bar state s (0 collapsed, 1 expanded, 2 full page, fractional while the bar moves).
float subjectOpacity(float state);

// A device without valid data: an invisible fill under a contour whose alpha climbs from 0 to 1
// over every 1.5 s of the clock; the contour width stays.
SurfaceLook invalidLook(const ClimateKeys& keys, qint64 t);

// A fan, heated floor or thermoregulator: filled and outlined in the main colour while on,
// outlined only while off.
SurfaceLook switchLook(const ClimateKeys& keys, bool valid, bool on, qint64 t);

// Blue at 0 °C and below, cyan at 15, green at 20, yellow from 25, blended in between.
QColor temperatureColour(double celsius);

// A temperature sensor: filled in its temperature's colour; the contour is the model's.
SurfaceLook sensorLook(const ClimateKeys& keys, bool valid, double celsius, qint64 t);

} // namespace Vesk::Orvel::Engine::Controls::ClimateLooks
