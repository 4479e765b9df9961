#pragma once

#include <memory>

#include <QAbstractSocket>
#include <QIODevice>
#include <QStringList>

#include "sync/mqtt/QMqttRequest.h"

class QMqttAccessManager;
class QMqttReplyPrivate;

// One fetch of a single message: connect, subscribe, keep the first payload, unsubscribe, finish.
// Read-only and sequential; the payload is readable once finished() came with NoError.
class QMqttReply : public QIODevice
{
    Q_OBJECT

public:
    enum MqttError {
        NoError = 0,
        ConnectionRefusedError = 1,
        RemoteHostClosedError = 2,
        HostNotFoundError = 3,
        TimeoutError = 4,
        SslHandshakeFailedError = 5,
        UnknownNetworkError = 99,
    };
    Q_ENUM(MqttError)

    // Bound on the TLS handshake and CONNACK, and on the UNSUBACK once the first message is in.
    static constexpr int AnswerTimeout = 10000;

    ~QMqttReply() override;

    MqttError error() const;
    QMqttRequest request() const;
    QMqttAccessManager* manager() const;
    bool isSessionDone() const;

    // What readAll() gives, without copying a large payload through the device's buffer.
    QByteArray takeAll();

    bool isSequential() const override;
    qint64 bytesAvailable() const override;

signals:
    void finished();

protected:
    QMqttReply(const QMqttRequest& request, QObject* parent);

    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void _q_socketError(QAbstractSocket::SocketError socketError);
    void _q_stateChanged(QAbstractSocket::SocketState socketState);
    void _q_startOperation();
    void _q_connectedOperation();
    void _q_disconnectedOperation();
    void _q_readyReadOperation();
    void _q_subscribeOperation(const QStringList& topics, ushort id);
    void _q_unsubscribeOperation(const QStringList& topics, ushort id);
    void _q_encryptedOperation();

private:
    friend class QMqttAccessManager;

    void setup();
    void setManager(QMqttAccessManager* manager);
    void sendConnect();
    void subscribe(bool subscribing);
    void handlePublish(int qos, quint16 id, QByteArray payload);
    void handlePacket(quint8 first, const QByteArray& body);
    void finish();
    void stop();
    void closeSocket();
    void armAnswerTimer();
    void stopAnswerTimer();

    std::unique_ptr<QMqttReplyPrivate> d;
};
