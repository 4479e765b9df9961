/*
 * Keeps the server address, the credentials in use and the mailbox to act as, and restarts the
 * calendar polling when the client settings switch account or password. The address comes from the
 * record, the credentials from the record or from the settings' account list. Polling is split
 * between the scheduler base and the dumper, which is reached through queued calls. Account
 * changes also reach the event handlers, through their private-processing mode. Providers are kept
 * by key so that a resource id can be turned into its name solver.
 */
#include "entities/meeting/ews/EwsBaseObject.h"

#include "app/ErrorBoundary.h"
#include "entities/core/base/IEventsHandler.h"
#include "entities/core/base/INameSolver.h"
#include "entities/core/shells/ProviderShell.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaEnum>
#include <QTimeZone>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// What a record without mail attributes reads as: no address, no account, the shortest period.
const Zir::EwsMgrAttributes& noAttributes()
{
    static const Zir::EwsMgrAttributes none;
    return none;
}

} // namespace

EwsBaseObject::EwsBaseObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                             QObject& options)
    : ManagerObjTemplate(record, providers, session), m_dumper(this), m_alertNode(this), m_options(&options)
{
    for (const QSharedPointer<ProviderShell>& provider : providers) {
        if (provider)
            m_providersByKey.insert(provider->key(), provider);
    }
    // Comes before updateCredential, which puts the user name and password into this URL;
    // assigning the address later would wipe them.
    m_url = baseUrl();
    if (updateCredential(m_options->property("ewsCurrentAccount").toString()))
        m_impersonation = addressOf(login(), domain());
    // The settings object is known here just as a QObject, so the signal is named by text and
    // checked at run time. Queued delivery lets the code that changed the setting finish before
    // polling is restarted.
    connect(m_options, SIGNAL(ewsCurrentAccountChanged(QString)), this, SLOT(currentAccountChanged(QString)),
            Qt::QueuedConnection);
    connect(m_options, SIGNAL(ewsCurrentPasswordChanged(QString)), this, SLOT(currentPasswordChanged(QString)),
            Qt::QueuedConnection);
}

EwsBaseObject::~EwsBaseObject() = default;

const Zir::EwsMgrAttributes& EwsBaseObject::attrs() const
{
    const Zir::EwsMgrAttributes* own = attributes();
    return own ? *own : noAttributes();
}

Rozodu::ClassId::Enum EwsBaseObject::self() const
{
    return Rozodu::ClassId::Unknown;
}

void EwsBaseObject::setController(IAlertController* controller)
{
    m_alertNode.setController(controller);
}

// The result is in milliseconds. A rate of 30000 gives 30000 * 60 = 1800000, half an hour. The
// limits meet the formula at its ends: 10000 gives 600000, the same as every lower rate, and 60000
// gives 3600000, the same as every higher one.
int EwsBaseObject::accountInterval(quint32 pollRate)
{
    if (pollRate <= 9999)
        return 600000;
    if (pollRate > 60000)
        return 3600000;
    return int(pollRate * 60);
}

void EwsBaseObject::startFilling()
{
    IEventsScheduler::startFilling();
    // The dumper's method is looked up by name at run time, so renaming it there breaks this call
    // without a compile error. Start and stop are both posted to the same object and therefore
    // arrive in the order they were made.
    QMetaObject::invokeMethod(&m_dumper, "startFilling", Qt::QueuedConnection);
}

void EwsBaseObject::stopFilling()
{
    QMetaObject::invokeMethod(&m_dumper, "stopFilling", Qt::QueuedConnection);
    IEventsScheduler::stopFilling();
}

QPair<QString, QString> EwsBaseObject::resourcePair(QUuid resource) const
{
    return m_dumper.resourcePair(resource);
}

QSharedPointer<INameSolver> EwsBaseObject::nameSolver(QUuid resource) const
{
    // Shares the provider's ownership, so the solver lives as long as the caller holds it.
    return qSharedPointerDynamicCast<INameSolver>(m_providersByKey.value(resource));
}

quint32 EwsBaseObject::pollRate() const
{
    return attrs().get_pollRate();
}

QString EwsBaseObject::login() const
{
    return attrs().get_login();
}

QString EwsBaseObject::domain() const
{
    return attrs().get_domain();
}

quint8 EwsBaseObject::daysToPwdExpWarning() const
{
    return attrs().get_daysToPasswordExpirationWarning();
}

QTimeZone EwsBaseObject::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

// Empty when Qt knows no Windows name for the system's IANA zone.
QByteArray EwsBaseObject::timeZoneWindowsId() const
{
    return QTimeZone::ianaIdToWindowsId(QTimeZone::systemTimeZoneId());
}

QString EwsBaseObject::dgroup() const
{
    return attrs().get_distributionGroup();
}

void EwsBaseObject::clearDgroupMembers()
{
    m_dgroupMembers = QJsonArray();
}

int EwsBaseObject::dgroupMembersCount() const
{
    return m_dgroupMembers.size();
}

QVariant EwsBaseObject::getMailboxInfo(int index, MailBoxColumn::Enum column) const
{
    if (index < 0 || index >= m_dgroupMembers.size())
        return {};
    const QJsonObject member = m_dgroupMembers.at(index).toObject();
    // The enumerator's own name is the JSON key, so renaming a column changes which field is read.
    // A value outside the enum has no name and ends in the empty result below.
    const QString key = QLatin1String(QMetaEnum::fromType<MailBoxColumn::Enum>().valueToKey(column));
    if (key.isEmpty() || !member.contains(key))
        return {};
    // Whatever the JSON type, the caller gets text; an invalid QVariant means that the index, the
    // column or the field does not exist.
    return member.value(key).toVariant().toString();
}

QString EwsBaseObject::addressOf(const QString& login, const QString& domain)
{
    return QStringLiteral("%1@%2").arg(login.mid(login.lastIndexOf(QLatin1Char('\\')) + 1), domain);
}

QUrl EwsBaseObject::baseUrl(const QUrl& configured)
{
    // Built up from an empty URL instead of copying the configured one, so a user name, query or
    // fragment in the record is not carried over.
    QUrl url;
    url.setPath(QStringLiteral("/EWS/Exchange.asmx"));
    url.setScheme(configured.scheme().isEmpty() ? QStringLiteral("https") : configured.scheme());
    if (!configured.host().isEmpty())
        url.setHost(configured.host());
    if (configured.port() != -1)
        url.setPort(configured.port());
    if (!configured.path().isEmpty())
        url.setPath(configured.path());
    return url;
}

QUrl EwsBaseObject::baseUrl() const
{
    return baseUrl(attrs().get_url());
}

void EwsBaseObject::alert(const QDateTime& expiry, const QDateTime& now)
{
    m_alertNode.addKeyMessage(QString(), true, QStringLiteral("barEventsPasswordExpirationWarning"), expiry, now);
}

// An account missing from the settings list returns false before anything is written: the URL, the
// mailbox address and the processing mode stay as they were, and the handlers are not called.
bool EwsBaseObject::updateCredential(const QString& account)
{
    bool impersonate = false;
    if (account.isEmpty()) {
        // DecodedMode takes the text literally, so a percent sign in a login or password is not
        // read as an escape.
        m_url.setUserName(attrs().get_login(), QUrl::DecodedMode);
        m_url.setPassword(attrs().get_password(), QUrl::DecodedMode);
        accountMailbox.email = addressOf(attrs().get_login(), attrs().get_domain());
        privateProcessing = false;
    } else {
        const QJsonArray accounts = m_options->property("ewsAccounts").toJsonArray();
        bool found = false;
        for (const QJsonValue value : accounts) {
            const QJsonObject entry = value.toObject();
            const QString entryLogin = entry.value(QStringLiteral("login")).toString();
            const QString entryDomain = entry.value(QStringLiteral("domain")).toString();
            if (QStringLiteral("%1@%2").arg(entryLogin, entryDomain) != account)
                continue;
            m_url.setUserName(entryLogin, QUrl::DecodedMode);
            m_url.setPassword(entry.value(QStringLiteral("password")).toString(), QUrl::DecodedMode);
            accountMailbox.email = addressOf(entryLogin, entryDomain);
            impersonate = entry.value(QStringLiteral("impersonate")).toBool();
            privateProcessing = !impersonate;
            found = true;
            break;
        }
        if (!found)
            return false;
    }
    const QList<IEventsHandler*> all = handlers.values();
    // A handler may be registered under several keys; the set makes sure it is called once.
    const QSet<IEventsHandler*> distinct(all.begin(), all.end());
    for (IEventsHandler* handler : distinct)
        handler->fillProcessing(privateProcessing, true);
    return impersonate;
}

void EwsBaseObject::currentAccountChanged(const QString& account)
{
    runGuarded(QStringLiteral("The mail account change"), [&] {
        stopFilling();
        // Acting as another mailbox combines two accounts: the URL carries the chosen account's
        // credentials, while the address to act as is built from the record's own login and
        // domain.
        m_impersonation = updateCredential(account) ? addressOf(login(), domain()) : QString();
        startFilling();
    });
}

void EwsBaseObject::currentPasswordChanged(const QString& password)
{
    // Only the password in the URL changes; the user name and the mailbox to act as stay. Polling
    // is stopped around the change, and the virtual calls reach a derived manager's own start and
    // stop.
    runGuarded(QStringLiteral("The mail password change"), [&] {
        stopFilling();
        m_url.setPassword(password, QUrl::DecodedMode);
        startFilling();
    });
}

} // namespace Vesk::Orvel::Logic::Entities
