/*
 * Asks a mail server when an account's password expires and turns the reply into a line of text
 * for the page. validateAccount() builds the service address and the mailbox from the typed
 * fields, waits for the request, and stores one of three texts: a network error, the expiry time,
 * or an unknown account. The text is kept in one field whose change signal the page follows.
 */
#include "ui/inspector/accounts/CoworkingConfigurator.h"

#include "app/ErrorBoundary.h"
#include "entities/meeting/ews/EwsRequests.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

namespace Vesk::Orvel::Logic::Bars {

CoworkingConfigurator::CoworkingConfigurator(QQuickItem* parent) : QQuickItem(parent) {}

CoworkingConfigurator::~CoworkingConfigurator() = default;

QUrl CoworkingConfigurator::serviceUrl(const QString& login, const QString& password, const QString& host)
{
    // A bracketed address may hold colons of its own; only a trailing ":digits" is a port.
    static const QRegularExpression withPort(QStringLiteral("^(\\[[^\\]]*\\]|[^:]*):([0-9]+)$"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // For example "mail:8443" gives host "mail" and port 8443, while plain "mail" does not match
    // and is taken whole as the host. "mail:70000" matches but is out of range, and a number too
    // large for int leaves ok false; both clear the host.
    const QRegularExpressionMatch match = withPort.match(host);
    if (match.hasMatch()) {
        url.setHost(match.captured(1), QUrl::TolerantMode);
        bool ok = false;
        const int port = match.captured(2).toInt(&ok);
        // Out of range, the address stays without a host: the request fails as an invalid one.
        if (ok && port > 0 && port <= 65535)
            url.setPort(port);
        else
            url.setHost(QString());
    } else {
        url.setHost(host, QUrl::TolerantMode);
    }
    url.setPath(QStringLiteral("/EWS/Exchange.asmx"));
    // DecodedMode takes the text literally: a password containing "%41" keeps those three
    // characters instead of becoming "A".
    url.setUserName(login, QUrl::DecodedMode);
    url.setPassword(password, QUrl::DecodedMode);
    return url;
}

QString CoworkingConfigurator::mailbox(const QString& login, const QString& domain)
{
    // Without a backslash lastIndexOf() gives -1, so mid(0) keeps the whole login: "CORP\anna" and
    // "anna" both become "anna@" plus the domain. The two-argument arg() fills both places in one
    // pass, so a "%2" inside the login is not replaced.
    return QStringLiteral("%1@%2").arg(login.mid(login.lastIndexOf(QLatin1Char('\\')) + 1), domain);
}

void CoworkingConfigurator::validateAccount(QString login, QString password, QString host, QString domain)
{
    runGuarded(QStringLiteral("the account check"), [&] {
        const QUrl url = serviceUrl(login, password, host);
        // Zero means no error, so starting at -1 keeps a request that never sets the value from
        // being read as a success.
        int error = -1;
        const QPointer<CoworkingConfigurator> self(this);
        const QJsonObject answer = EWS::__Requests::expirationObject(url, mailbox(login, domain), &error);
        // The wait ran the event loop: the page may have closed meanwhile.
        if (!self)
            return;
        const QJsonArray items = answer.value(QStringLiteral("Items")).toArray();
        if (error != 0) {
            const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
            setExpirationInfo(QStringLiteral("Network error: %1\ncode: %2").arg(QLatin1String(key)).arg(error));
        } else if (!items.isEmpty()) {
            const QDateTime at = QDateTime::fromString(items.at(0).toString(), Qt::ISODateWithMs);
            setExpirationInfo(QStringLiteral("Account will expire\nat %1").arg(at.toLocalTime().toString(Qt::TextDate)));
        } else {
            setExpirationInfo(QStringLiteral("Unknown account"));
        }
    });
}

void CoworkingConfigurator::resetExpirationInfo()
{
    m_expirationInfo.clear();
    emit expirationInfoChanged();
}

void CoworkingConfigurator::setExpirationInfo(const QString& text)
{
    if (text == m_expirationInfo)
        return;
    m_expirationInfo = text;
    emit expirationInfoChanged();
}

void CoworkingConfigurator::setPasswordState(CHKPassState::Enum state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit chkPassStateChanged();
}

} // namespace Vesk::Orvel::Logic::Bars
