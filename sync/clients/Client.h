#pragma once

#include "sync/session/ClientBase.h"

class QTcpSocket;
class QWebSocket;

namespace Vesk::Orvel::Synchronizer {

// How each device is closed; the WebSocket closes with the normal close code.
void closeDevice(QTcpSocket* device);
void closeDevice(QWebSocket* device);

// A client over one kind of device: it owns the device (created by the concrete client and
// parented here), its start-up parameters and its state handler.
template<typename Device, typename StartupPrms, typename Handler>
class Client : public ClientBase
{
public:
    Client(QObject* parent, qint64 connectionTimeout, Device* device)
        : ClientBase(parent, connectionTimeout)
        , m_device(adopt(device))
        , m_handler(this)
    {
    }

    ~Client() override
    {
        stop();
        // The device may be in the middle of one of its own signals.
        QObject::disconnect(static_cast<QObject*>(m_device), nullptr, this, nullptr);
        m_device->setParent(nullptr);
        m_device->deleteLater();
    }

    QObject* source() const override { return m_device; }
    void close(bool) override { closeDevice(m_device); }
    bool hasValidStartup() const override { return m_prms.isValid(); }

    const StartupPrms& startupPrms() const { return m_prms; }

protected:
    Device* device() const { return m_device; }
    Handler& handler() { return m_handler; }

    // Copies the parameters and connects only from the stopped state with valid parameters.
    void startWith(const StartupPrms& prms)
    {
        if (runState() != Stopped || !prms.isValid())
            return;
        m_prms = prms;
        setRunState(Running);
        generalConnect();
    }

    void clearStartup() override { m_prms.clear(); }

private:
    Device* adopt(Device* device)
    {
        device->setParent(this);
        return device;
    }

    StartupPrms m_prms;
    Device* m_device;
    Handler m_handler;
};

} // namespace Vesk::Orvel::Synchronizer
