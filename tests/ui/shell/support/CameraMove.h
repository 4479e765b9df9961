#pragma once

class QObject;

namespace BelvoShellTest {

// A real camera move on the scene item ("Dadod"), for the shell's tests of what follows the
// camera. The scene's type lies above the shell, so both go through its meta-object: its
// "animated" property and the animator behind its "animator" property.

// Starts an animated move from where the camera stands to the root UI's current view of the
// current location seen from higher up, or to a camera above the origin when there is no such
// view; each call aims higher than the last, so it also moves a camera that an earlier call left
// off its view. True when a move runs after the call.
bool startCameraMove(QObject* scene);

// Lets the event loop run until no camera move runs; the move's end (the location it attaches,
// the controls shown again) has happened by then. True at once when none runs, false when one
// still runs after timeoutMs.
bool waitCameraStill(QObject* scene, int timeoutMs = 5000);

} // namespace BelvoShellTest
