#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the live climate devices and the climate subsystem nameable from QML (module "Orvel"
// 1.0, none of them creatable there), and the subsystem's member lists readable as arrays. The
// temperature sensor has no element: QML sees it as its entity base. Safe to call more than
// once.
void registerClimateQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
