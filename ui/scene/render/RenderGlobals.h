#pragma once

#include <QtGlobal>

class QOpenGLExtraFunctions;

namespace Vesk::Orvel::Engine {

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
