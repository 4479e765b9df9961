/*
 * Holds the signed-in session with the cloud service: address, credentials, token, user, options
 * and permissions. Requests go through exchange(), which blocks until the answer is there and
 * hands its JSON object to a callback; the callbacks store it through the setters, and these
 * signal only when a value differs. A stored token also arms a timer that calls refresh() shortly
 * before the token expires. Except for signing in, requests use the stored address and token, so a
 * sign-in has to come first.
 */
#include "entities/core/cloud/AuthData.h"

#include "app/json/JsonText.h"
#include "app/ErrorBoundary.h"
#include "app/net/Requests.h"
#include "entities/core/EntitiesCoreLog.h"
#include "model/auth/Hash.h"
#include "model/auth/Linker.h"

#include <QDebug>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <limits>
#include <memory>

namespace Vesk::Orvel::Logic {

const QByteArray AuthData::kContentType = QByteArrayLiteral("application/json");
// The camel case asked for here is what refresh() relies on when it reads "accessToken" and its
// siblings from the stored answer.
const QString AuthData::kDefaultQuery = QStringLiteral("format=json&case_style=camel");

namespace {

constexpr qint64 kRefreshLeadMs = 60000;

const QString kLoginPath = QStringLiteral("/auth/api/login/");
const QString kRefreshPath = QStringLiteral("/auth/api/refresh/");
const QString kUserPath = QStringLiteral("/auth/api/user/");
const QString kOptionsPath = QStringLiteral("/auth/api/options/");
const QString kPermsPath = QStringLiteral("/auth/api/v1/perms/");
const QString kPermsHashPath = QStringLiteral("/auth/api/v1/perms/hash/");

QUrlQuery defaultQuery()
{
    return QUrlQuery(AuthData::kDefaultQuery);
}

QUrlQuery projectQuery(int projectId)
{
    QUrlQuery query = defaultQuery();
    query.addQueryItem(QStringLiteral("project"), QString::number(projectId));
    return query;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

template<typename Record>
QSharedDataPointer<Record> parsed(const QJsonObject& object)
{
    // An empty object gives a null record, so a cleared value and its record go away together.
    if (object.isEmpty())
        return QSharedDataPointer<Record>();
    QSharedDataPointer<Record> record(new Record);
    record->fill(object);
    return record;
}

// Stores a different value; false when it is unchanged.
template<typename T>
bool storeChanged(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Emits the pair around one request whatever the request returns.
template<typename Signal>
int bracketed(AuthData* self, Signal signal, const std::function<int()>& request)
{
    emit(self->*signal)(true);
    const int result = request();
    // Says only that the request has ended: listeners hear it before the caller has the result,
    // and a failure ends the same way.
    emit(self->*signal)(false);
    return result;
}

} // namespace

// "host" or "host:port" over https, unless the text begins with an explicit "http://" or
// "https://". Anything else gives an invalid URL, so nothing is sent.
QUrl AuthData::requestUrl(const QString& address, const QString& path, const QUrlQuery& query)
{
    QString scheme = QStringLiteral("https");
    QString rest = address;
    for (const QString& named : {QStringLiteral("http"), QStringLiteral("https")}) {
        const QString prefix = named + QStringLiteral("://");
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
            scheme = named;
            rest = rest.mid(prefix.size());
            break;
        }
    }
    const QStringList parts = rest.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    // "host:8443" gives two parts and passes; ":8443" has an empty host, and an address with more
    // than one colon, such as an IPv6 literal, gives too many parts.
    if (parts.size() > 2 || parts.first().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(scheme);
    // Strict mode rejects a host with characters that do not belong there, such as the slash in
    // "host/path"; the host then stays empty and the last check returns an invalid URL.
    url.setHost(parts.first(), QUrl::StrictMode);
    if (parts.size() == 2) {
        bool ok = false;
        const int port = parts.at(1).toInt(&ok, 10);
        // "host:" fails here as well, because an empty text does not convert to a number.
        if (!ok || port < 1 || port > 65535)
            return QUrl();
        url.setPort(port);
    }
    url.setPath(path);
    url.setQuery(query);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

AuthData::AuthData(QObject* parent) : QObject(parent), m_refreshTimer(new QTimer(this))
{
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &AuthData::refresh);
}

AuthData::~AuthData() = default;

int AuthData::exchange(const QUrl& url, const QByteArray& body, bool authorised,
                       const std::function<void(const QJsonObject&)>& callback)
{
    // The result is 0 on success, kInvalidAddress when nothing was sent, the request's own error
    // code when it failed, or a negated parse error when the answer was not a JSON object. The
    // callback runs only for an answer that parsed.
    if (!url.isValid())
        return kInvalidAddress;
    QSet<QPair<QByteArray, QByteArray>> headers;
    if (authorised) {
        // Without a token record the header is still sent, with nothing after "Bearer".
        const QString access = m_tokenRecord ? m_tokenRecord->accessToken : QString();
        headers.insert({QByteArrayLiteral("Authorization"), QStringLiteral("Bearer %1").arg(access).toUtf8()});
    }
    // A QML caller waits on this; nothing may escape into the engine or the event loop.
    int result = 0;
    runGuarded(
        [&] {
            int error = 0;
            // The returned buffer is owned here, and it is dereferenced only once the error is
            // known to be 0.
            const std::unique_ptr<QByteArray> data(Requests::httpRequest(url, body, kContentType, &headers, &error));
            if (error != 0) {
                result = error;
                return;
            }
            QJsonParseError parseError{};
            const QJsonDocument document = parseJson(*data, &parseError);
            // An array is valid JSON too, but the callbacks need an object, so it is reported like
            // a parse error.
            if (parseError.error == QJsonParseError::NoError && !document.isObject())
                parseError.error = QJsonParseError::MissingObject;
            if (parseError.error != QJsonParseError::NoError) {
                qCCritical(lcEntitiesCore).noquote() << "error loading responce," << "request:" << url.toString(QUrl::RemovePassword)
                                                     << "parse error:" << parseError.errorString() << "data len:" << data->size();
                // Negated to keep parse errors apart from the positive network codes:
                // MissingObject, 11, is returned as -11.
                result = -int(parseError.error);
                return;
            }
            // Runs inside the guard, so an exception from a setter, or from a slot it signals
            // directly, also ends as UnknownNetworkError.
            callback(document.object());
        },
        [&](const QString& text) {
            QDebug line = QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC).critical(lcEntitiesCore()).noquote();
            line << "cloud request failed:" << url.toString(QUrl::RemovePassword);
            if (!text.isEmpty())
                line << text;
            result = QNetworkReply::UnknownNetworkError;
        });
    return result;
}

// With store false this only asks whether the service accepts the credentials: the answer is
// dropped and the session stays as it was. The lambda may capture by reference because exchange()
// calls it before returning.
int AuthData::signIn(const QString& url, const QString& login, const QString& password, bool store)
{
    const QJsonObject body{{QStringLiteral("username"), login}, {QStringLiteral("password"), password}};
    return exchange(requestUrl(url, kLoginPath, defaultQuery()), compact(body), false,
                    [&](const QJsonObject& answer) {
                        if (!store)
                            return;
                        // The token goes first, so a tokenChanged listener still sees the previous
                        // address, login and password.
                        setToken(answer);
                        setUrl(url);
                        setLogin(login);
                        setPassword(password);
                    });
}

int AuthData::fillData(const QString& path, QUrlQuery query, std::function<void(const QJsonObject&)> callback,
                       const QByteArray& body)
{
    // After clear() the stored address is empty, requestUrl() gives an invalid URL and the call
    // returns kInvalidAddress without sending.
    return exchange(requestUrl(m_url, path, query), body, true, callback);
}

int AuthData::tryLogon(const QString& url, const QString& login, const QString& password)
{
    return bracketed(this, &AuthData::credentialChanging, [&] { return signIn(url, login, password, true); });
}

int AuthData::tryCheckPassword(const QString& password)
{
    // Checks against the stored address and login; 0 means the password was accepted.
    return bracketed(this, &AuthData::credentialChecking, [&] { return signIn(m_url, m_login, password, false); });
}

int AuthData::tryFillUserInfo()
{
    return bracketed(this, &AuthData::userInfoChanging, [this] {
        return fillData(kUserPath, defaultQuery(), [this](const QJsonObject& o) { setUserInfo(o); });
    });
}

int AuthData::tryFillServiceInfo()
{
    return bracketed(this, &AuthData::serviceInfoChanging, [this] {
        return fillData(kOptionsPath, defaultQuery(), [this](const QJsonObject& o) { setServiceInfo(o); });
    });
}

int AuthData::tryFillPermissions(int projectId, bool isUpdate)
{
    return bracketed(this, &AuthData::permissionsChanging, [&] {
        return fillData(kPermsPath, projectQuery(projectId),
                        [this, isUpdate](const QJsonObject& o) { setPermissions(o, isUpdate); });
    });
}

// Asks for the hash alone, but the service may answer with the permissions themselves. The result
// parameter is a handle to the caller's script object, so properties set on it reach the caller;
// when the request fails it is left untouched.
int AuthData::tryRetrieveActualHash(int projectId, QJSValue result)
{
    return fillData(kPermsHashPath, projectQuery(projectId), [this, &result](const QJsonObject& o) {
        Auth::Hash hash;
        hash.fill(o);
        if (o.contains(QLatin1String("hash")))
            result.setProperty(QStringLiteral("hash"), hash.hash);
        else
            setPermissions(o, true);
        result.setProperty(QStringLiteral("status"), int(hash.status));
    });
}

void AuthData::refresh()
{
    // The token is kept as it was received in camel case, while the request body wants snake case;
    // a member the token lacks is sent as JSON null.
    const auto member = [this](const char* key) {
        const auto it = m_token.constFind(QLatin1String(key));
        return it == m_token.constEnd() ? QJsonValue(QJsonValue::Null) : *it;
    };
    const QJsonObject body{{QStringLiteral("access_token"), member("accessToken")},
                           {QStringLiteral("token_type"), member("tokenType")},
                           {QStringLiteral("create_date"), member("createDate")},
                           {QStringLiteral("expire_date"), member("expireDate")}};
    const int result = bracketed(this, &AuthData::credentialChanging, [&] {
        return fillData(kRefreshPath, defaultQuery(), [this](const QJsonObject& o) { setToken(o); }, compact(body));
    });
    // A failed refresh leaves the stored token in place. After a success it is setToken() that
    // arms the next refresh, provided the token differs.
    if (result != 0)
        emit refreshError(result);
}

void AuthData::clearPermissions()
{
    if (!m_permissions.isEmpty())
        setPermissions(QJsonObject(), false);
}

void AuthData::clear()
{
    // Stopped before the address and token go, so no refresh is left pending for a session that
    // has ended. Each setter below stays silent if its value was already empty, which makes a
    // second clear() harmless.
    m_refreshTimer->stop();
    setUrl(QString());
    setLogin(QString());
    setPassword(QString());
    setToken(QJsonObject());
    setUserInfo(QJsonObject());
    setServiceInfo(QJsonObject());
    setPermissions(QJsonObject(), false);
}

void AuthData::setUrl(const QString& url)
{
    // The signal's flag tells whether there is a value now: true after setting one, false after
    // clearing it.
    if (storeChanged(m_url, url))
        emit urlChanged(!m_url.isEmpty());
}

void AuthData::setLogin(const QString& login)
{
    if (storeChanged(m_login, login))
        emit loginChanged(!m_login.isEmpty());
}

void AuthData::setPassword(const QString& password)
{
    if (storeChanged(m_password, password))
        emit passwordChanged(!m_password.isEmpty());
}

void AuthData::setToken(const QJsonObject& token)
{
    // The same token again leaves the running timer alone.
    if (!storeChanged(m_token, token))
        return;
    m_tokenRecord = parsed<Auth::Token>(token);
    // A token without a usable lifetime must not leave the previous token's refresh armed.
    m_refreshTimer->stop();
    if (m_tokenRecord && m_tokenRecord->get_expireDate()) {
        // The lifetime is measured between the token's own two dates, not against the local clock.
        // One hour gives 3600000 - 60000 = 3540000 ms. A lifetime under a minute turns negative
        // and arms nothing, nor does one beyond the timer's int range, about 24.8 days.
        const qint64 due = m_tokenRecord->createDate.msecsTo(m_tokenRecord->get_expireDate()->value()) - kRefreshLeadMs;
        if (due >= 0 && due <= std::numeric_limits<int>::max())
            m_refreshTimer->start(int(due));
    }
    emit tokenChanged(!m_token.isEmpty());
}

void AuthData::setUserInfo(const QJsonObject& userInfo)
{
    if (!storeChanged(m_userInfo, userInfo))
        return;
    // The record is rebuilt before the signal, so listeners never see new data beside an old
    // record.
    m_userRecord = parsed<Auth::UserInfo>(userInfo);
    emit userInfoChanged(!m_userInfo.isEmpty());
}

void AuthData::setServiceInfo(const QJsonObject& serviceInfo)
{
    if (storeChanged(m_serviceInfo, serviceInfo))
        emit serviceInfoChanged(!m_serviceInfo.isEmpty());
}

void AuthData::setPermissions(const QJsonObject& permissions, bool isUpdate)
{
    if (!storeChanged(m_permissions, permissions))
        return;
    if (m_permissions.isEmpty()) {
        // -1 stands for no permissions, 0 for a fresh load, and each update that changes something
        // adds one: load 0, update 1, update 2, reload 0. An update arriving after a clear counts
        // -1 + 1 = 0, like a load.
        m_permissionsUpdateCount = -1;
        m_permissionTree = QSharedDataPointer<Auth::Root>();
        m_permissionIndex.reset();
    } else {
        m_permissionsUpdateCount = isUpdate ? m_permissionsUpdateCount + 1 : 0;
        m_permissionTree = parsed<Auth::Root>(m_permissions);
        // Built from the tree assigned just above, so the two have to be replaced together and in
        // this order.
        m_permissionIndex = QSharedPointer<Auth::Linker>::create(m_permissionTree);
    }
    emit permissionsChanged(!m_permissions.isEmpty());
}

} // namespace Vesk::Orvel::Logic
