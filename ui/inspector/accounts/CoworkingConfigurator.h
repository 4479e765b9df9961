#pragma once

#include <QQuickItem>
#include <QString>
#include <QUrl>

namespace Vesk::Orvel::Logic::Bars {

class CHKPassState
{
    Q_GADGET
public:
    enum Enum { Idle = 0, Request = 1, Success = 2, Error = 3 };
    Q_ENUM(Enum)
};

// Behind the preferences' meeting-room accounts: asks the mail server when an account's password
// expires and holds what it said as text. The check blocks in a local event loop while the
// server is awaited, so the item may be gone when the request returns; it then touches nothing.
// The result is reported through `expirationInfo` only: `chkPassState` stays Idle.
class CoworkingConfigurator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Logic::Bars::CHKPassState::Enum chkPassState READ chkPassState NOTIFY chkPassStateChanged)
    Q_PROPERTY(QString expirationInfo READ expirationInfo NOTIFY expirationInfoChanged)

public:
    explicit CoworkingConfigurator(QQuickItem* parent = nullptr);
    ~CoworkingConfigurator() override;

    CHKPassState::Enum chkPassState() const { return m_state; }
    QString expirationInfo() const { return m_expirationInfo; }

    // The service address of the account's host: a host may end in ":port" for a server off
    // https's default port. The login and password go into the user info, where they answer the
    // server's challenge and never travel in the request.
    static QUrl serviceUrl(const QString& login, const QString& password, const QString& host);
    // The login's user part (after its last backslash) at the domain.
    static QString mailbox(const QString& login, const QString& domain);

signals:
    void chkPassStateChanged();
    void expirationInfoChanged();

public slots:
    void validateAccount(QString login, QString password, QString host, QString domain);

public:
    Q_INVOKABLE void resetExpirationInfo();

private:
    void setExpirationInfo(const QString& text);
    void setPasswordState(CHKPassState::Enum state);

    CHKPassState::Enum m_state = CHKPassState::Idle;
    QString m_expirationInfo;
};

} // namespace Vesk::Orvel::Logic::Bars
