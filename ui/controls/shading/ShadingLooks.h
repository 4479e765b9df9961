#pragma once

#include <QColor>
#include <QVariant>
#include <QtGlobal>

#include "ui/scene/surfaces/ColourWave.h"

// Colour rules of the shading controls of both generations, as functions of the device's state and
// of the blink time, so that a test or a bench can ask for any instant without waiting for it.
namespace Vesk::Orvel::Engine::Controls::ShadingLooks {

// A kind's two skin colours: its frame and its roll.
struct Kind
{
    QColor frame;
    QColor roll;
};

// What the frame (F) and the roll (R) are filled with.
struct Picture
{
    QColor frame;
    QColor roll;
    // How both move on with the scene's clock after t: the flash of a device without live data.
    ColourWave wave;
};

// A device without live data flashes both surfaces in `invalid`, its alpha rising over each
// blink period from 0 at blink time t (ms); otherwise the frame shows the kind's frame colour and
// the roll is opaque only while the device reports closed.
Picture picture(const Kind& kind, const QColor& invalid, bool valid, bool closed, qint64 t);
// The same with the roll at any opacity, as the second generation shows how far it is closed.
Picture rollPicture(const Kind& kind, const QColor& invalid, bool valid, float rollAlpha, qint64 t);

// A veil's roll opacity from its raw closing level (hundredths of a percent): the whole percent
// over 100.
float levelAlpha(const QVariant& level);
// A blind's: the level's, times how far its slats stand from level (raw hundredths of a degree,
// whole degrees over 90), in single precision; slats standing open show a clear roll.
float slatAlpha(const QVariant& level, const QVariant& angle);

} // namespace Vesk::Orvel::Engine::Controls::ShadingLooks
