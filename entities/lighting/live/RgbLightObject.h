#pragma once

#include "app/values/QRGBPair.h"
#include "entities/lighting/live/GColourLight.h"
#include "packets/interfaces/live/lighting/JIOVLRGBDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

struct RgbLightTraits : LightLayout::RgbLight
{
    using Colour = QRGBBase;
    using Dimmer = Rozodu::JIOVLRGBDimmer;
    using Scene = QRGBPair;
    // Unlike the other lights, type faults of this one are only warnings.
    static constexpr QtMsgType fault = QtWarningMsg;
    static QRGBBase fromLegacy(const Synchronizer::Value& value);
    static void command(EngineryShell& light, const QVariant& input);
};

// An RGB light: its colour travels as QRGBBase (0..10000 per channel) in channels, QML and
// items, as a QColor in commands, and as percentages in legacy variables.
class RgbLightObject : public GColourLight<RgbLightTraits>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLRGBDimmer Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ level CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* color READ color CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)
    Q_PROPERTY(bool isSimple READ isSimple CONSTANT FINAL)

public:
    RgbLightObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~RgbLightObject() override;

    Q_INVOKABLE void switchOn(bool singleAction) override { GColourLight::switchOn(singleAction); }
    Q_INVOKABLE void setLevel(uint level, bool isSingleAction) { GColourLight::setLevel(level, isSingleAction); }
    // Nothing when color equals getColor() (form included).
    Q_INVOKABLE void setColor(const QColor& color);
};

} // namespace Vesk::Orvel::Logic::Entities
