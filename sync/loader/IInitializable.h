#pragma once

class QThread;

namespace Vesk::Orvel::Synchronizer {

// An object whose heavy set-up runs on a loader thread.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    // Runs on the loader thread; whatever it builds is moved to `owner` before it returns.
    virtual void init(QThread* owner) = 0;
};

} // namespace Vesk::Orvel::Synchronizer
