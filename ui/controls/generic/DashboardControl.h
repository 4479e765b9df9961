#pragma once

#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DashboardObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic dashboard: a tap shows its address under its title (openDashboard).
class DashboardControl : public BaseGenericsControlTemplate<Logic::Entities::DashboardObject>
{
    Q_OBJECT
public:
    explicit DashboardControl(Logic::Entities::DashboardObject* entity);
    ~DashboardControl() override;

    void OnClick(int signature) override;

    Q_INVOKABLE void openDashboard();
};

} // namespace Vesk::Orvel::Engine::Controls
