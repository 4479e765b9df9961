#include "history/chart/ChartAssistantStorage.h"

#include "app/ChartProxies.h"
#include "app/ErrorBoundary.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/HistoryResponses.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

IChartAssistantMgr::~IChartAssistantMgr() = default;

ChartAssistantStorage::ChartAssistantStorage(QObject* parent)
    : QObject(parent)
{
}

ChartAssistantStorage::~ChartAssistantStorage()
{
    // The removal functions point into this storage; assistants that are its own children die
    // after this body, and the others live on with their owners.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    for (ChartAssistant* assistant : qAsConst(m_assistants))
        assistant->detach();
}

ChartAssistant* ChartAssistantStorage::update(QObject* owner, IChartAssistantMgr* manager, const QString& key)
{
    if (owner == this)
        return nullptr;
    QObject* context = owner ? owner : this;
    if (ChartAssistant* kept = m_assistants.value(key)) {
        if (kept->retired()) {
            // Its deletion is scheduled already; it is forgotten now, so that the owner gets a
            // living one.
            disconnect(m_connections.take(key));
            m_assistants.remove(key);
        } else if (kept->parent() == context) {
            return kept;
        } else {
            // Its destroyed signal takes the key off.
            delete kept;
        }
    }
    if (!manager)
        return nullptr;
    ChartAssistant* made = manager->createAssistant(context);
    if (!made)
        return nullptr;
    m_assistants.insert(key, made);
    m_connections.insert(key, connect(made, &QObject::destroyed, made, [this, key, made] {
        // Only the assistant kept under the key takes it off.
        if (m_assistants.value(key) == made)
            m_assistants.remove(key);
    }, Qt::DirectConnection));
    return made;
}

ChartAssistant* ChartAssistantStorage::object(const QString& key) const
{
    return m_assistants.value(key);
}

void ChartAssistantStorage::updateCurrent(const QVariant& value, bool valid, const QDateTime& time, bool empty,
                                          const QString& key)
{
    if (!m_assistants.contains(key) || !value.canConvert<double>())
        return;
    feed(value.toDouble(), valid, time, empty, key);
}

void ChartAssistantStorage::updateCurrent(const QJsonValue& value, bool valid, const QDateTime& time, bool empty,
                                          const QString& key)
{
    if (!value.isDouble())
        return;
    feed(value.toDouble(), valid, time, empty, key);
}

void ChartAssistantStorage::feed(double value, bool valid, const QDateTime& time, bool empty, const QString& key)
{
    ChartAssistant* assistant = m_assistants.value(key);
    ChartDSrcReader* source = assistant ? assistant->chartDS() : nullptr;
    if (!source)
        return;
    emit source->jsonChartProxy()->updateCurrent(qMakePair(qreal(value), valid), time, empty);
}

void ChartAssistantStorage::ProcessSynItem(const Rozodu::SynItem* item)
{
    if (!item)
        return;
    const Rozodu::Address* address = item->get_address();
    ChartAssistant* assistant = m_assistants.value(address ? address->tag() : QString());
    if (!assistant)
        return;
    // Anything but a JSON object holder is no chart answer.
    const auto* holder = dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(item->get_data());
    if (!holder)
        return;
    runGuarded(QStringLiteral("chart answer"), [&] {
        System::prosessChartResponse(holder->value(), item->timestamp(), assistant->requesters());
    });
}

void ChartAssistantStorage::ProcessAckItem(const Rozodu::AckItem* item)
{
    Q_UNUSED(item)
}

} // namespace Vesk::Orvel::Logic::Entities
