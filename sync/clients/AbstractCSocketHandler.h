#pragma once

#include "sync/clients/ClientHandler.h"

#include <QAbstractSocket>

namespace Vesk::Orvel::Synchronizer {

// The handler of the two socket clients (TCP and WebSocket); both devices carry the same
// error and state signals, so it connects to them by signature.
class AbstractCSocketHandler : public ClientHandler
{
    Q_OBJECT
public:
    explicit AbstractCSocketHandler(ClientBase* client);
    ~AbstractCSocketHandler() override;

public Q_SLOTS:
    void socketError(QAbstractSocket::SocketError error);
    void stateChanged(QAbstractSocket::SocketState state);

private:
    QObject* m_device = nullptr;
};

} // namespace Vesk::Orvel::Synchronizer
