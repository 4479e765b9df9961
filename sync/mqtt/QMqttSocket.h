#pragma once

#include <memory>

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMqttSocketPrivate;

// The persistent MQTT 3.1.1 connection: connects (plainly or over TLS), keeps the connection alive
// and, while opened, re-establishes a lost connection after a pause.
class QMqttSocket : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultKeepAliveInterval = 30000;   // ms between pings
    static constexpr int ReconnectDelay = 2000;              // ms before a lost connection is retried
    static constexpr int HandshakeTimeout = 10000;           // ms from TCP connect to an accepted CONNACK
    static constexpr int GoodbyeTimeout = 1000;              // ms an aborting close waits for the broker to close

    explicit QMqttSocket(QObject* parent = nullptr, int keepAliveInterval = DefaultKeepAliveInterval);
    ~QMqttSocket() override;

    QUrl url() const;
    void setUrl(const QUrl& url);
    QString sessionId() const;
    QAbstractSocket* socket() const;
    bool isValid() const;
    QAbstractSocket::SocketState state() const;

    bool publish(const QString& topic, const QByteArray& payload);
    bool subscribe(const QStringList& topics);
    bool unsubscribe(const QStringList& topics);

signals:
    void connected();
    void disconnected();
    void aboutToClose();
    void recvMessage(const QString& topic, const QByteArray& payload);
    void stateChanged(QAbstractSocket::SocketState state);

public slots:
    void open();
    void open(const QUrl& url);
    void close(bool abort);

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void _q_socketError(QAbstractSocket::SocketError error);
    void _q_stateChanged(QAbstractSocket::SocketState socketState);
    void _q_connectOperation();
    void _q_connectedOperation();
    void _q_disconnectedOperation();
    void _q_readyReadOperation();
    void _q_encryptedOperation();
    void _q_handshakeTimeout();

private:
    void attach();
    void detach();
    void start(bool adopt);
    void sendConnect();
    void setState(QAbstractSocket::SocketState state);
    void enterConnected();
    void handlePublish(int qos, quint16 id, const QString& topic, const QByteArray& payload);
    void handlePacket(quint8 type, const QByteArray& body);
    bool writeControl(const QStringList& topics, bool subscribing);
    void awaitGoodbye();

    std::unique_ptr<QMqttSocketPrivate> d;
};
