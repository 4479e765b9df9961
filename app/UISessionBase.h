#pragma once

#include <QObject>

namespace Vesk::Orvel::System {

// Base of the UI session: follows the protocol session's state (Idle 0, Init 1, Ready 2, as the
// state enumeration's numbers) and readiness.
class UISessionBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
public:
    explicit UISessionBase(QObject* parent = nullptr);

    virtual bool isActive() const = 0;

signals:
    void isActiveChanged(bool active);

public slots:
    void sessionStateChanged(int state);
    void sessionIsReadyChanged(bool ready);

protected:
    virtual void onActivate();
    virtual void onDeactivate();
    virtual void onReady(bool ready) = 0;
};

} // namespace Vesk::Orvel::System
