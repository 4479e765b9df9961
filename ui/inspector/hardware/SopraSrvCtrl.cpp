/*
 * Follows the server's properties text and turns it into the page's "serverProp". The stored text
 * is read at completion and again on each settled change, both through updateProperties(), which
 * hands the parsing to readProperties() under a guard. The server pointer here is borrowed from
 * the one the base holds, so releaseEntity() clears it before the base lets go.
 */
#include "ui/inspector/hardware/SopraSrvCtrl.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonText.h"
#include "app/values/SopraInfo.h"
#include "entities/core/tiers/ServerObject.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

// The bundle's format version this page reads.
const char kFormatVersion[] = "1.0";

} // namespace

void SopraSrvCtrl::releaseEntity()
{
    // Disconnecting comes first because the base's release may drop the last hold on the object.
    if (m_sopra)
        disconnect(m_sopra->properties(), nullptr, this, nullptr);
    m_sopra = nullptr;
    m_requestClass = Rozodu::ClassId::Enum(0);
    ServerCtrl::releaseEntity();
}

void SopraSrvCtrl::componentComplete()
{
    ServerCtrl::componentComplete();
    m_sopra = server() ? qobject_cast<Rozodu::JIOVLSopraServer*>(server()) : nullptr;
    // Without the interface completion ends here, before any row is filled.
    if (!m_sopra)
        return;
    connect(m_sopra->properties(), &QMutable::changed, this, &SopraSrvCtrl::updateProperties);
    updateEntityInfo();
    // For another server type the class stays 0 and get() asks for nothing, yet the stored text is
    // still read and changes are still followed.
    if (server()->record()->get_type() == Zir::ServerType::Sopra)
        m_requestClass = Rozodu::ClassId::Sopra_Properties;
    // The text already held is shown before a new one is asked for.
    reset();
    if (initialGet())
        get(true);
}

void SopraSrvCtrl::get(bool)
{
    if (m_sopra && m_requestClass == Rozodu::ClassId::Sopra_Properties)
        getItems(server(), {m_requestClass});
}

void SopraSrvCtrl::reset()
{
    // Passing true treats the stored text as settled, so it is read without waiting for an answer.
    updateProperties(true);
}

void SopraSrvCtrl::updateProperties(bool settled)
{
    // Unsettled: only a request went pending, the text is not the server's answer.
    if (!settled || !m_sopra)
        return;
    runGuarded(QStringLiteral("reading the properties of server %1").arg(entityId()), [this] { readProperties(); });
}

void SopraSrvCtrl::readProperties()
{
    const QJsonObject object = parseJson(m_sopra->properties()->stored().value().toUtf8()).object();
    if (object.isEmpty())
        return;
    SopraInfo info;
    info.fill(object);
    // The version must match exactly: "1.1" is turned away as much as an empty one. At least one
    // listening endpoint is needed as well.
    if (info.vdp != QLatin1String(kFormatVersion) || !info.server || info.server->listen.isEmpty())
        return;
    // Taken once, so the entries of all endpoints share one moment.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray entries;
    const QJsonObject base = info.entryBase();
    for (int index = 0; index < info.server->listen.size(); ++index)
        info.appendNewEntry(now, index, entries, nullptr, base);
    // If no entry was appended, this is an empty object, the test below fails and the property
    // keeps its value.
    const QJsonObject first = entries.isEmpty() ? QJsonObject() : entries.first().toObject();
    if (first.contains(QLatin1String("info")))
        setProperty("serverProp", first.value(QLatin1String("info")).toObject());
}

} // namespace Vesk::Orvel::Logic::HardwareControls
