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

bool QLoader::runStage(void (QLoader::*stage)())
{
    // The job's own message, at debug level: the caller sees failed() and reports the load.
    return runGuarded([this, stage] { (this->*stage)(); },
                      [](const QString& text) {
                          if (text.isEmpty())
                              qCDebug(lcApp, "loader job failed with an unknown exception");
                          else
                              qCDebug(lcApp).noquote() << text;
                      });
}

bool QLoader::exec(int delayMs)
{
    return exec(delayMs, -1);
}

bool QLoader::exec(int delayMs, int followUpDelayMs)
{
    QEventLoop* loop = m_loop;
    QEventLoop ownLoop;
    if (!loop)
        loop = &ownLoop;
    // The job object stays with its caller's thread (so the caller may delete it afterwards);
    // only `invoke()` and `followUp()` run on the worker thread. Their delays elapse there too:
    // the caller's thread may be held meanwhile (a window's first frame holds the GUI thread
    // until it is drawn), and a timer of its own would only fire once it is free again; a
    // follow-up handed over through that thread would start late by as much.
    auto* worker = new QThread;
    QSemaphore cancelled;
    const auto c1 = connect(
        worker, &QThread::started, worker,
        [this, worker, &cancelled, delayMs, followUpDelayMs] {
            if (cancelled.tryAcquire(1, std::max(delayMs, 0))) {
                worker->quit();
                return;
            }
            if (!runStage(&QLoader::invoke))
                m_failed = true;
            // A job that failed, by throwing or by saying so, has nothing to follow up.
            if (!m_failed && followUpDelayMs >= 0) {
                if (cancelled.tryAcquire(1, followUpDelayMs)) {
                    worker->quit();
                    return;
                }
                runStage(&QLoader::followUp);
            }
            emit finished();
        },
        Qt::DirectConnection);
    const auto c2 = connect(this, &QLoader::finished, worker, &QThread::quit, Qt::DirectConnection);
    const auto c3 = connect(this, &QLoader::finished, loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();

    const int code = loop->exec();
    // A loop ended before a delay ran out leaves a stage that never starts.
    cancelled.release();
    worker->wait();
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    delete worker;
    return code != 0;
}

} // namespace Vesk::Orvel
