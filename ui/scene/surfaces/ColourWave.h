#pragma once

#include <QColor>
#include <QtGlobal>

namespace Vesk::Orvel::Engine {

// How a drawn colour moves with the scene's blink clock. A control that blinks or flashes says so
// once, in its repaint, and the render thread takes the colour at each frame's clock: the control
// is neither repainted nor copied again for the motion alone, however many frames it lasts.
// Every wave is a pure function of the clock, so the GUI side's repaint at time t and the render
// side's frame at t give the same colour to the bit.
struct ColourWave
{
    enum Kind : quint8 {
        Still,
        // The colour with its alpha rising from 0 over each period: a blinking border.
        FadeIn,
        // Resting at `from`, up to `to` over 100 ms, held 100 ms, back over 100 ms, once per
        // period, `shift` ms after the clock: a sensor's flash.
        Flash,
        // The same shape as a flash, as a float position between `from` and `to`: a lighting
        // area's outline beating while the area is paused.
        Beat,
    };

    static ColourWave fadeIn(const QColor& colour, qint64 period);
    static ColourWave flash(const QColor& rest, const QColor& peak, qint64 period, qint64 shift = 0);
    static ColourWave beat(const QColor& rest, const QColor& peak, qint64 period);

    bool moving() const { return kind != Still && period > 0; }
    // The colour at clock t (ms); a still wave has none of its own.
    QColor at(qint64 t) const;

    bool operator==(const ColourWave& o) const
    {
        return kind == o.kind && from == o.from && to == o.to && period == o.period && shift == o.shift;
    }
    bool operator!=(const ColourWave& o) const { return !(*this == o); }

    Kind kind = Still;
    QColor from;
    QColor to;
    qint64 period = 0;
    qint64 shift = 0;
};

// Where t falls in a period, also for a clock before zero.
qint64 inPeriod(qint64 t, qint64 period);
// The colour with its alpha times the factor, clamped; an invalid colour stays invalid.
QColor withAlphaTimes(QColor colour, float factor);

} // namespace Vesk::Orvel::Engine
