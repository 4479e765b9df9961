/*
 * Runs a light that plays numbered scenarios: on and index are commanded and reported through
 * their layout rows, while the scenarios are copied from the attributes once, at construction.
 * Scene lookups search that copy.
 */
#include "entities/lighting/live/DynamicLightObject.h"

#include <limits>

namespace Vesk::Orvel::Logic::Entities {

DynamicLightObject::DynamicLightObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    using Row = LightLayout::DynamicLight;
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, Row::onOff); });
    commanded(m_index, [this](const QVariant& input) {
        // The limit passed is 255, the largest index a byte can carry, matching readByte on the
        // way back.
        LightCommands::commandNumber(*this, input, Row::indexClass, Row::indexCommand,
                                     std::numeric_limits<unsigned char>::max());
    });
    tracked(m_on, Row::onState);
    tracked(m_index, Row::indexState);
    function(m_on, Row::onOff.single, Row::onState, LightCommands::readBool);
    function(m_index, Row::indexClass, Row::indexState, LightCommands::readByte);
    if (attributes()) {
        const auto& records = attributes()->get_scenarios();
        m_scenes.reserve(records.size());
        for (const auto& scenario : records) {
            // Null entries are dropped, so a position in m_scenes need not equal the one in the
            // attributes; find scenes by index().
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

// The first match wins if two scenarios share an index. The pointer leads into m_scenes and must
// not outlive it.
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
    // An unknown index gives a QVariant holding nullptr, which QML sees as null; an empty QVariant
    // would be undefined.
    return scenario ? QVariant::fromValue(*scenario) : QVariant::fromValue(nullptr);
}

} // namespace Vesk::Orvel::Logic::Entities
