#pragma once

#include <QMetaType>
#include <QSharedDataPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAbstractSocket;
class QMqttRequestPrivate;
class QMqttSocket;

// What a one-shot fetch asks for: the broker URL, the topics and, optionally, the persistent
// socket whose connection the fetch runs over and leaves open. Implicitly shared.
class QMqttRequest
{
public:
    explicit QMqttRequest(const QUrl& url = QUrl());
    QMqttRequest(const QMqttRequest& other);
    QMqttRequest& operator=(const QMqttRequest& other);
    ~QMqttRequest();

    QUrl url() const;
    void setUrl(const QUrl& url);

    // Never empty: no topics means every topic, "#".
    QStringList topics() const;
    void setTopics(const QStringList& topics);

    // How long to wait for a first message once the subscription is acknowledged; <= 0 waits forever.
    int idleDuration() const;
    void setIdleDuration(int ms);

    QSslConfiguration sslConfiguration() const;
    void setSslConfiguration(const QSslConfiguration& configuration);

    // Binds the request to the socket and hands it the URL (an opened socket keeps its own).
    void assign(QMqttSocket* socket);
    QMqttSocket* boundSocket() const;
    QAbstractSocket* socket() const;
    QString sessionId() const;

    bool operator==(const QMqttRequest& other) const;
    bool operator!=(const QMqttRequest& other) const { return !(*this == other); }

private:
    QSharedDataPointer<QMqttRequestPrivate> d;
};

Q_DECLARE_METATYPE(QMqttRequest)
