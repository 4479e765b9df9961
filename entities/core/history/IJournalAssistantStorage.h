#pragma once

#include "packets/items/JIItemReader.h"

class QDateTime;
class QObject;
class QString;

namespace Vesk::Orvel {
class IStoredValueBase;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Logic::Entities {

class IJournalAssistantMgr;
class JournalAssistant;

// What the history entity uses of the journal storage, which lives with the journal views: its
// reader of journal answers, the assistant kept per key, and the hand-over of the latest record.
class IJournalAssistantStorage : public Rozodu::JIItemReader
{
public:
    ~IJournalAssistantStorage() override;
    // The assistant kept under the key for the view; a new one comes from the manager.
    virtual JournalAssistant* update(QObject* view, IJournalAssistantMgr* manager, const QString& key) = 0;
    // The record goes to the journal of the assistant kept under the key, when there is one.
    virtual void updateCurrent(const IStoredValueBase& value, const QDateTime& t, const QString& key) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
