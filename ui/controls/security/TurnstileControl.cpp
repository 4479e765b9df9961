/*
 * Colours a turnstile's surfaces from its four state flags and turns a tap into a Pass() on the
 * entity. Each repaint works the fills out anew from the skin and the flags, so nothing has to be
 * kept between calls.
 */
#include "ui/controls/security/TurnstileControl.h"

#include "entities/security/live/TurnstileObject.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

TurnstileControl::TurnstileControl(Logic::Entities::TurnstileObject* turnstile)
    : DadodControlTemplate(turnstile)
{
}

TurnstileControl::~TurnstileControl() = default;

void TurnstileControl::OnClick(int)
{
    if (Logic::Entities::TurnstileObject* turnstile = object())
        turnstile->Pass();
}

void TurnstileControl::registerSurfaces()
{
    // These are the six kinds turnstileLook() gives fills for; a kind added there needs a surface
    // here.
    for (char kind : {'F', 'E', 'A', 'B', 'I', 'O'}) {
        addRenderSurface(kind);
        addClickSurface(kind);
    }
    // C takes taps without being drawn.
    addClickSurface('C');
}

void TurnstileControl::repaint_Editor()
{
    const Logic::Skin* skin = skinSettings();
    const Logic::Entities::TurnstileObject* turnstile = object();
    if (!skin || !turnstile)
        return;
    paintKinds(*this, turnstileLook(skin->access(), turnstile->states));
}

} // namespace Vesk::Orvel::Engine::Controls
