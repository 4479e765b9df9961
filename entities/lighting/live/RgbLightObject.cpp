/*
 * Converts an RGB light's colour between its report, channel and command forms, and drops a colour
 * request that matches the current colour.
 */
#include "entities/lighting/live/RgbLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

QRGBBase RgbLightTraits::fromLegacy(const Synchronizer::Value& value)
{
    return QRGBBase::fromQColor(value.getColor(false));
}

void RgbLightTraits::command(EngineryShell& light, const QVariant& input)
{
    // colourClass and colourCommand are inherited from LightLayout::RgbLight through the traits.
    LightCommands::commandColor(light, input, colourClass, colourCommand);
}

RgbLightObject::RgbLightObject(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : GColourLight(record, providers, manager)
{
    referenceFromBirth();
}

RgbLightObject::~RgbLightObject() = default;

void RgbLightObject::setColor(const QColor& color)
{
    if (color == getColor())
        return;
    // The channel carries QRGBBase, so the QColor is converted before it goes into the QVariant.
    colourChannel().setValue(QVariant::fromValue(QRGBBase::fromQColor(color)));
}

} // namespace Vesk::Orvel::Logic::Entities
