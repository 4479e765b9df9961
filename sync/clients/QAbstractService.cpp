/*
 * Runs a start/stop life cycle on top of QIODevice. Both start() and stop() are synchronous: the
 * subclass's pending step runs inside the call, between two state changes, and directly connected
 * slots run before the call returns.
 */
#include "sync/clients/QAbstractService.h"

#include <QtCore/private/qiodevice_p.h>

// Takes the place of QIODevice's own private object, so it must derive from QIODevicePrivate.
class QAbstractServicePrivate : public QIODevicePrivate
{
public:
    QAbstractService::ServiceState state = QAbstractService::StoppedState;
    QAbstractService::ServiceError error = QAbstractService::UnknownServiceError;
};

QAbstractService::QAbstractService(QObject* parent)
    : QIODevice(*new QAbstractServicePrivate, parent)
{
}

QAbstractService::~QAbstractService() = default;

bool QAbstractService::isSequential() const
{
    return true;
}

void QAbstractService::close()
{
    QIODevice::close();
    // stop() accepts only RunningState, so closing during a pending step closes the device,
    // reports OperationError and leaves the state to that step.
    if (d_func()->state != StoppedState)
        stop();
}

void QAbstractService::start(const QString& name, QIODevice::OpenMode mode)
{
    if (d_func()->state != StoppedState) {
        reportError(OperationError,
                    tr("Trying to %1 when %2 or %3").arg(tr("start"), tr("running"), tr("pending is in progress")));
        return;
    }
    // Opened first, so the pending step and the slots of stateChanged find an open device.
    open(mode);
    setState(StartPendingState);
    if (onStartPending(name)) {
        setState(RunningState);
        emit running();
        return;
    }
    // Asked only after the step has failed, so a subclass can choose the code by what happened.
    // The error must go out before StoppedState, because the client's handler decides on giving up
    // by then.
    const ServiceError failure = startFailure();
    reportError(failure, failure == ContentError ? tr("Unreadable content") : tr("Loading content error"));
    setState(StoppedState);
    emit canceled();
}

void QAbstractService::stop()
{
    if (d_func()->state != RunningState) {
        reportError(OperationError,
                    tr("Trying to %1 when %2 or %3").arg(tr("stop"), tr("stopped"), tr("pending is in progress")));
        return;
    }
    setState(StopPendingState);
    onStopPending();
    setState(StoppedState);
    emit stopped();
}

QAbstractService::ServiceState QAbstractService::state() const
{
    return d_func()->state;
}

QAbstractService::ServiceError QAbstractService::serviceError() const
{
    return d_func()->error;
}

void QAbstractService::raiseInternalErrorAndClose()
{
    // Closing an open device clears its error string, so the text is there for directly connected
    // slots; serviceError() keeps the code.
    reportError(InternalError, tr("Internal protocol error"));
    close();
}

void QAbstractService::setState(ServiceState state)
{
    d_func()->state = state;
    emit stateChanged(state);
}

void QAbstractService::reportError(ServiceError code, const QString& text)
{
    Q_D(QAbstractService);
    d->error = code;
    setErrorString(text);
    emit error(code);
}
