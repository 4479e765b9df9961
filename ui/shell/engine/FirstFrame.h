#pragma once

#include <functional>

class QObject;
class QQuickWindow;

namespace Vesk::Orvel::Engine {

// Runs `told` once, on the thread that renders, right after the next frame of `window` is on
// screen; the connection then goes. What is drawn is on screen only after the swap, so a start
// measured by the log reads the moment a user sees it. Any thread; `told` must be cheap.
void onNextFrameShown(QQuickWindow* window, std::function<void()> told);

// Told by the scene, from the thread that renders, once a project's first frame with its
// building drawn is on screen in `window`; cheap there, the waiting side hears it on the GUI thread.
void tellBuildingShown(QQuickWindow* window);
// Runs `told` once, on the GUI thread, when the building is next told shown in `window`; nothing
// when `context` or the window is gone by then. GUI thread.
void onBuildingShown(QQuickWindow* window, QObject* context, std::function<void()> told);

} // namespace Vesk::Orvel::Engine
