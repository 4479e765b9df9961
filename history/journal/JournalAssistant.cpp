/*
 * Turns a view's journal request into one packet item addressed to the entity's journal function,
 * and owns the data source those requests come from.
 */
#include "history/journal/JournalAssistant.h"

#include "entities/core/base/IEntity.h"
#include "history/journal/JournalDSrcReader.h"
#include "model/journal/JournalRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Logic::Entities {

JournalAssistant::JournalAssistant(QObject* parent, IEntity* entity, Synchronizer::PendingSession*,
                                   Rozodu::ClassId::Enum journal)
    : QObject(parent)
    , m_entity(entity)
    , m_journal(journal)
    , m_source(new JournalDSrcReader(this))
{
}

JournalAssistant::~JournalAssistant()
{
    // Runs while the assistant is still whole, earlier than ~QObject would delete its children. A
    // deleted child leaves its parent's list, so the source is not freed twice.
    delete m_source;
}

void JournalAssistant::send(const Zir::JournalRequest& request)
{
    if (!m_entity)
        return;
    const QUuid key = QUuid::createUuid();
    auto* item = new Rozodu::SynItem(&key, 0LL);
    item->set_address(m_entity->makeAddress(m_journal, true));
    item->setAction(Rozodu::Action::run);
    item->set_data(Rozodu::createAtom(request.save()));
    m_entity->sendBundle({item});
}

} // namespace Vesk::Orvel::Logic::Entities
