/*
 * Computes a blinking or flashing colour from the clock and the wave's own fields alone. The
 * factories fill in a wave, and at() folds the clock into one period and picks or mixes the
 * colours there. withAlphaTimes() lets a drawer put an opacity on top.
 */
#include "ui/scene/surfaces/ColourWave.h"

#include "entities/core/project/Aspect.h"

#include <algorithm>

namespace Vesk::Orvel::Engine {

qint64 inPeriod(qint64 t, qint64 period)
{
    // C++ remainders keep the sign of t, hence the second step: -30 with period 1000 gives -30,
    // then 970. A period of zero or less gives 0 instead of a division by zero.
    return period > 0 ? ((t % period) + period) % period : 0;
}

QColor withAlphaTimes(QColor colour, float factor)
{
    if (colour.isValid())
        colour.setAlphaF(std::clamp(colour.alphaF() * double(factor), 0.0, 1.0));
    return colour;
}

ColourWave ColourWave::fadeIn(const QColor& colour, qint64 period)
{
    ColourWave wave;
    wave.kind = FadeIn;
    wave.from = colour;
    wave.period = period;
    return wave;
}

ColourWave ColourWave::flash(const QColor& rest, const QColor& peak, qint64 period, qint64 shift)
{
    ColourWave wave;
    wave.kind = Flash;
    wave.from = rest;
    wave.to = peak;
    wave.period = period;
    wave.shift = shift;
    return wave;
}

ColourWave ColourWave::beat(const QColor& rest, const QColor& peak, qint64 period)
{
    ColourWave wave = flash(rest, peak, period);
    wave.kind = Beat;
    return wave;
}

QColor ColourWave::at(qint64 t) const
{
    switch (kind) {
    case FadeIn: {
        QColor colour = from;
        colour.setAlphaF(std::clamp(double(inPeriod(t, period)) / double(period), 0.0, 1.0));
        return colour;
    }
    case Flash: {
        // The held and resting stretches are the colours themselves, not a mix of them.
        const qint64 f = inPeriod(t + shift, period);
        // With period 1000 and shift 0, t = 1250 gives f = 250, halfway back to `from`.
        if (f <= 100)
            return lerpColor(from, to, double(f) / 100.0);
        if (f <= 200)
            return to;
        if (f <= 300)
            return lerpColor(to, from, double(f - 200) / 100.0);
        return from;
    }
    case Beat: {
        // The clock is taken without shift here.
        const qint64 e = inPeriod(t, period);
        float position = 0.0f;
        if (e <= 100)
            position = float(e) / 100.0f;
        else if (e <= 200)
            position = 1.0f;
        else if (e <= 300)
            position = 1.0f - float(e - 200) / 100.0f;
        return lerpColor(from, to, double(position));
    }
    case Still:
        break;
    }
    return from;
}

} // namespace Vesk::Orvel::Engine
