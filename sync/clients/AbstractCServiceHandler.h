#pragma once

#include "sync/clients/ClientHandler.h"
#include "sync/clients/QAbstractService.h"

namespace Vesk::Orvel::Synchronizer {

// The handler of the gateway client: follows the service's states instead of a socket's.
class AbstractCServiceHandler : public ClientHandler
{
    Q_OBJECT
public:
    explicit AbstractCServiceHandler(ClientBase* client);
    ~AbstractCServiceHandler() override;

public Q_SLOTS:
    void serviceError(QAbstractService::ServiceError error);
    void stateChanged(QAbstractService::ServiceState state);

private:
    QObject* m_service = nullptr;
};

} // namespace Vesk::Orvel::Synchronizer
