#pragma once

#include "app/QLoader.h"

class QThread;

namespace Vesk::Orvel::Synchronizer {

class IInitializable;

// The loader job that runs a target's `init` on a loader thread, handing it the thread that
// created the job.
class Initializer : public QLoader
{
    Q_OBJECT
public:
    Initializer(QEventLoop* loop, IInitializable* target);

    QThread* owner() const { return m_owner; }

protected:
    void invoke() override;

private:
    QThread* m_owner;
    IInitializable* m_target;
};

} // namespace Vesk::Orvel::Synchronizer
