/*
 * Runs the in-process gateway as a client's device, whose running, readyRead and stopped signals
 * feed the base class. generalConnect() hands the stored parameters to the gateway, whose start
 * waits in nested event loops. Meanwhile abortConnection() can break that wait, and event() holds
 * back the client's deletion.
 */
#include "sync/gateway/PnxClient.h"

#include <QEvent>
#include <QMetaEnum>
#include <QUrl>

namespace Vesk::Orvel::Synchronizer {

namespace {

QString kindKey(PnxSrcType::Enum kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<PnxSrcType::Enum>().valueToKey(kind));
}

} // namespace

PnxClient::PnxClient(QObject* parent, qint64 connectionTimeout)
    : Client(parent, connectionTimeout, new QPnxService)
{
    connect(device(), &QAbstractService::running, this, &ClientBase::deviceInit);
    connect(device(), &QIODevice::readyRead, this, &ClientBase::readyRead);
    connect(device(), &QAbstractService::stopped, this, &ClientBase::deviceDone);
}

PnxClient::~PnxClient()
{
    // Called here because virtual calls from a base destructor no longer reach this class's
    // overrides.
    stop();
}

void PnxClient::start(PnxSrcType::Enum kind, const QString& source, const QString& password, unsigned attempts,
                      bool useProxy)
{
    startWith(PnxStartupPrms(kind, source, password, useProxy, attempts));
}

void PnxClient::generalConnect()
{
    const PnxStartupPrms prms = startupPrms();
    ++m_starting;
    device()->start(prms.kind, prms.source, prms.password, prms.useProxy, prms.attempts,
                    QIODevice::ReadWrite | QIODevice::Unbuffered);
    // Only the outermost start may delete: an inner one returning takes the count from 2 to 1, and
    // the outer frame still uses this object.
    if (--m_starting == 0 && m_deleteAfterStart) {
        m_deleteAfterStart = false;
        deleteLater();
    }
}

void PnxClient::abortConnection()
{
    setConnectionTimeout(0);
    // True only if a start was still pending.
    if (device()->cancel())
        emit asyncLoadingCanceling();
}

void PnxClient::close(bool pause)
{
    // A kept archive spares the next start its fetch and parse; closeDevice() drops it.
    if (pause)
        device()->close();
    else
        closeDevice(device());
}

QString PnxClient::getInfo(bool local) const
{
    const PnxSrcType::Enum kind = device()->kind();
    QString source = local ? device()->source() : device()->sourceText();
    // An address may carry a password; it never reaches a log line or an error text.
    if (!local && (kind == PnxSrcType::CLOUD || kind == PnxSrcType::BROKER))
        source = QUrl(source, QUrl::TolerantMode).toString(QUrl::RemovePassword);
    return QStringLiteral("QPnxService: %1; %2").arg(kindKey(kind), source);
}

bool PnxClient::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete && m_starting > 0) {
        // The event is consumed here, so the flag makes generalConnect() post a new one.
        m_deleteAfterStart = true;
        return true;
    }
    return Client::event(event);
}

} // namespace Vesk::Orvel::Synchronizer
