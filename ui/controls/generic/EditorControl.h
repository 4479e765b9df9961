#pragma once

#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class EditorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic editor: a tap writes the banner object to its form "Banner1"; a device whose
// project lists no such form sends nothing (its entity says so in the log).
class EditorControl : public BaseGenericsControlTemplate<Logic::Entities::EditorObject>
{
    Q_OBJECT
public:
    explicit EditorControl(Logic::Entities::EditorObject* entity);
    ~EditorControl() override;

    void OnClick(int signature) override;
};

} // namespace Vesk::Orvel::Engine::Controls
