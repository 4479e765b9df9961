/*
 * Ties one text unit to the twin's reference count: it is registered when the count reaches 1 and
 * removed when the count returns to 0.
 */
#include "entities/hardware/simulated/SopraCouple.h"

#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

SopraCouple::SopraCouple(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
    : ServerCplTemplate(record, managers, manager), m_properties(new Rozodu::LbkFUnit<QString>(this))
{
    m_properties->setFeedback(Rozodu::LbkFUnitBase::AckAndState);
    m_properties->setAckDelay(300);
    m_properties->setSynDelay(1200);
    m_properties->setClsId(Rozodu::ClassId::Sopra_Properties);
    m_properties->link(manager);
    // Comes last, so the unit has its class id, delays and manager link before the twin is first
    // referenced.
    referenceFromBirth();
}

SopraCouple::~SopraCouple() = default;

int SopraCouple::addRef()
{
    const int count = ServerCplTemplate::addRef();
    if (count == 1)
        listen(m_properties);
    return count;
}

int SopraCouple::release()
{
    const int count = ServerCplTemplate::release();
    if (count == 0)
        shutdown(m_properties);
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
