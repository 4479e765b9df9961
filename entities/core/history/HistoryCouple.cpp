/*
 * Serves journal requests in the simulated gateway: feedback from the reader unit reaches
 * __journal, which hands key and request to the resource built by the registered maker. The reader
 * listens from the first reference until the last one is released.
 */
#include "entities/core/history/HistoryCouple.h"

#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/history/HistoryMakers.h"
#include "entities/core/history/IHistoryLbkResource.h"
#include "model/ZirEnums.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"

#include <QJsonObject>

namespace Vesk::Orvel::Logic::Entities {

HistoryCouple::HistoryCouple(int id, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(id, QUuid::createUuid(), name, manager)
    , m_reader(new Rozodu::LbkDataSetFUnit(this))
{
    m_reader->setClsId(Rozodu::ClassId::History_Journal);
    connect(m_reader, &Rozodu::LbkDataSetFUnit::feedback, this, &HistoryCouple::__journal);
    // The maker is looked up only here, so it must be registered before construction; otherwise
    // m_resource stays null for the life of the object.
    if (const HistoryMakers& makers = historyMakers(); makers.resource) {
        const int journal = Rozodu::ClassId::History_Journal;
        m_resource.reset(makers.resource(this, {{0, qMakePair(journal, journal)}}));
    }
    // Comes last, so that the subscription from birth finds the reader with its class id and
    // handler in place.
    referenceFromBirth();
}

HistoryCouple::~HistoryCouple() = default;

int HistoryCouple::addRef()
{
    // The count returned by the base class singles out the step from 0 to 1; further references do
    // not listen again.
    const int count = IEntity::addRef();
    if (count == 1)
        listen(m_reader);
    return count;
}

int HistoryCouple::release()
{
    const int count = IEntity::release();
    if (count == 0)
        shutdown(m_reader);
    return count;
}

int HistoryCouple::entityType() const
{
    return Zir::EntityType::History;
}

void HistoryCouple::__journal(const QUuid& key, const QJsonObject& request)
{
    if (!m_resource) {
        qCDebug(lcEntitiesCore, "%s", qPrintable(QStringLiteral("journal request %1 unanswered: no simulated journal")
                                                     .arg(key.toString(QUuid::WithoutBraces))));
        return;
    }
    m_resource->sendWrite(key, request);
}

} // namespace Vesk::Orvel::Logic::Entities
