#pragma once

#include <memory>

#include <QObject>

class QMqttAccessManagerPrivate;
class QMqttReply;
class QMqttRequest;

// Creates one-shot replies and tells, once per reply, when each has finished.
class QMqttAccessManager : public QObject
{
    Q_OBJECT

public:
    explicit QMqttAccessManager(QObject* parent = nullptr);
    ~QMqttAccessManager() override;

    // The reply is a child of the manager; the caller deletes it when done with it.
    QMqttReply* exec(const QMqttRequest& request);

signals:
    void finished(QMqttReply* reply);

protected:
    virtual QMqttReply* createRequest(const QMqttRequest& request);

private slots:
    void _q_replyFinished();

private:
    std::unique_ptr<QMqttAccessManagerPrivate> d;
};
