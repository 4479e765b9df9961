#pragma once

#include <QColor>
#include <QVector3D>
#include <QtGlobal>

// The air-handling controls' looks, each a function of what the control reads at repaint time and
// of the scene's blink clock t (ms), so that a test or a bench asks for any moment without
// waiting for it.
namespace Vesk::Orvel::Engine::Controls::AirLooks {

// The skin's values the looks take: from the air group the flow, disabled and error colours,
// from the lighting group the blinking contour and the fill of a device without data.
struct Keys
{
    QColor inFlow;
    QColor outFlow;
    QColor inDisabled;
    QColor inError;
    QColor invalid;
    QColor invisible;
};

// What a repaint writes: the first painted surface's colours and the control's own opacity.
struct Look
{
    QColor fill;
    QColor contour;
    bool setsContour = true;
    float opacity = 1.0f;
};

// One blink a second, half a period after the clock: from invisible to full over 250 ms, back
// over 750 ms; below 0.1 it reads as 0, so the symbol blinks off rather than glows faintly.
float blinkOpacity(qint64 t);

// A device with a duct side: the supply side (0) in the inflow colour, any other in the outflow.
QColor flowColour(const Keys& keys, int direction);

// Without valid data: the invisible fill under the invalid contour, the symbol blinking.
Look invalidLook(const Keys& keys, qint64 t);
// In alarm: filled and outlined in the error colour, the symbol blinking.
Look alarmLook(const Keys& keys, qint64 t);

// A member's picture: invalid first, then the alarm look while animated (for the kinds that have
// one), else the kind's own still look at full opacity.
Look memberLook(const Keys& keys, bool valid, bool alarmed, const Look& still, qint64 t);

// A switched device: filled in `on` while on, else disabled; outlined in `on`.
Look switchedLook(const Keys& keys, const QColor& on, bool isOn);

// The air valve's fill alpha while it moves: a 2 s triangle wave between 0.1 and 1.
float movingValveAlpha(qint64 t);
// The air valve: invalid, moving (the flow colour's alpha on the wave, the contour untouched), or
// stopped (outlined in the flow colour, filled in it only when fully open).
Look airValveLook(const Keys& keys, int direction, bool valid, bool moving, bool positionValid, uint position,
                  qint64 t);

// The water valve: drawn open once its position rounds to 100 %, else with the disabled fill.
Look waterValveLook(const Keys& keys, bool valid, uint position, qint64 t);

// The shake's turn at clock t: one turn a second, in degrees.
float shakeAngle(qint64 t);
// One axis of the shake's offset from a draw r in [0, 1): within a fortieth of the size.
float shakeOffset(float size, double r);
QVector3D shakeOffset(const QVector3D& size, double rx, double ry, double rz);

} // namespace Vesk::Orvel::Engine::Controls::AirLooks
