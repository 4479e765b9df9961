/*
 * Keeps the links between entities and their status-bar icons: one maker for each kind of icon,
 * and the single function by which dashboard pages are opened.
 */
#include "ui/controls/status/StatusControls.h"

#include "entities/core/base/StatusControlMakers.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "ui/controls/status/DashboardStatusControl.h"
#include "ui/controls/status/PortalStatusControl.h"
#include "ui/controls/status/ScenarioStatusControl.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

// Null until a caller installs one; DashboardStatusControl tests for that before it calls.
DashboardOpener g_opener = nullptr;

// The icon of its class over an entity of the class it serves, none over any other.
template<class Icon, class Entity>
Logic::Entities::StatusControlMaker iconOf()
{
    return [](QObject* entity) -> StatusControl* {
        // Null or an object of another class gives null here, and so no icon.
        auto* served = qobject_cast<Entity*>(entity);
        // The icon is made without a parent, so the maker's caller has to see to its lifetime.
        return served ? new Icon(served) : nullptr;
    };
}

} // namespace

void registerStatusControls()
{
    namespace L = Logic::Entities;
    // The compiler checks the icon against its entity class but not against the kind: a maker
    // under the wrong kind would build and then refuse that kind's entities.
    L::setStatusControlMaker(L::StatusControlKind::Scenario, iconOf<ScenarioStatusControl, L::ScenarioObject>());
    L::setStatusControlMaker(L::StatusControlKind::Portal, iconOf<PortalStatusControl, L::PortalObject>());
    L::setStatusControlMaker(L::StatusControlKind::Dashboard, iconOf<DashboardStatusControl, L::DashboardObject>());
}

void setDashboardOpener(DashboardOpener opener)
{
    g_opener = opener;
}

DashboardOpener dashboardOpener()
{
    return g_opener;
}

} // namespace Vesk::Orvel::Engine::Controls
