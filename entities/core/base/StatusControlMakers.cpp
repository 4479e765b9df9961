/*
 * Keeps one maker per kind in a table indexed by the enum's value and asks them in that order.
 */
#include "entities/core/base/StatusControlMakers.h"

#include <array>

namespace Vesk::Orvel::Logic::Entities {

namespace {

std::array<StatusControlMaker, 3>& makers()
{
    // Local to the function, so the table is built on first use, whichever caller comes first.
    static std::array<StatusControlMaker, 3> all;
    return all;
}

} // namespace

void setStatusControlMaker(StatusControlKind kind, StatusControlMaker maker)
{
    makers()[static_cast<size_t>(kind)] = std::move(maker);
}

Engine::StatusControl* makeStatusControl(QObject* entity)
{
    if (!entity)
        return nullptr;
    for (const auto& maker : makers()) {
        if (!maker)
            continue;
        if (Engine::StatusControl* control = maker(entity))
            return control;
    }
    return nullptr;
}

} // namespace Vesk::Orvel::Logic::Entities
