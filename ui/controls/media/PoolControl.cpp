/*
 * Fixes the shared media tables to the pool type: the same constant selects the surfaces at
 * registration and the fills at repaint.
 */
#include "ui/controls/media/PoolControl.h"

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/media/MediaLooks.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

PoolControl::PoolControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

PoolControl::~PoolControl() = default;

void PoolControl::registerSurfaces()
{
    addMediaKinds(*this, Zir::EngineryType::Pool);
}

void PoolControl::repaint_Editor()
{
    // Without a skin nothing is painted and the surfaces keep the fills they had.
    if (const Logic::Skin* skin = skinSettings())
        paintKinds(*this, mediaLook(*skin, Zir::EngineryType::Pool));
}

} // namespace Vesk::Orvel::Engine::Controls
