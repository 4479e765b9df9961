#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>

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
    // The next stop of the device gives up at once with the client's contentRejected().
    void rejectContent();

protected:
    // The debug line of every state change and error: "QASS", the enumerator key and the
    // client's description.
    template<typename E>
    void logChange(E value) const
    {
        logLine(QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value))));
    }

private:
    void logLine(const QString& key) const;
};

} // namespace Vesk::Orvel::Synchronizer
