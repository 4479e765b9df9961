#pragma once

#include "entities/core/base/IEntity.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// A source of messages in the alert bars: it remembers which messages the user tapped, accepts
// messages and tells the device that one was accepted.
class IAlertNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::IEntity* entity READ entity CONSTANT)
public:
    explicit IAlertNode(QObject* parent);
    ~IAlertNode() override;

    Q_INVOKABLE void setNavigated(const QString& key);
    Q_INVOKABLE void acceptMessage(const QString& key);

    bool getNavigated(const QString& key) const;
    void resetNavigated(const QString& key);

    // Tells the device of the entity that the message of a key "<class id name>/<tag>" was
    // accepted; other keys send nothing. A device hears it only from a user who may edit it.
    void trySend(const QString& key);

    virtual void accept(const QString& key) = 0;
    virtual IEntity* entity() const = 0;

private:
    QSet<QString> m_navigated;
};

} // namespace Vesk::Orvel::Logic::Entities
