#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Whether the live entities of the current source speak items: the demo with its item option,
// or a broker with the item protocol. Every other case speaks legacy variables. Both read the
// client settings at each call.
bool demoAndUseJSONPackets();
bool mqttAndUseFerroProto();

} // namespace Vesk::Orvel::Logic::Entities
