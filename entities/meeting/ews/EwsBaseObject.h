#pragma once

#include "entities/core/alerts/Alert.h"
#include "entities/core/alerts/IAlertObject.h"
#include "entities/core/base/IDistributionGroup.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/meeting/ews/EwsEventsDumper.h"
#include "model/attributes/EwsMgrAttributes.h"

#include <QJsonArray>
#include <QMap>
#include <QSharedPointer>
#include <QUrl>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// What both mail managers share: the record's server address, poll rate and account, the account
// in use with its credentials and private-processing mode (from the client settings), the
// subscribed rooms and workplaces, their mailbox providers, the distribution group, the password
// expiry warning and the calendar poller. The calendar operations, name resolution and the
// group's loading are the concrete managers'.
class EwsBaseObject : public ManagerObjTemplate<Zir::EwsMgrAttributes, void>,
                      public IAlertObject,
                      public IDistributionGroup,
                      public IEventsScheduler
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Logic::Entities::IDistributionGroup
                     Vesk::Orvel::Logic::Entities::IEventsScheduler)
    Q_PROPERTY(int group READ group CONSTANT FINAL)
public:
    // options is the client settings object, where the accounts are read.
    EwsBaseObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                  QObject& options);
    ~EwsBaseObject() override;

    Rozodu::ClassId::Enum self() const override;
    int group() const { return 8; }

    void setController(IAlertController* controller) override;

    void startFilling() override;
    void stopFilling() override;
    QPair<QString, QString> resourcePair(QUuid resource) const override;
    QSharedPointer<INameSolver> nameSolver(QUuid resource) const override;
    quint32 pollRate() const override;
    QString login() const override;
    QString domain() const override;
    quint8 daysToPwdExpWarning() const override;
    QTimeZone timeZone() const override;
    QByteArray timeZoneWindowsId() const override;

    QString dgroup() const override;
    void clearDgroupMembers() override;
    int dgroupMembersCount() const override;
    QVariant getMailboxInfo(int index, MailBoxColumn::Enum column) const override;

    // The server's address with the credentials in use.
    const QUrl& url() const { return m_url; }
    // The mailbox to act as, empty for none.
    const QString& impersonation() const { return m_impersonation; }
    EwsEventsDumper& dumper() { return m_dumper; }

    // The address form of a login and a mail domain: the login's part after its last backslash.
    static QString addressOf(const QString& login, const QString& domain);
    // The record's "url" reduced to scheme, host, port and path, the default path
    // "/EWS/Exchange.asmx" and scheme "https" where it names none.
    static QUrl baseUrl(const QUrl& configured);
    // The account refresh period for a poll rate, sixty poll intervals within 10 s to 60 min.
    static int accountInterval(quint32 pollRate);

protected:
    // The password-expiry warning, shown until the bar drops it.
    void alert(const QDateTime& expiry, const QDateTime& now);
    QUrl baseUrl() const;
    // The record's mail attributes, empty ones when it carries none.
    const Zir::EwsMgrAttributes& attrs() const;

    QMap<QUuid, QSharedPointer<ProviderShell>> m_providersByKey;
    QJsonArray m_dgroupMembers;

private slots:
    void currentAccountChanged(const QString& account);
    void currentPasswordChanged(const QString& password);

private:
    // Applies the chosen account (empty: the record's); true when it impersonates the project's
    // mailbox.
    bool updateCredential(const QString& account);

    EwsEventsDumper m_dumper;
    Alert m_alertNode;
    QObject* m_options;
    QUrl m_url;
    QString m_impersonation;
};

} // namespace Vesk::Orvel::Logic::Entities
