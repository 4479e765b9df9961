#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Logic {
class Skin;
}

namespace Vesk::Orvel::Engine::Controls::WaterLabelTexts {

// The header of a meter's balloon by its type; an empty caption for a type that is no meter.
struct Header
{
    QString caption;
    QColor colour;
};
Header header(Zir::EngineryType::Enum type, const Logic::Skin* skin);

// The volume row's value: six significant digits, the exponent form from ten million on; "---"
// while not valid.
QString volume(std::optional<quint32> raw);

} // namespace Vesk::Orvel::Engine::Controls::WaterLabelTexts
