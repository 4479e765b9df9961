#pragma once

#include <QIODevice>
#include <QString>

class QAbstractServicePrivate;

// A byte device with a start/stop life cycle. A start runs the subclass's pending-start step
// and ends running or cancelled; a stop runs its pending-stop step. Every change is announced
// by a signal and every failure by an error code with a text (the device's error string).
class QAbstractService : public QIODevice
{
    Q_OBJECT
public:
    enum ServiceState : qint32 {
        StoppedState = 0,
        RunningState = 1,
        StartPendingState = 2,
        StopPendingState = 3,
    };
    Q_ENUM(ServiceState)

    enum ServiceError : qint32 {
        LoadingError = 0,
        InternalError = 1,
        OperationError = 2,
        // The content was obtained but is not what the service serves (bytes of no project).
        ContentError = 3,
        UnknownServiceError = -1,
    };
    Q_ENUM(ServiceError)

    explicit QAbstractService(QObject* parent = nullptr);
    ~QAbstractService() override;

    bool isSequential() const override;
    void close() override;

    virtual void start(const QString& name, QIODevice::OpenMode mode);
    virtual void stop();

    ServiceState state() const;
    ServiceError serviceError() const;

Q_SIGNALS:
    void running();
    void canceled();
    void stopped();
    void error(QAbstractService::ServiceError error);
    void stateChanged(QAbstractService::ServiceState state);

protected:
    virtual bool onStartPending(const QString& name) = 0;
    virtual void onStopPending() = 0;
    // The error a failed pending-start step is reported with.
    virtual ServiceError startFailure() const { return LoadingError; }
    // For bytes that cannot be understood: InternalError, then close (which stops).
    void raiseInternalErrorAndClose();

private:
    void setState(ServiceState state);
    void reportError(ServiceError code, const QString& text);

    Q_DECLARE_PRIVATE(QAbstractService)
    Q_DISABLE_COPY(QAbstractService)
};
