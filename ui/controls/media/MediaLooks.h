#pragma once

#include "model/ZirEnums.h"

#include <vector>

namespace Vesk::Orvel::Logic {
class Skin;
}

namespace Vesk::Orvel::Engine {
class DadodControl;
}

namespace Vesk::Orvel::Engine::Controls {

struct KindFill;

// Adds the drawn, then the picked surfaces of an audio or video renderer, a pool or a water meter
// by its type; a type outside the seven adds none.
void addMediaKinds(DadodControl& control, Zir::EngineryType::Enum type);

// The fills of a renderer, a pool or a meter by its type, from the multiroom and water groups of
// the skin. They are fixed per type: nothing the device reports changes them. The 'C' areas get
// their colour although nothing draws them.
std::vector<KindFill> mediaLook(const Logic::Skin& skin, Zir::EngineryType::Enum type);

} // namespace Vesk::Orvel::Engine::Controls
