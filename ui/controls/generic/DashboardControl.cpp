/*
 * Turns a tap into a call of the shared dashboard opener, with the title and address read from the
 * device's channels at that moment.
 */
#include "ui/controls/generic/DashboardControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/generic/live/DashboardObject.h"
#include "ui/controls/generic/OpenDashboard.h"

#include <QUrl>

namespace Vesk::Orvel::Engine::Controls {

DashboardControl::DashboardControl(Logic::Entities::DashboardObject* entity)
    : BaseGenericsControlTemplate(entity)
{
}

DashboardControl::~DashboardControl() = default;

void DashboardControl::OnClick(int)
{
    openDashboard();
}

// The opener is called with a leading ::, because the bare name finds this member, which takes no
// arguments.
void DashboardControl::openDashboard()
{
    Logic::Entities::DashboardObject* dashboard = object();
    if (!dashboard)
        return;
    ::openDashboard(dashboard->title()->value().toString(), dashboard->url()->value().toUrl());
}

} // namespace Vesk::Orvel::Engine::Controls
