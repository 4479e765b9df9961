#pragma once

#include "entities/core/alerts/Alert.h"

#include <QDateTime>

namespace Vesk::Orvel {
class IStoredChannel;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Logic::Entities {

// An alert bound to one stored value of its entity: the message shows while the value is true,
// the alert is enabled and the user has some right on the device. Its event date is when the
// value turned true, kept when the message comes back.
class RozoduAlert : public Alert
{
    Q_OBJECT
public:
    // flag is accepted for the callers' sake and changes nothing. A channel whose value does not
    // convert to bool is never followed.
    RozoduAlert(const IStoredChannel* channel, const QString& messageKey, const QString& textKey, bool flag,
                bool enabled, IEntity* entity);
    ~RozoduAlert() override;

    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    bool raised() const { return m_raised; }
    QDateTime raiseTime() const { return m_raiseTime; }
    const QString& messageKey() const { return m_messageKey; }
    const QString& textKey() const { return m_textKey; }

private:
    void onPermanent(bool final, const QDateTime& t);
    void onRightsChanged();
    // No right at all on a device hides its messages.
    bool hiddenByRights() const;
    // Adds the message with the raise time, or withdraws it.
    void present(bool shown);

    const IStoredChannel* m_channel;
    QString m_messageKey;
    QString m_textKey;
    bool m_enabled;
    bool m_raised = false;
    QDateTime m_raiseTime;
};

} // namespace Vesk::Orvel::Logic::Entities
