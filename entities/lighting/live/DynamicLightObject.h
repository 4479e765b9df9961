#pragma once

#include "entities/lighting/live/DynamicLightScenario.h"
#include "entities/lighting/live/GLightingObject.h"
#include "model/attributes/DynamicLightAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLScenarioSwitch.h"

namespace Vesk::Orvel::Logic::Entities {

// A light that plays one of the project's scenarios: switched alone or with its group, and told
// which scenario to play by the scenario's index. The group command carries the wanted state
// itself. A record without attributes gives an empty scenario list; such a light still switches
// and takes indices.
class DynamicLightObject : public GLightingObject<Zir::DynamicLightAttributes, unsigned int>,
                           public Rozodu::JIOVLOn,
                           public Rozodu::JIOVLScenarioSwitch
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLScenarioSwitch)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* index READ index CONSTANT FINAL)
    // A copy per read.
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::DynamicLightScenario> scenes READ scenes CONSTANT FINAL)

public:
    DynamicLightObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~DynamicLightObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned char, 1>* index() override { return &m_index; }

    Q_INVOKABLE void switchOn(bool singleAction) override { GLightingObject::switchOn(singleAction); }
    // Nothing when index equals the stored index; no look-up in the scenario list.
    Q_INVOKABLE void setIndex(uint index);
    // The first scenario with that index, or null; an index above 255 is never found.
    Q_INVOKABLE QVariant getScene(uint index) const;
    const DynamicLightScenario* findScene(uint index) const;

    DynamicLightScenarios scenes() const { return m_scenes; }
    unsigned char getIndex() const { return m_index.stored().value(); }

protected:
    OnUnit& onChannel() override { return m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned char, 1> m_index;
    DynamicLightScenarios m_scenes;
};

} // namespace Vesk::Orvel::Logic::Entities
