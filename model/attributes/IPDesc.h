/*
 * Holds an address and port for the attribute classes that inherit it and call fillDesc() from
 * their own fill().
 */
#pragma once

#include <QHostAddress>
#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class IPDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QHostAddress& get_ip() const { return m_ip; }
    quint16 get_port() const { return m_port; }

protected:
    QHostAddress m_ip;
    quint16 m_port = 0;
};

} // namespace Vesk::Orvel::Zir
