/*
 * Extends the inherited IP description with a local address and port and with a subnet and device
 * number.
 */
#pragma once

#include <QHostAddress>
#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"

namespace Vesk::Orvel::Zir {

class HdlOrTisMgrAttributes : public XAttributes<HdlOrTisMgrAttributes>, public IPDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QHostAddress& get_localIP() const { return m_localIP; }
    quint16 get_localPort() const { return m_localPort; }
    // Subnet and device are one byte each, 0 to 255, and are separate from the IP addresses.
    quint8 get_subnet() const { return m_subnet; }
    quint8 get_device() const { return m_device; }

private:
    QHostAddress m_localIP;
    quint16 m_localPort = 0;
    quint8 m_subnet = 0;
    quint8 m_device = 0;
};

} // namespace Vesk::Orvel::Zir
