/*
 * Closes either kind of device under one overloaded name, so the Client template needs no case
 * distinction.
 */
#include "sync/clients/Client.h"

#include <QTcpSocket>
#include <QWebSocket>

namespace Vesk::Orvel::Synchronizer {

void closeDevice(QTcpSocket* device)
{
    device->close();
}

void closeDevice(QWebSocket* device)
{
    device->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

} // namespace Vesk::Orvel::Synchronizer
