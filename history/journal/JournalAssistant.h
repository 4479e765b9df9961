#pragma once

#include "entities/core/base/IEntity.h"
#include "model/journal/IJournalRequester.h"
#include "packets/classid/ClassId.h"

#include <QObject>
#include <QPointer>

namespace Vesk::Orvel::Synchronizer {
class PendingSession;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class JournalDSrcReader;

// The journal of one history entity as a view sees it: owns the data source the view's model
// attaches to, and sends that source's requests to the entity's journal function.
class JournalAssistant : public QObject, public Zir::IJournalRequester
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
public:
    // The session is taken for the makers' sake and not used: requests go through the entity.
    JournalAssistant(QObject* parent, IEntity* entity, Synchronizer::PendingSession* session,
                     Rozodu::ClassId::Enum journal);
    ~JournalAssistant() override;

    Q_INVOKABLE Vesk::Orvel::Logic::Entities::JournalDSrcReader* journalDS() const { return m_source; }

    // One "run" item to the journal function; nothing once the entity is gone or detached.
    void send(const Zir::JournalRequest& request) override;

    IEntity* entity() const { return m_entity.data(); }
    // The entity's storage calls this as it goes, so that an assistant a view still holds sends
    // nothing to a dead entity.
    void detachEntity() { m_entity.clear(); }

private:
    QPointer<IEntity> m_entity;
    Rozodu::ClassId::Enum m_journal;
    JournalDSrcReader* m_source;
};

} // namespace Vesk::Orvel::Logic::Entities
