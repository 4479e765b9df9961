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

    // Reads a PUBLISH body of at least 2 bytes as its topic (and packet id when `id` is given) and
    // its payload, exactly as QMqttProtocol::parsePublishPayload reads the whole body; the payload
    // goes straight into an array of its own, so that a large message is never copied out of the
    // body it came in.
    QByteArray readPublish(quint64 remaining, QString& topic, quint16* id, int eventTime);

    // Reads a SUBACK body, logs its id and every code other than QoS 2; true when any topic was granted.
    static bool checkSubAck(const QByteArray& body);

    // The reason a read failed, without the library's generic suffix.
    static QString failureText(const std::ios_base::failure& failure);

    // The largest body accepted from a peer: the archive size limit, at most what MQTT can announce.
    static quint64 maxBodySize();

private:
    // Reads `size` bytes that sit at `offset` within one read of `whole` bytes: a failure reports
    // the progress of that whole read.
    void readPart(char* buffer, qint64 size, qint64 offset, qint64 whole, int eventTime);

    QSslSocket* m_socket;
    quint64 m_maxBody;
};
