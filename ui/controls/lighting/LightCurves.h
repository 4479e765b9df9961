#pragma once

#include <QtGlobal>

namespace Vesk::Orvel::Engine::Controls {

// Raw DALI arc power levels (0..254) against the percentages the bars show, by the device's
// dimming curve: linear, or the standard logarithmic curve of the DALI gear. The arithmetic is
// kept in the precisions the devices' own tools use, so that a level a device reports shows as
// the same percentage here.

// Percent for a raw level. Linear is capped at 100; the logarithmic curve is not (255, the
// "mask" value, reads 103).
int rawToCurve(uchar raw, bool linear);

// The raw level for a percentage, held to [min, max]. On the logarithmic curve 0 % and below
// give min. Linear levels come back unchanged through rawToCurve; logarithmic ones may not, as
// the low raw steps are coarser than one percent.
int curveToRaw(int min, int max, int value, bool linear);

} // namespace Vesk::Orvel::Engine::Controls
