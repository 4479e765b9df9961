#pragma once

class QObject;

namespace Vesk::Orvel::Logic::Entities {

class JournalAssistant;

// Through this a journal storage gets the assistants it keeps: the history entity makes them.
class IJournalAssistantMgr
{
public:
    virtual ~IJournalAssistantMgr();
    // The assistant kept for the view, made when needed.
    virtual JournalAssistant* assistant(QObject* view) = 0;
    // A new assistant whose QObject parent is the view.
    virtual JournalAssistant* createAssistant(QObject* view) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
