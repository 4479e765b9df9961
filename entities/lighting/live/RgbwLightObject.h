#pragma once

#include "app/values/QRGBPair.h"
#include "entities/lighting/live/GColourLight.h"
#include "packets/interfaces/live/lighting/JIOVLRGBWDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

struct RgbwLightTraits
{
    using Colour = QRGBWhite;
    using Dimmer = Rozodu::JIOVLRGBWDimmer;
    using Scene = QRGBWData;
    static constexpr Rozodu::ClassId::Enum onClass = Rozodu::ClassId::RgbwLight_On;
    static constexpr Rozodu::ClassId::Enum levelClass = Rozodu::ClassId::RgbwLight_BrightnessLevel;
    static constexpr Rozodu::ClassId::Enum colourClass = Rozodu::ClassId::RgbwLight_Color;
    static constexpr Rozodu::ClassId::Enum powerClass = Rozodu::ClassId::RgbwLight_Power;
    static constexpr int onState = 2;
    static constexpr int levelState = 4;
    static constexpr int colourState = 6;
    static constexpr int powerState = 10;
    static constexpr int colourCommand = 5;
    static constexpr QtMsgType fault = QtCriticalMsg;
    static const LightCommands::OnOff onOff;
    static const LightCommands::Level level;
    static QRGBWhite fromLegacy(const Synchronizer::Value& value);
    static void command(EngineryShell& light, const QVariant& input);
};

// An RGB light with a white channel: QRGBWhite (0..10000 per channel) in channels, QML and
// items, a QColor and a white of 0..255 in commands, percentages and the white unscaled in
// legacy variables.
class RgbwLightObject : public GColourLight<RgbwLightTraits>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLRGBWDimmer Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ level CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* color READ color CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)
    Q_PROPERTY(bool isSimple READ isSimple CONSTANT FINAL)

public:
    RgbwLightObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~RgbwLightObject() override;

    Q_INVOKABLE void switchOn(bool singleAction) override { GColourLight::switchOn(singleAction); }
    Q_INVOKABLE void setLevel(uint level, bool isSingleAction) { GColourLight::setLevel(level, isSingleAction); }
    // Nothing when both the colour and the white equal the stored ones.
    Q_INVOKABLE void setColorAndWhite(const QColor& color, uint white);

    // The stored white, 0..255.
    int getWhite() const;
};

} // namespace Vesk::Orvel::Logic::Entities
