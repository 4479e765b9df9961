/*
 * Decides on a tap between two ways to move. An empty url stays in the open project and changes
 * the root's current location; any other url goes out through the session's signal, along with the
 * target and the current location, and what follows is up to its receivers.
 */
#include "ui/controls/generic/PortalControl.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/generic/live/PortalObject.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QUrl>

namespace Vesk::Orvel::Engine::Controls {

PortalControl::PortalControl(Logic::Entities::PortalObject* entity)
    : BaseGenericsControlTemplate(entity)
{
}

PortalControl::~PortalControl() = default;

void PortalControl::OnClick(int)
{
    Logic::Entities::PortalObject* portal = object();
    RootUIControl* root = getRootUI();
    if (!portal || !root)
        return;
    const QUrl url = portal->url()->value().toUrl();
    const int location = portal->locationID()->value().toInt();
    if (url.isEmpty()) {
        // An id the open project does not know leaves the current location as it is.
        if (root->project() && root->project()->location(location))
            root->setCurrentLocId(location);
        return;
    }
    auto* host = qobject_cast<VeskView*>(GetEngine());
    if (Logic::LNavoUISession* session = host ? host->logic() : nullptr)
        emit session->gotoProject(url, location, root->currentLocId());
}

} // namespace Vesk::Orvel::Engine::Controls
