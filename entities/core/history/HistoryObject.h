#pragma once

#include "entities/core/base/IEntity.h"
#include "entities/core/history/IJournalAssistantMgr.h"
#include "packets/interfaces/live/generic/JIOVLHistoryJournal.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class IJournalAssistantStorage;

// The live journal of the project: the latest record of the building as a channel, and the
// journal assistant of each view. It takes no reference itself: the session subscribes it while
// a project is active.
class HistoryObject : public IEntity, public Rozodu::JIOVLHistoryJournal, public IJournalAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLHistoryJournal)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* current READ currentChannel CONSTANT)
public:
    HistoryObject(int id, const QString& name, Synchronizer::INavoManager* manager);
    ~HistoryObject() override;

    Rozodu::OVLFUnit<QJsonObject, 1>* current() override;
    // Null while the journal layer has registered no storage.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::JournalAssistant* assistant(QObject* view) override;
    JournalAssistant* createAssistant(QObject* view) override;

    // "Ferro/State/<project>/<tail>/#" per tail, whatever the broker protocol.
    QStringList buildTopics(int projectId, const QStringList& tails) const override;
    int addRef() override;
    int release() override;
    int entityType() const override;

    // Null while the journal layer has registered no storage.
    IJournalAssistantStorage* storage() const { return m_storage; }

private:
    IStoredChannelProp* currentChannel() { return m_current; }
    void onCurrentPermanent(bool final, const QDateTime& t);

    Rozodu::OVLFUnit<QJsonObject, 1>* m_current;
    IJournalAssistantStorage* m_storage = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
