/*
 * Extends the inherited IP description with a local address that has separate ports for control
 * and data.
 */
#pragma once

#include <QHostAddress>
#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"

namespace Vesk::Orvel::Zir {

class EibMgrAttributes : public XAttributes<EibMgrAttributes>, public IPDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QHostAddress& get_localIP() const { return m_localIP; }
    // 16 bits cover the full port range up to 65535; 0 is the value before fill runs.
    quint16 get_localControlPort() const { return m_localControlPort; }
    quint16 get_localDataPort() const { return m_localDataPort; }

private:
    QHostAddress m_localIP;
    quint16 m_localControlPort = 0;
    quint16 m_localDataPort = 0;
};

} // namespace Vesk::Orvel::Zir
