#include "app/QLoader.h"

#include "app/ErrorBoundary.h"
#include "app/log/AppLog.h"

#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace Vesk::Orvel {

QLoader::QLoader(QEventLoop* loop, QObject* parent)
    : QObject(parent)
    , m_loop(loop)
{
}

void QLoader::run()
{
    // The job's own message, at debug level: the caller sees failed() and reports the load.
    runGuarded([this] { invoke(); },
               [this](const QString& text) {
                   if (text.isEmpty())
                       qCDebug(lcApp, "loader job failed with an unknown exception");
                   else
                       qCDebug(lcApp).noquote() << text;
                   m_failed = true;
               });
    emit finished();
}

bool QLoader::exec(int delayMs)
{
    QEventLoop* loop = m_loop;
    QEventLoop ownLoop;
    if (!loop)
        loop = &ownLoop;
    // The job object stays with its caller's thread (so the caller may delete it afterwards);
    // only `invoke()` runs on the worker thread.
    auto* worker = new QThread;
    const auto c1 = connect(worker, &QThread::started, worker, [this] { run(); }, Qt::DirectConnection);
    const auto c2 = connect(this, &QLoader::finished, worker, &QThread::quit, Qt::DirectConnection);
    const auto c3 = connect(this, &QLoader::finished, loop, &QEventLoop::quit, Qt::QueuedConnection);

    // The start timer is owned by a helper that dies with this call, so a loop ended before the
    // timer fires leaves nothing behind that could start the thread later.
    QObject timerOwner;
    QTimer::singleShot(delayMs, &timerOwner, [worker] { worker->start(); });

    const int code = loop->exec();
    worker->wait();
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    delete worker;
    return code != 0;
}

} // namespace Vesk::Orvel
