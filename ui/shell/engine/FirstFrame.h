#pragma once

#include <functional>

class QQuickWindow;

namespace Vesk::Orvel::Engine {

// Runs `told` once, on the thread that renders, right after the next frame of `window` is on
// screen; the connection then goes. What is drawn is on screen only after the swap, so a start
// measured by the log reads the moment a user sees it. Any thread; `told` must be cheap.
void onNextFrameShown(QQuickWindow* window, std::function<void()> told);

} // namespace Vesk::Orvel::Engine
