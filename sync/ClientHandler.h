#pragma once

#include <QObject>

namespace Vesk::Orvel::Synchronizer {

class ClientBase;

// Follows the device of its client (its QObject parent): counts attempts and connections,
// triggers reconnection and logs each state change and error.
class ClientHandler : public QObject
{
    Q_OBJECT
public:
    explicit ClientHandler(ClientBase* client);

    ClientBase* client() const;
    void incConnectId();
    void incAttemptId();
    void restartOnTimeout();
};

} // namespace Vesk::Orvel::Synchronizer
