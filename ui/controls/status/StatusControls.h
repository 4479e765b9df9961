#pragma once

class QString;
class QUrl;

namespace Vesk::Orvel::Engine::Controls {

// Puts the status-bar icon makers of scenarios, portals and dashboards in place, so that a
// location built after it shows an icon for each of those in its status-bar list. Called at the
// composition point, before any load.
void registerStatusControls();

// How a dashboard icon opens its page; the dashboard's own scene control opens it the same way,
// and the family that brings that control installs it. Without one a tap only logs.
using DashboardOpener = void (*)(const QString& header, const QUrl& url);
void setDashboardOpener(DashboardOpener opener);
DashboardOpener dashboardOpener();

} // namespace Vesk::Orvel::Engine::Controls
