/*
 * Forwards a tap on a status-bar icon to the scene's control for the same portal. Scene and
 * control are looked up at each tap, so no pointer to them can go stale.
 */
#include "ui/controls/status/PortalStatusControl.h"

#include "entities/generic/live/PortalObject.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine::Controls {

PortalStatusControl::PortalStatusControl(Logic::Entities::PortalObject* portal, QObject* parent)
    : StatusControl(parent)
    , m_portal(portal)
{
    setLogo(QStringLiteral("Portal.svg"));
    if (portal)
        setLabel(portal->title()->stored().value());
}

PortalStatusControl::~PortalStatusControl() = default;

void PortalStatusControl::clicked()
{
    RootUIControl* root = getRootUI();
    // The portal may have been deleted since, which empties the guarded pointer.
    if (!m_portal || !root)
        return;
    // The scene can sit at any depth below the root, and may not exist at the moment.
    auto* scene = root->findChild<Dadod*>(QString(), Qt::FindChildrenRecursively);
    if (!scene)
        return;
    // Whatever kind of control the scene built for the portal, its own tap is what runs.
    if (DadodControl* control = scene->findControl(m_portal->devId()))
        control->OnClick(0);
}

} // namespace Vesk::Orvel::Engine::Controls
