/*
 * Runs a target's set-up as a loader job.
 */
#include "sync/loader/Initializer.h"

#include <QThread>

#include "sync/loader/IInitializable.h"

namespace Vesk::Orvel::Synchronizer {

// The thread is captured here because `invoke` already runs on the loader thread.
Initializer::Initializer(QEventLoop* loop, IInitializable* target)
    : QLoader(loop)
    , m_owner(QThread::currentThread())
    , m_target(target)
{
}

void Initializer::invoke()
{
    // Without a target the job does nothing, which makes it a plain pause, as in `awaitGateway`.
    if (m_target)
        m_target->init(m_owner);
}

} // namespace Vesk::Orvel::Synchronizer
