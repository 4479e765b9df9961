#pragma once

#include "packets/classid/ClassId.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Rozodu {
class JIOVLSopraServer;
}

namespace Vesk::Orvel::Logic::Entities {

class ServerObject;

// Reads one application server's properties text, as the server's properties function settles
// it, into a server information record. The text is the server's, so it is read as input from
// outside: a text that names a key twice counts as no JSON, like any unreadable text, and is
// ignored without a line. A discovery version other than the one this client speaks is logged
// once. Held by the live registry only, without QObject parent.
class SopraMediator : public QObject
{
    Q_OBJECT
public:
    // The discovery version this client reads.
    static constexpr const char* discoveryVersion = "1.0";

    // requestNow: ask the server for its properties at once (not when the project comes from a
    // broker, which answers no gets). A server without the properties function is only held.
    SopraMediator(const QSharedPointer<ServerObject>& server, bool requestNow);
    ~SopraMediator() override;

    const QSharedPointer<ServerObject>& server() const { return m_server; }

private Q_SLOTS:
    void onObtainProperties(bool settled);
    void onObtainPropertiesError(const QByteArray& error);

private:
    void readProperties();

    Rozodu::ClassId::Enum m_propertiesClass = Rozodu::ClassId::Sopra_Properties;
    QSharedPointer<ServerObject> m_server;
    Rozodu::JIOVLSopraServer* m_interface = nullptr;
    bool m_versionTold = false;
};

} // namespace Vesk::Orvel::Logic::Entities
