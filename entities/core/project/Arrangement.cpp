/*
 * Copies one stored view into a form the scene can read; a null record leaves it with a default
 * camera and no models or widgets.
 */
#include "entities/core/project/Arrangement.h"

#include "model/Arrangement.h"

namespace Vesk::Orvel::Logic::Entities {

Arrangement::Arrangement(const Zir::Arrangement* record)
{
    if (!record)
        return;
    aspect = Aspect(record->get_position(), record->get_center());
    for (const auto& entry : record->get_models()) {
        if (!entry)
            continue;
        // A model listed twice takes its last entry.
        models.insert(entry->get_id(), ModelInfo{entry->get_position(), entry->get_visibility() ? 1.0f : 0.0f});
    }
    for (const auto& widget : record->get_widget())
        widgets.append(widget.constData());
}

bool Arrangement::modelVisible(int modelId) const
{
    // A model the view does not list counts as hidden; one at 0.2 in mid-move already counts as
    // visible.
    const auto it = models.constFind(modelId);
    return it != models.constEnd() && it->visibility > 0.0f;
}

} // namespace Vesk::Orvel::Logic::Entities
