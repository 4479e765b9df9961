#pragma once

#include "entities/core/alerts/IAlertNode.h"

class QDateTime;

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

// An alert source of one entity (its QObject parent) that shows its messages in one bar. Until
// the registry sets the bar's controller, messages go nowhere.
class Alert : public IAlertNode
{
    Q_OBJECT
public:
    explicit Alert(IEntity* entity);
    ~Alert() override;

    IEntity* entity() const override;
    void setController(IAlertController* controller);
    IAlertController* controller() const { return m_controller; }

    // Informs the bar, then the device.
    void accept(const QString& key) override;

    // An invalid event date becomes the current time.
    void addRawMessage(const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                       const QDateTime& eventDate);
    void addKeyMessage(const QString& key, bool alarmed, const QString& textKey, const QDateTime& date,
                       const QDateTime& eventDate);
    void deleteMessage(const QString& key);

private:
    IAlertController* m_controller = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
