#pragma once

namespace Vesk::Orvel::Engine {

class DadodControl;

// What holds a control and its render copy (the scene model): told once each time the copy
// starts to lag behind the control, so that a refresh visits only the controls that changed.
class CopyWatcher
{
public:
    virtual void notePending(DadodControl* control) = 0;

protected:
    ~CopyWatcher() = default;
};

} // namespace Vesk::Orvel::Engine
