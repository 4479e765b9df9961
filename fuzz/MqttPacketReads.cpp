// MQTT packets as the broker connection receives them: a real socket that the connection
// adopts as an accepted broker connection, fed one input and then its end (a reset).
#include "fuzz/FuzzBodies.h"
#include "fuzz/LoopbackPair.h"

#include "app/settings/CoreOptions.h"
#include "sync/mqtt/QMqttSocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSslSocket>

#include <unistd.h>

namespace BelvoFuzz {

void mqttPackets(const QByteArray& bytes)
{
    // The client's options, as the program holds them from its start: without them each new
    // connection reads its size limit from the settings file again.
    static Vesk::Orvel::System::CoreOptions options;
    // What a socket holds without a reader: a larger input would block its own writer.
    const QByteArray input = bytes.left(64 * 1024);
    LoopbackPair pair;
    if (!pair.isOpen())
        return;
    if (!pair.send(input)) {
        ::close(pair.theirs);
        return;
    }
    QMqttSocket connection(nullptr, 60000);
    if (!connection.socket()->setSocketDescriptor(pair.theirs)) {
        ::close(pair.theirs);
        return;
    }
    qint64 received = 0;
    QObject::connect(&connection, &QMqttSocket::recvMessage,
                     [&](const QString& topic, const QByteArray& payload) { received += topic.size() + payload.size(); });
    // The end right behind the bytes: the reader gets every byte queued before the reset, and a
    // packet cut short must not leave it waiting for the rest.
    QDeadlineTimer deadline(2000);
    while (!pair.delivered() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    pair.reset();
    connection.open();
    // Until the connection has read the input to its end (or given up on it).
    while (connection.socket()->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        connection.socket()->waitForReadyRead(1);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace BelvoFuzz
