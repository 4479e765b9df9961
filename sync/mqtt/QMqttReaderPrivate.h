#pragma once

#include <ios>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "sync/mqtt/QMqttProtocol.h"

class QSslConfiguration;
class QSslSocket;

// Blocking reader of whole MQTT packets off a socket it does not own. Failures are thrown as
// std::ios_base::failure with the reason as text; the packet being read is lost.
class QMqttReaderPrivate
{
public:
    explicit QMqttReaderPrivate(QSslSocket* socket);

    QSslSocket* socket() const { return m_socket; }

    // True once enableSsl() has configured the socket: every connection over it is then encrypted.
    bool isSslEnabled() const;
    static void enableSsl(QSslSocket* socket, const QSslConfiguration& configuration);

    void readRawData(char* buffer, qint64 size, int eventTime);
    QMqttProtocol::OpCode readHeader(quint64* remaining, QMqttProtocol::QoS* qos, bool* dup, bool* retain);

    // Reads a body of the announced size, refusing sizes above the cap before anything is allocated;
    // the buffer grows with the bytes that really arrive.
    QByteArray readBody(quint64 remaining, int eventTime);

    // Reads a SUBACK body, logs its id and every code other than QoS 2; true when any topic was granted.
    static bool checkSubAck(const QByteArray& body);

    // The reason a read failed, without the library's generic suffix.
    static QString failureText(const std::ios_base::failure& failure);

    // The largest body accepted from a peer: the archive size limit, at most what MQTT can announce.
    static quint64 maxBodySize();

private:
    QSslSocket* m_socket;
    quint64 m_maxBody;
};
