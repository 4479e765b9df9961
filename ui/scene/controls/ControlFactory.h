#pragma once

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine {

class DadodControl;

// The scene control of a live device, of the class its type's row names, without parent and
// belonging to the caller; null for a type outside the table, a row without a control, or a row
// whose maker is not registered. For shutters, curtains and blinds the generation is chosen at
// each call, by the same test the live registry used for the entity.
DadodControl* createControl(Logic::Entities::EngineryObject* entity);

} // namespace Vesk::Orvel::Engine
