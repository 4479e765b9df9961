/*
 * Moves a colour and its white together between an RGBW light's reports, channel and commands.
 */
#include "entities/lighting/live/RgbwLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

QRGBWhite RgbwLightTraits::fromLegacy(const Synchronizer::Value& value)
{
    const QPair<QColor, int> colour = value.getColorW();
    return QRGBWhite::fromQColorAndInt(colour.first, colour.second);
}

void RgbwLightTraits::command(EngineryShell& light, const QVariant& input)
{
    LightCommands::commandColorAndWhite(light, input, colourClass, colourCommand);
}

RgbwLightObject::RgbwLightObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GColourLight(record, providers, manager)
{
    referenceFromBirth();
}

RgbwLightObject::~RgbwLightObject() = default;

int RgbwLightObject::getWhite() const
{
    // Brings the stored 0..10000 form back to 0..255, the scale on which setColorAndWhite()
    // compares.
    return storedColour().toWhite();
}

void RgbwLightObject::setColorAndWhite(const QColor& color, uint white)
{
    // Both parts have to match, so a change of the white alone is still sent.
    if (color == getColor() && white == uint(getWhite()))
        return;
    // The white is held to its range before scaling, as every commanded value is.
    const int held = white > 255u ? 255 : int(white);
    // A requested white of 300 arrives here as 255, while 128 arrives unchanged.
    colourChannel().setValue(QVariant::fromValue(QRGBWhite::fromQColorAndInt(color, held)));
}

} // namespace Vesk::Orvel::Logic::Entities
