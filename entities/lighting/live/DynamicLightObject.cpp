#include "entities/lighting/live/DynamicLightObject.h"

#include <limits>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

const LightCommands::OnOff kOnOff{C::DynamicLight_On, C::DynamicLight_GroupOn, true, 5};

} // namespace

DynamicLightObject::DynamicLightObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, kOnOff); });
    commanded(m_index, [this](const QVariant& input) {
        LightCommands::commandNumber(*this, input, C::DynamicLight_ScenarioIndex, 3,
                                     std::numeric_limits<unsigned char>::max());
    });
    tracked(m_on, 2);
    tracked(m_index, 4);
    function(m_on, C::DynamicLight_On, 2, LightCommands::readBool);
    function(m_index, C::DynamicLight_ScenarioIndex, 4, LightCommands::readByte);
    if (attributes()) {
        const auto& records = attributes()->get_scenarios();
        m_scenes.reserve(records.size());
        for (const auto& scenario : records) {
            if (scenario)
                m_scenes.append(DynamicLightScenario(*scenario));
        }
    }
    referenceFromBirth();
}

DynamicLightObject::~DynamicLightObject() = default;

void DynamicLightObject::setIndex(uint index)
{
    if (index == getIndex())
        return;
    m_index.setValue(index);
}

const DynamicLightScenario* DynamicLightObject::findScene(uint index) const
{
    if (index > std::numeric_limits<unsigned char>::max())
        return nullptr;
    for (const DynamicLightScenario& scenario : m_scenes) {
        if (scenario.index() == index)
            return &scenario;
    }
    return nullptr;
}

QVariant DynamicLightObject::getScene(uint index) const
{
    const DynamicLightScenario* scenario = findScene(index);
    return scenario ? QVariant::fromValue(*scenario) : QVariant::fromValue(nullptr);
}

} // namespace Vesk::Orvel::Logic::Entities
