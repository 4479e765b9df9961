#pragma once

#include "app/values/QRGBPair.h"
#include "entities/lighting/live/GColourLight.h"
#include "packets/interfaces/live/lighting/JIOVLRGBWDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

struct RgbwLightTraits : LightLayout::RgbwLight
{
    using Colour = QRGBWhite;
    using Dimmer = Rozodu::JIOVLRGBWDimmer;
    using Scene = QRGBWData;
    static constexpr QtMsgType fault = QtCriticalMsg;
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
