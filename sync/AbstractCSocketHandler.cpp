#include "sync/AbstractCSocketHandler.h"

#include "sync/ClientBase.h"

#include <QDebug>
#include <QMetaEnum>

namespace Vesk::Orvel::Synchronizer {

namespace {

template<typename E>
QString keyOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

} // namespace

AbstractCSocketHandler::AbstractCSocketHandler(ClientBase* client)
    : ClientHandler(client)
    , m_device(client ? client->source() : nullptr)
{
    if (!m_device)
        return;
    connect(m_device, SIGNAL(error(QAbstractSocket::SocketError)), this,
            SLOT(socketError(QAbstractSocket::SocketError)));
    connect(m_device, SIGNAL(stateChanged(QAbstractSocket::SocketState)), this,
            SLOT(stateChanged(QAbstractSocket::SocketState)));
}

AbstractCSocketHandler::~AbstractCSocketHandler()
{
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
}

void AbstractCSocketHandler::socketError(QAbstractSocket::SocketError error)
{
    if (ClientBase* owner = client())
        qDebug().noquote() << "QASS" << keyOf(error) << owner->getInfo(false);
}

void AbstractCSocketHandler::stateChanged(QAbstractSocket::SocketState state)
{
    ClientBase* owner = client();
    if (!owner)
        return;
    qDebug().noquote() << "QASS" << keyOf(state) << owner->getInfo(false);
    switch (state) {
    case QAbstractSocket::ConnectingState:
        incAttemptId();
        break;
    case QAbstractSocket::ConnectedState:
        incConnectId();
        break;
    case QAbstractSocket::UnconnectedState:
        restartOnTimeout();
        break;
    default:
        break;
    }
}

} // namespace Vesk::Orvel::Synchronizer
