/*
 * Registers and paints an audio renderer's surfaces through the shared media helpers. Both steps
 * pass the same engine type, so the look fits the registered kinds.
 */
#include "ui/controls/media/AudioRendererControl.h"

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/media/MediaLooks.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

AudioRendererControl::AudioRendererControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

AudioRendererControl::~AudioRendererControl() = default;

void AudioRendererControl::registerSurfaces()
{
    addMediaKinds(*this, Zir::EngineryType::AudioRenderer);
}

// While skinSettings() returns null nothing is painted, and the surfaces keep the look they have.
void AudioRendererControl::repaint_Editor()
{
    if (const Logic::Skin* skin = skinSettings())
        paintKinds(*this, mediaLook(*skin, Zir::EngineryType::AudioRenderer));
}

} // namespace Vesk::Orvel::Engine::Controls
