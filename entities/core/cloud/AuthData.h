#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QObject>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>

#include "model/auth/Root.h"
#include "model/auth/Token.h"
#include "model/auth/UserInfo.h"

class QTimer;
class QUrl;

namespace Vesk::Orvel::Auth {
class Linker;
} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel::Logic {

// The signed-in user of the cloud service and the client of its REST interface. Every request
// blocks in the application's request helper and returns a code: 0 success, above 0 the network
// error, -1..-14 an answer that is no JSON object (the negated parse error), kInvalidAddress when
// the address makes no request URL. The address is "host" or "host:port" over https; the forms
// "http://host[:port]" and "https://host[:port]" name the scheme explicitly.
class AuthData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString login READ login NOTIFY loginChanged)
    Q_PROPERTY(QString password READ password NOTIFY passwordChanged)
    Q_PROPERTY(QJsonObject token READ token NOTIFY tokenChanged)
    Q_PROPERTY(QJsonObject userInfo READ userInfo NOTIFY userInfoChanged)
    Q_PROPERTY(QJsonObject serviceInfo READ serviceInfo NOTIFY serviceInfoChanged)
    Q_PROPERTY(QJsonObject permissions READ permissions NOTIFY permissionsChanged)
    Q_PROPERTY(int permissionsUpdateCount READ permissionsUpdateCount NOTIFY permissionsChanged)

public:
    static constexpr int kInvalidAddress = -2147483647 - 1;
    static const QByteArray kContentType;
    static const QString kDefaultQuery;

    explicit AuthData(QObject* parent = nullptr);
    ~AuthData() override;

    QString url() const { return m_url; }
    QString login() const { return m_login; }
    // Kept in memory only: never logged, stored or sent anywhere but to the sign-in address.
    QString password() const { return m_password; }
    QJsonObject token() const { return m_token; }
    QJsonObject userInfo() const { return m_userInfo; }
    QJsonObject serviceInfo() const { return m_serviceInfo; }
    QJsonObject permissions() const { return m_permissions; }
    int permissionsUpdateCount() const { return m_permissionsUpdateCount; }

    // The parsed records; null while the matching value is empty.
    const QSharedDataPointer<Auth::Token>& tokenRecord() const { return m_tokenRecord; }
    const QSharedDataPointer<Auth::UserInfo>& userRecord() const { return m_userRecord; }
    const QSharedDataPointer<Auth::Root>& permissionTree() const { return m_permissionTree; }
    const QSharedPointer<Auth::Linker>& permissionIndex() const { return m_permissionIndex; }

    Q_INVOKABLE int tryLogon(const QString& url, const QString& login, const QString& password);
    Q_INVOKABLE int tryCheckPassword(const QString& password);
    Q_INVOKABLE int tryFillUserInfo();
    Q_INVOKABLE int tryFillServiceInfo();
    Q_INVOKABLE int tryFillPermissions(int projectId, bool isUpdate);
    Q_INVOKABLE int tryRetrieveActualHash(int projectId, QJSValue result);
    Q_INVOKABLE void clearPermissions();
    Q_INVOKABLE void clear();

    // The URL of one request to `address`; an invalid URL when the address has no such form.
    static QUrl requestUrl(const QString& address, const QString& path, const QUrlQuery& query);

    // Sends login and password; with `store` the answer becomes the token and the three
    // arguments the held address, login and password.
    int signIn(const QString& url, const QString& login, const QString& password, bool store);
    // An authorised request to the held address: GET for a null body, else POST.
    int fillData(const QString& path, QUrlQuery query, std::function<void(const QJsonObject&)> callback,
                 const QByteArray& body = QByteArray());

    void setUrl(const QString& url);
    void setLogin(const QString& login);
    void setPassword(const QString& password);
    void setToken(const QJsonObject& token);
    void setUserInfo(const QJsonObject& userInfo);
    void setServiceInfo(const QJsonObject& serviceInfo);
    void setPermissions(const QJsonObject& permissions, bool isUpdate);

signals:
    void urlChanged(bool nonEmpty);
    void tokenChanged(bool nonEmpty);
    void loginChanged(bool nonEmpty);
    void passwordChanged(bool nonEmpty);
    void credentialChanging(bool running);
    void credentialChecking(bool running);
    void userInfoChanged(bool nonEmpty);
    void userInfoChanging(bool running);
    void serviceInfoChanged(bool nonEmpty);
    void serviceInfoChanging(bool running);
    void permissionsChanged(bool nonEmpty);
    void permissionsChanging(bool running);
    void refreshError(int code);

private slots:
    void refresh();

private:
    int exchange(const QUrl& url, const QByteArray& body, bool authorised,
                 const std::function<void(const QJsonObject&)>& callback);

    QTimer* m_refreshTimer;
    QString m_url;
    QString m_login;
    QString m_password;
    QJsonObject m_token;
    QJsonObject m_userInfo;
    QJsonObject m_serviceInfo;
    QJsonObject m_permissions;
    int m_permissionsUpdateCount = -1;
    QSharedDataPointer<Auth::Token> m_tokenRecord;
    QSharedDataPointer<Auth::UserInfo> m_userRecord;
    QSharedDataPointer<Auth::Root> m_permissionTree;
    QSharedPointer<Auth::Linker> m_permissionIndex;
};

} // namespace Vesk::Orvel::Logic
