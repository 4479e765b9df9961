#pragma once

#include "packets/classid/ClassId.h"

#include <QMap>
#include <QPair>

#include <functional>

class QObject;

namespace Vesk::Orvel::Synchronizer {
class PendingSession;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;
class IEntity;
class IHistoryLbkResource;
class IJournalAssistantStorage;
class JournalAssistant;

// The journal storage, the journal assistants and the simulated journal belong to the history
// layer above this one; it registers how to make them before any project is loaded. A maker
// left empty makes nothing: the history entities then keep no storage and answer no request.
struct HistoryMakers
{
    // A storage that is a QObject child of parent.
    std::function<IJournalAssistantStorage*(QObject* parent)> storage;
    // An assistant of the view (its QObject parent) that requests the journal of the entity.
    std::function<JournalAssistant*(QObject* view, IEntity* entity, Synchronizer::PendingSession* session,
                                    Rozodu::ClassId::Enum journal)>
        assistant;
    // The simulated journal of the couple, owned by it; entries as the loopback resources key them
    // (0 the chart or journal channel, 1 the current-value channel).
    std::function<IHistoryLbkResource*(HistoryCouple* couple, const QMap<int, QPair<int, int>>& entries)> resource;
};

// Registered once, on the GUI thread, before the registries are built.
void setHistoryMakers(const HistoryMakers& makers);
const HistoryMakers& historyMakers();

} // namespace Vesk::Orvel::Logic::Entities
