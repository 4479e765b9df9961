#pragma once

#include <QPoint>

#include "ui/controls/shading/ShadingLooks.h"

namespace Vesk::Orvel::Engine {
class DadodControl;
}

// What both generations of shades do alike with their surfaces and with the lever a held finger
// opens: the lever lives as the control's popup between a press and the release, so that the
// scene hands the finger's moves to the control.
namespace Vesk::Orvel::Engine::Controls::ShadeLever {

// F and R drawn, F, R and C picked; the first F and R write depth, for shades hang in front of
// one another and the first frame and roll hide what lies behind them.
void registerSurfaces(DadodControl& control);

// Puts the lever document under the point (scene coordinates) with the control's entity as its
// "object", replacing a lever still up; false when none could be made.
bool open(DadodControl& control, const char* document, const QPoint& point);
// Hands a scene point, in the lever's own coordinates, to an open lever.
void steer(DadodControl& control, const QPoint& point);
// Hands an open lever back to the root UI.
void release(DadodControl& control);

// Fills the first frame and the first roll; a model without one of them keeps the rest.
void paint(DadodControl& control, const ShadingLooks::Picture& picture);

} // namespace Vesk::Orvel::Engine::Controls::ShadeLever
