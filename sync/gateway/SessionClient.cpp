/*
 * Picks and starts the client for a project type: a TcpClient for a server, a PnxClient for the
 * other types, with the start parameters read from a stream whose layout depends on the type.
 */
#include "sync/session/SessionClient.h"

#include "sync/clients/TcpClient.h"
#include "sync/gateway/PnxClient.h"

#include <QDataStream>
#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace Vesk::Orvel::Synchronizer {

ClientBase* makeSessionClient(ProjectType::Enum type, int reconnectPauseMs)
{
    if (type == ProjectType::server)
        return new TcpClient(nullptr, reconnectPauseMs);
    return new PnxClient(nullptr, 0);
}

void startSessionClient(ClientBase& client, ProjectType::Enum type, QDataStream& in, const QString& password)
{
    // The casts below are unchecked, so the client must come from makeSessionClient() with the
    // same type.
    if (type == ProjectType::server) {
        QHostAddress address;
        quint16 port = 0;
        bool useProxy = false;
        in >> address >> port >> useProxy;
        static_cast<TcpClient&>(client).start(address, port, useProxy);
        return;
    }
    QString source;
    int attempts = 1;
    bool useProxy = false;
    if (type == ProjectType::embedded || type == ProjectType::file) {
        in >> source;
    } else {
        QUrl url;
        in >> url >> attempts;
        if (type == ProjectType::broker)
            in >> useProxy;
        source = url.toString();
    }
    // An attempt count below 1, such as 0 or -3, becomes 1 before the conversion to unsigned.
    static_cast<PnxClient&>(client).start(PnxSrcType::Enum(type), source, password,
                                          attempts > 0 ? unsigned(attempts) : 1u, useProxy);
}

} // namespace Vesk::Orvel::Synchronizer
