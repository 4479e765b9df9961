/*
 * Follows the properties function of one live server and checks the discovery version in its text.
 * The constructor connects to the function's signals and then, if asked, requests the value; each
 * settled change runs the reader inside a guard. Without the interface nothing is connected, so
 * nothing is read.
 */
#include "entities/core/tiers/SopraMediator.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonText.h"
#include "app/values/SopraInfo.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/tiers/ServerObject.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"

#include <QJsonObject>

namespace Vesk::Orvel::Logic::Entities {

SopraMediator::SopraMediator(const QSharedPointer<ServerObject>& server, bool requestNow)
    : m_server(server)
    , m_interface(server ? qobject_cast<Rozodu::JIOVLSopraServer*>(server.data()) : nullptr)
{
    if (!m_interface)
        return;
    Rozodu::OVLFUnit<QString, 1>* properties = m_interface->properties();
    connect(properties, &QMutable::changed, this, &SopraMediator::onObtainProperties);
    connect(properties, &QMutable::error, this, &SopraMediator::onObtainPropertiesError);
    // Requested only after the connections are made, so that an answer coming at once is not
    // missed.
    if (requestNow)
        m_server->getBundle(&m_propertiesClass, 1);
}

SopraMediator::~SopraMediator() = default;

void SopraMediator::onObtainProperties(bool settled)
{
    // Unsettled: a command was only marked pending, the text is not the server's yet.
    if (!settled || !m_interface)
        return;
    runGuarded(QStringLiteral("reading the properties of server %1").arg(m_server->devId()),
               [this] { readProperties(); });
}

void SopraMediator::onObtainPropertiesError(const QByteArray&)
{
    // The properties stay as they were; the inspector's control shows the error.
}

void SopraMediator::readProperties()
{
    const QString text = m_interface->properties()->stored().value();
    const QJsonDocument document = parseJson(text.toUtf8());
    const QJsonObject object = document.object();
    // A document that holds an array or nothing also gives an empty object and ends here.
    if (object.isEmpty())
        return;
    SopraInfo info;
    info.fill(object);
    const QJsonValue vdp = object.value(QLatin1String("vdp"));
    // A missing or ill-typed version was logged by the record already.
    if (m_versionTold || !vdp.isString() || info.vdp == QLatin1String(discoveryVersion))
        return;
    // Set before logging and never cleared: after a line for "1.1", a later "1.2" stays silent.
    m_versionTold = true;
    // The arg() call with two texts fills %2 and %3 in one pass, so a "%3" inside the server's
    // version is not replaced in turn.
    qCWarning(lcEntitiesCore, "%s",
              qPrintable(QStringLiteral("server %1 speaks discovery version %2, this client %3")
                             .arg(m_server->devId())
                             .arg(info.vdp, QLatin1String(discoveryVersion))));
}

} // namespace Vesk::Orvel::Logic::Entities
