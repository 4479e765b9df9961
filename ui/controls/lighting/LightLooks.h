#pragma once

#include <QColor>
#include <QtGlobal>

#include <algorithm>

#include "ui/scene/surfaces/ColourWave.h"

// Colour rules the light controls share.
namespace Vesk::Orvel::Engine::Controls::LightLooks {

// An invalid or inactive light's border fades in over this period, again and again.
inline constexpr qint64 kBlinkPeriod = 1500;
// A light bound to the DALI configurator's choice is outlined this many times its usual width.
inline constexpr float kBoundThicknessFactor = 3.0f;

inline QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(std::min(std::max(alpha, 0.0), 1.0));
    return colour;
}

// The blinking border in that colour, as the scene's clock moves it on.
inline ColourWave blink(const QColor& colour)
{
    return ColourWave::fadeIn(colour, kBlinkPeriod);
}

// The blinking border's alpha at blink time t (ms).
inline double blinkAlpha(qint64 t)
{
    return double(inPeriod(t, kBlinkPeriod)) / double(kBlinkPeriod);
}

} // namespace Vesk::Orvel::Engine::Controls::LightLooks
