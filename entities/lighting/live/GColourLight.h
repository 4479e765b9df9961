#pragma once

#include "entities/lighting/live/GLightingObject.h"
#include "model/Recipe.h"
#include "model/attributes/BasicLightAttributes.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

#include <QColor>

namespace Vesk::Orvel::Logic::Entities {

// What the RGB and the RGBW light share: on, level, colour and power channels, and the simple
// flag. A simple light (its recipe of type Simple) has a brightness level of its own beside the
// colour; any other carries its brightness in the colour, and its level channel stays empty,
// unregistered and out of its validity. Traits are the kind's layout row with the colour type,
// the interface and how a legacy colour is read and a colour command sent.
template<class Traits>
class GColourLight : public GLightingObject<Zir::BasicLightAttributes, typename Traits::Scene>,
                     public Rozodu::JIOVLOn,
                     public Traits::Dimmer,
                     public Rozodu::JIOVLPowerMeter
{
public:
    using Base = GLightingObject<Zir::BasicLightAttributes, typename Traits::Scene>;
    using Providers = typename Base::Providers;
    using Colour = typename Traits::Colour;
    using ColourUnit = Rozodu::OVLFUnit<Colour, 1>;

    GColourLight(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
        , m_simple(record->get_recipe() && record->get_recipe()->get_type() == Zir::RecipeType::Simple)
    {
        this->commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, Traits::onOff); });
        this->commanded(m_level,
                        [this](const QVariant& input) { LightCommands::commandLevel(*this, input, Traits::level, 0); });
        this->commanded(m_color, [this](const QVariant& input) { Traits::command(*this, input); });
        m_power.setParent(this);
        this->tracked(m_on, Traits::onState);
        this->tracked(m_level, Traits::levelState, !m_simple);
        this->tracked(m_color, Traits::colourState);
        this->function(m_on, Traits::onOff.single, Traits::onState, LightCommands::readBool);
        this->function(m_color, Traits::colourClass, Traits::colourState, Traits::fromLegacy);
        this->function(m_power, Traits::powerClass, Traits::powerState, LightCommands::readInt);
        // Only a simple light has a level of its own.
        this->function(m_level, Traits::level.single, Traits::levelState, LightCommands::readByte, m_simple);
        this->setFaultLevel(Traits::fault);
    }

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned char, 1>* level() override { return &m_level; }
    ColourUnit* color() override { return &m_color; }
    Rozodu::OVLFUnit<int, 1>* power() override { return &m_power; }

    bool isSimple() const { return m_simple; }
    unsigned int getLevel() const { return m_level.stored().value(); }
    const Colour& storedColour() const { return m_color.stored().value(); }
    // The colour without white, in the RGB form.
    QColor getColor() const { return storedColour().toQColor(true); }

    // Nothing when level equals the stored level.
    void setLevel(uint level, bool isSingleAction) { this->levelIfChanged(m_level, level, isSingleAction); }

protected:
    using OnUnit = typename Base::OnUnit;

    OnUnit& onChannel() override { return m_on; }

    ColourUnit& colourChannel() { return m_color; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned char, 1> m_level;
    ColourUnit m_color;
    Rozodu::OVLFUnit<int, 1> m_power;
    const bool m_simple;
};

} // namespace Vesk::Orvel::Logic::Entities
