#pragma once

#include <QObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ServerObject;

// Keeps one application server's properties up to date for the views; the hardware family
// completes it. Held by the live registry only, without QObject parent.
class SopraMediator : public QObject
{
    Q_OBJECT
public:
    // requestNow: ask the server for its properties at once.
    SopraMediator(const QSharedPointer<ServerObject>& server, bool requestNow);
    ~SopraMediator() override;

    const QSharedPointer<ServerObject>& server() const { return m_server; }

private:
    QSharedPointer<ServerObject> m_server;
};

} // namespace Vesk::Orvel::Logic::Entities
