/*
 * Keeps a table of handlers by key and passes each poll result to those under its key. An entry
 * lives from subscribe() until its object is destroyed or cleanup() empties the table; the table
 * does not own the handlers.
 */
#include "entities/core/base/IEventsScheduler.h"

#include "entities/core/base/IDistributionGroup.h"
#include "entities/core/base/IEventsHandler.h"

namespace Vesk::Orvel::Logic::Entities {

IEventsHandler::~IEventsHandler() = default;

IDistributionGroup::~IDistributionGroup() = default;

IEventsScheduler::IEventsScheduler()
    : filling(false), privateProcessing(false),
      accountMailbox{QString(), QStringLiteral("----------------"), QString(), QString()}
{
}

IEventsScheduler::~IEventsScheduler()
{
    for (const QMetaObject::Connection& watch : qAsConst(m_watches))
        QObject::disconnect(watch);
}

void IEventsScheduler::startFilling()
{
    filling = true;
}

void IEventsScheduler::stopFilling()
{
    filling = false;
}

void IEventsScheduler::subscribe(QUuid key, QObject* object)
{
    auto* handler = dynamic_cast<IEventsHandler*>(object);
    if (!handler)
        return;
    handler->fillProcessing(privateProcessing, false);
    handlers.insert(key, handler);
    // The handler pointer is captured because the object is down to its QObject part when
    // destroyed is emitted, too late for the cast. It serves only as a value to look up, and
    // remove() takes out double subscriptions too.
    m_watches.append(QObject::connect(object, &QObject::destroyed, object, [this, key, handler] {
        handlers.remove(key, handler);
    }, Qt::DirectConnection));
}

void IEventsScheduler::dispatch(QUuid key, bool valid, QJsonObject personal, QJsonObject resource,
                                QSet<QString> keys) const
{
    // A copy: a handler may be destroyed, or subscribe another, while one before it takes the
    // result; one that went meanwhile is no longer in the table and is skipped.
    const QList<IEventsHandler*> targets = handlers.values(key);
    for (IEventsHandler* handler : targets) {
        if (handlers.contains(key, handler))
            handler->fillData(valid, personal, resource, keys);
    }
}

QSet<QUuid> IEventsScheduler::dispatchKeys() const
{
    const QList<QUuid> keys = handlers.uniqueKeys();
    return QSet<QUuid>(keys.begin(), keys.end());
}

void IEventsScheduler::cleanup()
{
    // The watches stay connected; when one fires later, its remove() finds nothing.
    handlers.clear();
}

} // namespace Vesk::Orvel::Logic::Entities
