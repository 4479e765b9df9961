#pragma once

#include "entities/core/history/IJournalAssistantStorage.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// The journal assistants of one history entity, one per key, and the entity's reader of journal
// answers: an answer goes to the assistant named by its address tag, a live record to the
// assistant of the key given. The assistants belong to their owners, not to the storage.
class JournalAssistantStorage : public QObject, public IJournalAssistantStorage
{
    Q_OBJECT
public:
    explicit JournalAssistantStorage(QObject* parent);
    // Detaches the entity from every assistant still kept: one whose owner is a view outlives the
    // entity when the project goes.
    ~JournalAssistantStorage() override;

    // The assistant kept under the key when the owner (the storage itself for none) is its
    // parent; else the kept one is deleted and the manager makes a new one for the owner.
    JournalAssistant* update(QObject* owner, IJournalAssistantMgr* manager, const QString& key) override;
    JournalAssistant* object(const QString& key) const { return m_assistants.value(key); }
    // A value that holds no JSON object is ignored.
    void updateCurrent(const IStoredValueBase& value, const QDateTime& t, const QString& key) override;

    void ProcessSynItem(const Rozodu::SynItem* item) override;
    // Acknowledgements of journal requests are not shown.
    void ProcessAckItem(const Rozodu::AckItem*) override {}

private:
    QMap<QString, JournalAssistant*> m_assistants;
    QMap<QString, QMetaObject::Connection> m_connections;
};

} // namespace Vesk::Orvel::Logic::Entities
