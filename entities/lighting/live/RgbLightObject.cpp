#include "entities/lighting/live/RgbLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

using C = Rozodu::ClassId;

const LightCommands::OnOff RgbLightTraits::onOff{C::RgbLight_On, C::RgbLight_GroupLevel, false, 5};
const LightCommands::Level RgbLightTraits::level{C::RgbLight_BrightnessLevel, C::RgbLight_GroupLevel, 7, 9};

QRGBBase RgbLightTraits::fromLegacy(const Synchronizer::Value& value)
{
    return QRGBBase::fromQColor(value.getColor(false));
}

void RgbLightTraits::command(EngineryShell& light, const QVariant& input)
{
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
    colourChannel().setValue(QVariant::fromValue(QRGBBase::fromQColor(color)));
}

} // namespace Vesk::Orvel::Logic::Entities
