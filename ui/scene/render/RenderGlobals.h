#pragma once

#include <QtGlobal>

class QOpenGLExtraFunctions;

namespace Vesk::Orvel::Engine {

// The render side never holds the GUI thread's objects. It meets them at one point only: the
// scene item's paint-node update, which the scene graph runs on the render thread while the GUI
// thread waits for it. Inside that call, and only there, the render thread may read:
// - the scene item itself and its private part: the models list, the camera (view and
//   projection matrices, the arrangement, the virtual view), the vignetting, background,
//   wireframe and controls' opacity values;
// - each model and its controls and surfaces, through the snapshot constructors (beside the
//   model, the control and the surface they copy) and the models' and controls' refresh of
//   their copies (DadodModel::sync, DadodControl::sync), which also clear the marks the GUI
//   thread sets on a control whose copy lags and the model's list of such controls;
// - the skin's navigation surface colour, the core options' developer mode, the root UI's grid
//   cells, and the session settings (where it also records the context's sample limit).
// Drawing reads only the copies (SG::Model, SG::Control, SG::Surface), the values handed to the
// frame in that call (the skin's colours and the option interfaceV5 among them) and what the
// renderer makes of them (the batches of device surfaces), never those objects: it runs after
// the call, when the scene graph prepares the paint node for rendering and the GUI thread has
// gone on. A colour that moves with the blink clock is moved on from its copy (ColourWave), at the
// clock the copy's repaint saw. The one value going the other way is blinkTimer below: written in
// that call, read by the GUI thread's controls at their next polish.

// The scene's blink clock in milliseconds, published at every drawn frame: controls read it in
// their repaints as the phase of blinking and pulsing, one frame old.
extern qint64 blinkTimer;

// The OpenGL functions beyond ES 2 (vertex array objects, instancing, multisample renderbuffers,
// blits) of the context the scene draws in. The scene item points it at the current context at
// every paint-node update: a window whose scene graph was dropped may come back with another
// context, whose function table is another object.
extern QOpenGLExtraFunctions* es3;

// Points es3 at the current context's functions; false when no context is current.
bool useCurrentContextFunctions();

} // namespace Vesk::Orvel::Engine
