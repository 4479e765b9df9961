/*
 * Passes an entity's alert messages to one alert controller, naming the alert itself as their
 * source. Until setController supplies a controller, messages are dropped, not queued, so one
 * raised too early must be raised again by its owner.
 */
#include "entities/core/alerts/Alert.h"

#include "entities/core/alerts/IAlertController.h"
#include "entities/core/base/IEntity.h"

#include <QDateTime>

namespace Vesk::Orvel::Logic::Entities {

namespace {

QDateTime validOrNow(const QDateTime& t)
{
    return t.isValid() ? t : QDateTime::currentDateTime();
}

} // namespace

Alert::Alert(IEntity* entity) : IAlertNode(entity) {}

Alert::~Alert() = default;

IEntity* Alert::entity() const
{
    // The parent doubles as the entity, so giving the alert another parent would also change which
    // device its messages belong to.
    return qobject_cast<IEntity*>(parent());
}

void Alert::setController(IAlertController* controller)
{
    m_controller = controller;
}

void Alert::accept(const QString& key)
{
    if (m_controller)
        m_controller->acceptMessage(this, key);
    // This runs even without a controller, so an acceptance can reach the device when no bar is
    // set.
    trySend(key);
}

void Alert::addRawMessage(const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                          const QDateTime& eventDate)
{
    if (m_controller)
        m_controller->addRawMessage(this, key, alarmed, text, date, validOrNow(eventDate));
}

void Alert::addKeyMessage(const QString& key, bool alarmed, const QString& textKey, const QDateTime& date,
                          const QDateTime& eventDate)
{
    if (m_controller)
        m_controller->addKeyMessage(this, key, alarmed, textKey, date, validOrNow(eventDate));
}

void Alert::deleteMessage(const QString& key)
{
    if (m_controller)
        m_controller->deleteMessage(this, key);
}

} // namespace Vesk::Orvel::Logic::Entities
