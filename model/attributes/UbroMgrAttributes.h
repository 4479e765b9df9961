/*
 * Adds an SSL switch, two link texts, a broadcast text and a geographic position to the login
 * description. All are read through const getters.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/LoginDesc.h"

namespace Vesk::Orvel::Zir {

class UbroMgrAttributes : public XAttributes<UbroMgrAttributes>, public LoginDesc
{
public:
    void fill(const QJsonObject& object) override;

    bool get_ssl() const { return m_ssl; }
    const QString& get_upLink() const { return m_upLink; }
    const QString& get_downLink() const { return m_downLink; }
    double get_latitude() const { return m_latitude; }
    double get_longitude() const { return m_longitude; }
    int get_altitude() const { return m_altitude; }
    const QString& get_broadcast() const { return m_broadcast; }

private:
    bool m_ssl = false;
    QString m_upLink;
    QString m_downLink;
    // Position 0, 0 at altitude 0 is both the default and a valid place, so zeros alone do not
    // tell that a position is missing.
    double m_latitude = 0;
    double m_longitude = 0;
    int m_altitude = 0;
    QString m_broadcast;
};

} // namespace Vesk::Orvel::Zir
