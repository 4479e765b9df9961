#pragma once

#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class PortalObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic portal: a tap goes to its location of this project, or, with a link, asks the
// session for the project it names; the status bar's portal icon taps it the same way.
class PortalControl : public BaseGenericsControlTemplate<Logic::Entities::PortalObject>
{
    Q_OBJECT
public:
    explicit PortalControl(Logic::Entities::PortalObject* entity);
    ~PortalControl() override;

    void OnClick(int signature) override;
};

} // namespace Vesk::Orvel::Engine::Controls
