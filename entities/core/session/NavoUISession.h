#pragma once

#include "app/UISession.h"

#include <QPointer>

namespace Vesk::Orvel {
class QmlGlobal;
}

namespace Vesk::Orvel::Logic {

// A UI session that loads the current project source of a project-source object, which it
// holds from start to stop.
template<class S>
class NavoUISession : public System::UISession<S>
{
public:
    explicit NavoUISession(QObject* parent = nullptr)
        : System::UISession<S>(parent)
    {
    }

    virtual void start(QmlGlobal* global) { m_global = global; }
    virtual void pause(bool paused) = 0;
    virtual void stop() { m_global = nullptr; }

protected:
    QmlGlobal* global() const { return m_global; }

private:
    QmlGlobal* m_global = nullptr;
};

} // namespace Vesk::Orvel::Logic
