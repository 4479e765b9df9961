#include "app/QLoader.h"

#include "app/ErrorBoundary.h"
#include "app/log/AppLog.h"

#include <QDebug>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>

#include <algorithm>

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
    // only `invoke()` runs on the worker thread. The start delay elapses there too: the caller's
    // thread may be held meanwhile (a window's first frame holds the GUI thread until it is
    // drawn), and a timer of its own would only fire once it is free again.
    auto* worker = new QThread;
    QSemaphore cancelled;
    const auto c1 = connect(
        worker, &QThread::started, worker,
        [this, worker, &cancelled, delayMs] {
            if (cancelled.tryAcquire(1, std::max(delayMs, 0)))
                worker->quit();
            else
                run();
        },
        Qt::DirectConnection);
    const auto c2 = connect(this, &QLoader::finished, worker, &QThread::quit, Qt::DirectConnection);
    const auto c3 = connect(this, &QLoader::finished, loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();

    const int code = loop->exec();
    // A loop ended before the delay ran out leaves a job that never starts.
    cancelled.release();
    worker->wait();
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    delete worker;
    return code != 0;
}

} // namespace Vesk::Orvel
