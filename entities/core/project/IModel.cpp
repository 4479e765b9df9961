#include "entities/core/project/IModel.h"

namespace Vesk::Orvel::Logic::Entities {

IModel::IModel(QObject* location, const Zir::Location::Model& record)
    : QObject(location)
    , m_id(record.get_id())
{
    for (const auto& transition : record.get_transitions()) {
        if (!transition)
            continue;
        (transition->get_sameLevel() ? m_neighbours : m_subLocs).insert(transition->get_locationID());
    }
    // The first control of an enginery decides whether it is clickable on this model.
    for (const auto& control : record.get_controls()) {
        if (!control)
            continue;
        const auto engineryId = static_cast<unsigned int>(control->get_engineryID());
        if (!m_ctrlActiveMap.contains(engineryId))
            m_ctrlActiveMap.insert(engineryId, control->get_clickable());
    }
}

} // namespace Vesk::Orvel::Logic::Entities
