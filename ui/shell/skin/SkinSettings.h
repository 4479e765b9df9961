#pragma once

namespace Vesk::Orvel::Logic {
class Skin;
}

namespace Vesk::Orvel::Engine {

// The skin in force: null until the engine host publishes its first skin. The object belongs to
// the engine host; callers read it where they need it and do not keep it across a skin change.
Logic::Skin* skinSettings();

// Called by the engine host with the skin it has just created from a skin file, before it
// deletes the previous one. A deleted skin is never returned.
void setSkinSettings(Logic::Skin* skin);

} // namespace Vesk::Orvel::Engine
