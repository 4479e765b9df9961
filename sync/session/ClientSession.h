#pragma once

#include "sync/session/PendingSession.h"

namespace Vesk::Orvel::Synchronizer {

class ClientBase;

// Attaches one device client at a time and routes its connect and disconnect signals.
class ClientSession : public PendingSession
{
    Q_OBJECT
public:
    explicit ClientSession(QObject* parent = nullptr);

    virtual void attach(ClientBase& client);
    virtual void detach(ClientBase& client);

protected:
    virtual void attachSignals(ClientBase& client);
    virtual void detachSignals(ClientBase& client);

protected Q_SLOTS:
    virtual void onDeviceInit() = 0;
    virtual void onDeviceDone() = 0;
};

} // namespace Vesk::Orvel::Synchronizer
