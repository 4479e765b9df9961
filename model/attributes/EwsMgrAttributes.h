/*
 * Gathers the server address, account, polling and time zone settings of one manager in a single
 * record; the numbers are 0 and the texts empty until fill runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QUrl>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EwsMgrAttributes : public XAttributes<EwsMgrAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QUrl& get_url() const { return m_url; }
    const QString& get_login() const { return m_login; }
    const QString& get_password() const { return m_password; }
    quint32 get_pollRate() const { return m_pollRate; }
    const QString& get_domain() const { return m_domain; }
    // An index, not an offset in hours or minutes, so do not use it in time arithmetic directly.
    quint16 get_timeZoneIndex() const { return m_timeZoneIndex; }
    const QString& get_distributionGroup() const { return m_distributionGroup; }
    // Counted in days and limited to 255 by its 8-bit type.
    quint8 get_daysToPasswordExpirationWarning() const { return m_daysToPasswordExpirationWarning; }

private:
    QUrl m_url;
    QString m_login;
    QString m_password;
    quint32 m_pollRate = 0;
    QString m_domain;
    quint16 m_timeZoneIndex = 0;
    QString m_distributionGroup;
    quint8 m_daysToPasswordExpirationWarning = 0;
};

} // namespace Vesk::Orvel::Zir
