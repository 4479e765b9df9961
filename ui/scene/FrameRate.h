#pragma once

#include <QtGlobal>

namespace Vesk::Orvel::Engine {

// Counts paint-node updates, drawn or not, and gives the rate once its window has lasted more
// than 200 ms; the caller then starts a new window.
struct FrameRate
{
    // The rate in frames per second when the window closes with this update, else -1.
    int update(qint64 elapsedMs)
    {
        ++frames;
        if (elapsedMs <= 200)
            return -1;
        const int fps = int(qint64(frames) * 1000 / elapsedMs);
        frames = 0;
        return fps;
    }

    int frames = 0;
};

} // namespace Vesk::Orvel::Engine
