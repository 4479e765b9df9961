#pragma once

#include <QString>

#include <optional>

namespace Vesk::Orvel::Engine::Controls::ClimateLabelTexts {

// A temperature sensor's value line from its raw reading (hundredths of a kelvin): signed, one
// decimal, a point whatever the locale, the number in bold; "-" while not valid.
QString temperature(std::optional<int> raw);

// The address line of a KNX sensor (its state group address, as rich text) and of a Modbus one
// (its device number).
QString knxAddress(const QString& state);
QString modbusAddress(int device);

} // namespace Vesk::Orvel::Engine::Controls::ClimateLabelTexts
