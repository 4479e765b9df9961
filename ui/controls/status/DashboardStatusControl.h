#pragma once

#include "entities/core/base/StatusControl.h"

#include <QPointer>

namespace Vesk::Orvel::Logic::Entities {
class DashboardObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The status-bar icon of a dashboard: a tap opens the dashboard's page with its title as the
// caption, as a tap on its scene control does. The caption shown under the icon is the title at
// construction. Never active.
class DashboardStatusControl : public StatusControl
{
    Q_OBJECT
public:
    explicit DashboardStatusControl(Logic::Entities::DashboardObject* dashboard, QObject* parent = nullptr);
    ~DashboardStatusControl() override;

public slots:
    // Declared again so that the bar's call by name reaches this one and not the base's, which
    // would light the icon.
    void clicked();

private:
    QPointer<Logic::Entities::DashboardObject> m_dashboard;
};

} // namespace Vesk::Orvel::Engine::Controls
