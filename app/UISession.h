#pragma once

#include "app/UISessionBase.h"

#include <memory>

namespace Vesk::Orvel::System {

// A UI session over one protocol session of type S, which it owns and follows: S's state
// and readiness reach the base's slots.
template<class S>
class UISession : public UISessionBase
{
public:
    explicit UISession(QObject* parent = nullptr)
        : UISessionBase(parent)
        , m_session(std::make_unique<S>())
    {
        m_stateConnection = QObject::connect(m_session.get(), &S::stateChanged, this,
                                             [this](int state) { sessionStateChanged(state); });
        m_readyConnection = QObject::connect(m_session.get(), &S::isReadyChanged, this,
                                             &UISessionBase::sessionIsReadyChanged);
    }

    ~UISession() override
    {
        QObject::disconnect(m_stateConnection);
        QObject::disconnect(m_readyConnection);
        m_session.reset();
    }

    bool isActive() const override { return m_session->isActive(); }
    S& session() const { return *m_session; }

private:
    std::unique_ptr<S> m_session;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_readyConnection;
};

} // namespace Vesk::Orvel::System
