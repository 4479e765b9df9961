/*
 * Shows a dashboard's title under a status-bar icon and, on a tap, passes title and page address
 * to the function that dashboardOpener returns.
 */
#include "ui/controls/status/DashboardStatusControl.h"

#include "entities/generic/live/DashboardObject.h"
#include "ui/controls/ControlsLog.h"
#include "ui/controls/status/StatusControls.h"

#include <QUrl>

namespace Vesk::Orvel::Engine::Controls {

DashboardStatusControl::DashboardStatusControl(Logic::Entities::DashboardObject* dashboard, QObject* parent)
    : StatusControl(parent)
    , m_dashboard(dashboard)
{
    setLogo(QStringLiteral("Dashboard.svg"));
    if (dashboard)
        setLabel(dashboard->title()->stored().value());
}

DashboardStatusControl::~DashboardStatusControl() = default;

void DashboardStatusControl::clicked()
{
    // The guarded pointer turns null when the dashboard is deleted, so an icon that outlives it
    // ignores taps.
    if (!m_dashboard)
        return;
    const DashboardOpener open = dashboardOpener();
    if (!open) {
        qCWarning(lcControls) << "no way to open dashboard" << m_dashboard->devId();
        return;
    }
    // Both values are read at the tap, so a title changed since construction reaches the page
    // though the icon keeps the old one.
    open(m_dashboard->title()->stored().value(), m_dashboard->url()->stored().value());
}

} // namespace Vesk::Orvel::Engine::Controls
