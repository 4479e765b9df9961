/*
 * Binds a plain device entity to the video renderer rows of the shared media tables, once for
 * registering surfaces and once for painting them.
 */
#include "ui/controls/media/VideoRendererControl.h"

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/media/MediaLooks.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

VideoRendererControl::VideoRendererControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

VideoRendererControl::~VideoRendererControl() = default;

void VideoRendererControl::registerSurfaces()
{
    addMediaKinds(*this, Zir::EngineryType::VideoRenderer);
}

void VideoRendererControl::repaint_Editor()
{
    // A missing skin skips the repaint, so earlier fills stay until a later call finds one.
    if (const Logic::Skin* skin = skinSettings())
        paintKinds(*this, mediaLook(*skin, Zir::EngineryType::VideoRenderer));
}

} // namespace Vesk::Orvel::Engine::Controls
