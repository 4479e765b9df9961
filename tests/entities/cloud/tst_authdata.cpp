/*
 * Drives a real AuthData against a local HTTP server and checks what it sends, what it stores and
 * which signals it emits in which order. Canned answers go into an HttpStandIn, the call under
 * test runs, and then the recorded requests, the signal log from watch() and the getters are
 * compared. Many tests build on SignedIn, whose signIn() must run before calls that need the
 * bearer token. Results share one int: 0 is success, a positive value a QNetworkReply error, a
 * negative one a negated QJsonParseError, and the minimum int an unusable address. The refresh
 * tests steer the timer through the token's lifetime, because it is armed for that lifetime less
 * one minute.
 */
#include "entities/core/cloud/AuthData.h"
#include "entities/core/session/EntityCoreQml.h"
#include "model/auth/Linker.h"
#include "support/HttpStandIn.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTimer>

using Vesk::Orvel::Logic::AuthData;
using BelvoTest::HttpStandIn;
using BelvoTest::MessageCapture;
using BelvoTest::parseObject;

namespace {

// Long and distinctive on purpose of the search in secretsStayOutOfLog: a substring match on a
// short word could hit ordinary log text.
const QString kSecretPassword = QStringLiteral("pa55-w0rd-never-logged");
// Used as an opaque string. It must come back unchanged in the Authorization header and must not
// turn up in captured messages.
const QString kSecretToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.YWNjZXNz");

// Builds a login or refresh answer. A negative validMs leaves out expireDate, which gives a token
// that arms no refresh; zero would still write one, equal to createDate. With withType false the
// tokenType key is absent rather than null. Milliseconds are kept in both dates, since the refresh
// tests depend on lifetimes such as 60500 ms.
QByteArray tokenJson(const QString& access, const QDateTime& created, qint64 validMs, bool withType = true)
{
    QJsonObject o{{"accessToken", access}, {"createDate", created.toString(Qt::ISODateWithMs)}};
    if (withType)
        o.insert("tokenType", "access");
    if (validMs >= 0)
        o.insert("expireDate", created.addMSecs(validMs).toString(Qt::ISODateWithMs));
    return BelvoTest::compact(o);
}

// displayName is read back through QML, so a change here has to be repeated in qmlReadsProperties.
const QByteArray kUser = R"({"id":41,"username":"op","firstName":"Ann","lastName":"Lee","displayName":"Ann Lee",
    "isService":false,"isStaff":true,"projects":[]})";
const QByteArray kOptions = R"({"storage":"local","demo":true})";
// The two permission trees differ in hash, home location (2 against 3) and listed locations ({1}
// against {3, 4}), so a test can tell from the parsed result which of them is loaded.
const QByteArray kPermsA = R"({"hash":"h1","status":"Calculated","header":{"rootLocationId":1,"homeLocationId":2},
    "constraints":[{"locationID":1,"accessRights":"Editor","constraints":[]}]})";
const QByteArray kPermsB = R"({"hash":"h2","status":"Calculated","header":{"rootLocationId":3,"homeLocationId":3},
    "constraints":[{"locationID":3,"accessRights":"Reviewer","constraints":[]},
                   {"locationID":4,"accessRights":"Editor","constraints":[]}]})";

// Every signal of the object as "name(argument)", in emission order.
QStringList* watch(AuthData* auth)
{
    // The log belongs to the watched object: it is freed when auth emits destroyed, so the
    // returned pointer must not be used after auth is gone. A second call on the same object would
    // add an independent log, and signals emitted before the call are not in it.
    auto* log = new QStringList;
    QObject::connect(auth, &QObject::destroyed, [log] { delete log; });
    // These signals share the signature void(bool), which lets one table and one lambda serve
    // them. refreshError carries an int and is connected separately below.
    const QList<QPair<QString, void (AuthData::*)(bool)>> flags = {
        {"urlChanged", &AuthData::urlChanged},
        {"tokenChanged", &AuthData::tokenChanged},
        {"loginChanged", &AuthData::loginChanged},
        {"passwordChanged", &AuthData::passwordChanged},
        {"credentialChanging", &AuthData::credentialChanging},
        {"credentialChecking", &AuthData::credentialChecking},
        {"userInfoChanged", &AuthData::userInfoChanged},
        {"userInfoChanging", &AuthData::userInfoChanging},
        {"serviceInfoChanged", &AuthData::serviceInfoChanged},
        {"serviceInfoChanging", &AuthData::serviceInfoChanging},
        {"permissionsChanged", &AuthData::permissionsChanged},
        {"permissionsChanging", &AuthData::permissionsChanging}};
    for (const auto& s : flags) {
        // Copied because the lambda outlives this table: s refers to a local list that is
        // destroyed when watch() returns.
        const QString name = s.first;
        QObject::connect(auth, s.second, auth, [log, name](bool v) { *log << QStringLiteral("%1(%2)").arg(name, v ? "true" : "false"); });
    }
    QObject::connect(auth, &AuthData::refreshError, auth,
                     [log](int code) { *log << QStringLiteral("refreshError(%1)").arg(code); });
    return log;
}

// Finds the refresh timer as a QTimer child of auth, without an accessor in the class. findChild
// returns the first match, so a second QTimer child could make the tests look at the wrong one;
// with no such child the result is null.
QTimer* timerOf(AuthData& auth)
{
    return auth.findChild<QTimer*>();
}

// Trusts the shared test authority for as long as the guard lives, as a system store would.
auto trustTestCa()
{
    // The default configuration is process-wide, so the old one is kept for the guard to put back.
    // setCaCertificates replaces the list instead of adding to it: while the guard lives, a
    // certificate from another authority fails. The caller has to store the returned guard, as a
    // discarded one would restore the old settings at once.
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration saved = defaults;
    defaults.setCaCertificates(BelvoTest::TestCa::shared().caCertificates());
    QSslConfiguration::setDefaultConfiguration(defaults);
    return qScopeGuard([saved] { QSslConfiguration::setDefaultConfiguration(saved); });
}

// A server with answers for the login, user, options and permissions paths, plus an AuthData that
// has not signed in yet. The constructor only prepares the answers; signIn() does the request, so
// a test can replace an answer or start a clock in between. cloud is declared before auth and is
// therefore destroyed after it, which keeps the server alive while auth shuts down.
struct SignedIn
{
    HttpStandIn cloud;
    AuthData auth;

    // The default token has no expiry date, so no refresh request can slip into the request counts
    // of tests that are not about refreshing.
    explicit SignedIn(const QByteArray& token = tokenJson(kSecretToken, QDateTime::currentDateTime(), -1))
    {
        cloud.answer("/auth/api/login/", token);
        cloud.answer("/auth/api/user/", kUser);
        cloud.answer("/auth/api/options/", kOptions);
        cloud.answer("/auth/api/v1/perms/", kPermsA);
    }
    bool signIn() { return auth.tryLogon(cloud.httpAddress(), "op", kSecretPassword) == 0; }
};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row when a
// slot of the same name with _data exists. Each test builds its own AuthData, so they do not
// depend on one another's sign-in state.
class tst_AuthData : public QObject
{
    Q_OBJECT

private slots:
    void addressGrammar_data();
    void addressGrammar();
    void refusedAddressSendsNothing_data();
    void refusedAddressSendsNothing();
    void signInRequest();
    void httpsByDefault_data();
    void httpsByDefault();
    void checkPasswordChangesNothing();
    void authorisedRequests_data();
    void authorisedRequests();
    void resultCodes_data();
    void resultCodes();
    void permissionsCount();
    void permissionHash();
    void refreshTimer_data();
    void refreshTimer();
    void sameTokenOnce();
    void refreshRoundTrip();
    void refreshFailure();
    void clearFresh();
    void clearOrder();
    void secretsStayOutOfLog();
    void qmlReadsProperties();
};

// An empty url column marks an address that must be refused. Without a scheme https is used, a
// given scheme is kept in lower case, and a port has to be a number from 1 to 65535: 65536 and 0
// are both refused, and so is a colon with nothing after it.
void tst_AuthData::addressGrammar_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");

    const QString tail = QStringLiteral("/auth/api/login/?format=json&case_style=camel");
    QTest::newRow("host") << "cloud.test" << "https://cloud.test" + tail;
    QTest::newRow("host and port") << "cloud.test:8000" << "https://cloud.test:8000" + tail;
    QTest::newRow("explicit http") << "http://127.0.0.1:8000" << "http://127.0.0.1:8000" + tail;
    QTest::newRow("explicit http, no port") << "http://127.0.0.1" << "http://127.0.0.1" + tail;
    QTest::newRow("explicit https") << "HTTPS://cloud.test:9" << "https://cloud.test:9" + tail;
    QTest::newRow("two colons") << "a:b:c" << QString();
    QTest::newRow("port not a number") << "host:x" << QString();
    QTest::newRow("empty port") << "host:" << QString();
    QTest::newRow("port out of range") << "host:65536" << QString();
    QTest::newRow("port zero") << "host:0" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("scheme only") << "http://" << QString();
    QTest::newRow("other scheme") << "ftp://host" << QString();
    QTest::newRow("path in host") << "host/x" << QString();
}

void tst_AuthData::addressGrammar()
{
    QFETCH(QString, address);
    QFETCH(QString, url);

    const QUrl built = AuthData::requestUrl(address, "/auth/api/login/", QUrlQuery(AuthData::kDefaultQuery));
    // Validity is compared first, so a refused address that still gives a usable URL fails here,
    // before any text is compared.
    QCOMPARE(built.isValid(), !url.isEmpty());
    if (!url.isEmpty())
        QCOMPARE(built.toString(), url);
}

void tst_AuthData::refusedAddressSendsNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("two colons") << "a:b:c";
    QTest::newRow("port not a number") << "127.0.0.1:x";
}

// An unusable address is reported as a result code of its own and leaves the object untouched. The
// minimum int cannot be mistaken for a network error, which is positive, or for a negated parse
// error, which is a small negative number.
void tst_AuthData::refusedAddressSendsNothing()
{
    QFETCH(QString, address);

    HttpStandIn cloud;
    cloud.answer("/auth/api/login/", tokenJson("t", QDateTime::currentDateTime(), -1));
    AuthData auth;
    QStringList* log = watch(&auth);
    QCOMPARE(auth.tryLogon(address, "op", "pw"), AuthData::kInvalidAddress);
    QCOMPARE(AuthData::kInvalidAddress, std::numeric_limits<int>::min());
    // The changing signals still come as a pair on this early exit, so a listener that shows a
    // busy state on true is released again.
    QCOMPARE(*log, (QStringList{"credentialChanging(true)", "credentialChanging(false)"}));
    // The event loop runs for a moment so that a connection started in the background would arrive
    // and be counted; checking at once could pass too early.
    QTest::qWait(50);
    QCOMPARE(cloud.connections(), 0);
    QVERIFY(auth.url().isNull());
    QVERIFY(auth.token().isEmpty());
}

// Pins the exact login exchange: method, path, query, content type and body. No Authorization
// header may be present, since there is no token yet at this point.
void tst_AuthData::signInRequest()
{
    HttpStandIn cloud;
    const QByteArray token = tokenJson("abc", QDateTime::currentDateTime(), -1);
    cloud.answer("/auth/api/login/", token);
    AuthData auth;
    QStringList* log = watch(&auth);

    QCOMPARE(auth.tryLogon(cloud.httpAddress(), "op", "secret"), 0);
    QCOMPARE(cloud.requests().size(), 1);
    const HttpStandIn::Request& r = cloud.requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QString("/auth/api/login/"));
    QCOMPARE(r.query.toString(), QString("format=json&case_style=camel"));
    QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
    QVERIFY(!r.headers.contains("authorization"));
    const QJsonDocument body = QJsonDocument::fromJson(r.body);
    QVERIFY(body.isObject());
    QCOMPARE(body.object(), (QJsonObject{{"username", "op"}, {"password", "secret"}}));

    // The new values are announced between the two changing signals, the token before address,
    // login and password. Listeners that react to one of these signals depend on this order.
    QCOMPARE(*log, (QStringList{"credentialChanging(true)", "tokenChanged(true)", "urlChanged(true)",
                                "loginChanged(true)", "passwordChanged(true)", "credentialChanging(false)"}));
    // The token getter returns the server's JSON object as received, while tokenRecord() gives the
    // parsed form of the same answer.
    QCOMPARE(auth.token(), parseObject(token));
    QCOMPARE(auth.url(), cloud.httpAddress());
    QCOMPARE(auth.login(), QString("op"));
    QCOMPARE(auth.password(), QString("secret"));
    QVERIFY(auth.tokenRecord());
    QCOMPARE(auth.tokenRecord()->accessToken, QString("abc"));
}

// The untrusted row expects the positive network error for a failed handshake, the same kind of
// code as for an HTTP failure.
void tst_AuthData::httpsByDefault_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("result");
    QTest::newRow("test authority trusted") << true << 0;
    QTest::newRow("untrusted certificate") << false << int(QNetworkReply::SslHandshakeFailedError);
}

void tst_AuthData::httpsByDefault()
{
    QFETCH(bool, trusted);
    QFETCH(int, result);

    // Both rows trust the shared test authority. What differs is who signed the server's
    // certificate: in the second row it is a newly made authority that the client does not know,
    // so the failure comes from the certificate check and not from missing settings.
    const auto restore = trustTestCa();
    BelvoTest::TestCa stranger;
    if (!trusted)
        QVERIFY2(stranger.create(QStringLiteral("Stranger CA")), qPrintable(stranger.errorString()));
    HttpStandIn cloud;
    QVERIFY(cloud.useTls(trusted ? BelvoTest::TestCa::shared() : stranger));
    const QByteArray token = tokenJson("tls", QDateTime::currentDateTime(), -1);
    cloud.answer("/auth/api/login/", token);

    AuthData auth;
    // hostAndPort() has no scheme, so this call goes through the https default.
    QCOMPARE(auth.tryLogon(cloud.hostAndPort(), "op", "pw"), result);
    // With the untrusted certificate the handshake fails before any HTTP is sent: the server sees
    // no request, and no password leaves the client. The getters then stay empty, because address
    // and token are stored only after success.
    QCOMPARE(cloud.requests().size(), trusted ? 1 : 0);
    QCOMPARE(auth.token(), trusted ? parseObject(token) : QJsonObject());
    QCOMPARE(auth.url(), trusted ? cloud.hostAndPort() : QString());
}

// A password check sends a normal login request with the stored address and login but the given
// password, then discards the answer. It has its own signal pair, so listeners to
// credentialChanging are not disturbed, and the stored password and token stay as they were even
// when the check succeeds.
void tst_AuthData::checkPasswordChangesNothing()
{
    SignedIn s;
    QVERIFY(s.signIn());
    const QJsonObject token = s.auth.token();
    // Drops the recorded login, so the count of 1 below is for the check alone.
    s.cloud.clearRequests();
    QStringList* log = watch(&s.auth);

    QCOMPARE(s.auth.tryCheckPassword("other"), 0);
    QCOMPARE(*log, (QStringList{"credentialChecking(true)", "credentialChecking(false)"}));
    QCOMPARE(s.cloud.requests().size(), 1);
    QCOMPARE(QJsonDocument::fromJson(s.cloud.requests().first().body).object(),
             (QJsonObject{{"username", "op"}, {"password", "other"}}));
    QCOMPARE(s.auth.password(), kSecretPassword);
    QCOMPARE(s.auth.token(), token);
    QCOMPARE(s.auth.url(), s.cloud.httpAddress());
    QCOMPARE(s.auth.login(), QString("op"));

    // A refused password is a network error and still leaves everything as it was.
    s.cloud.answer("/auth/api/login/", R"({"detail":"no"})", "401 Unauthorized");
    log->clear();
    QVERIFY(s.auth.tryCheckPassword("wrong") > 0);
    QCOMPARE(*log, (QStringList{"credentialChecking(true)", "credentialChecking(false)"}));
    QCOMPARE(s.auth.password(), kSecretPassword);
}

// One row per authorised GET. Loading user, options or permissions wraps its changed signal in a
// changing pair; the hash query emits nothing, because an answer that carries a hash does not
// replace the tree. The project id comes after the default query parameters.
void tst_AuthData::authorisedRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("signalLog");

    const QString q = QStringLiteral("format=json&case_style=camel");
    QTest::newRow("user") << "user" << "/auth/api/user/" << q
                          << QStringList{"userInfoChanging(true)", "userInfoChanged(true)", "userInfoChanging(false)"};
    QTest::newRow("options") << "options" << "/auth/api/options/" << q
                             << QStringList{"serviceInfoChanging(true)", "serviceInfoChanged(true)",
                                            "serviceInfoChanging(false)"};
    QTest::newRow("perms") << "perms" << "/auth/api/v1/perms/" << q + "&project=17"
                           << QStringList{"permissionsChanging(true)", "permissionsChanged(true)",
                                          "permissionsChanging(false)"};
    QTest::newRow("hash") << "hash" << "/auth/api/v1/perms/hash/" << q + "&project=17" << QStringList();
}

void tst_AuthData::authorisedRequests()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QStringList, signalLog);

    SignedIn s;
    s.cloud.answer("/auth/api/v1/perms/hash/", R"({"hash":"h1","status":"Calculated"})");
    QVERIFY(s.signIn());
    s.cloud.clearRequests();
    QStringList* log = watch(&s.auth);

    // The engine has to live as long as the JavaScript object made from it, which the hash call
    // takes to write its answer into.
    QJSEngine js;
    // A start value that none of the calls should return, so a result that was not assigned cannot
    // pass as success.
    int result = -100;
    if (operation == "user")
        result = s.auth.tryFillUserInfo();
    else if (operation == "options")
        result = s.auth.tryFillServiceInfo();
    else if (operation == "perms")
        result = s.auth.tryFillPermissions(17, false);
    else
        result = s.auth.tryRetrieveActualHash(17, js.newObject());
    QCOMPARE(result, 0);
    QCOMPARE(*log, signalLog);
    QCOMPARE(s.cloud.requests().size(), 1);
    const HttpStandIn::Request& r = s.cloud.requests().first();
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.path, path);
    QCOMPARE(r.query.toString(), query);
    // The bearer value is the accessToken text from the login answer, byte for byte.
    QCOMPARE(r.headers.value("authorization"), "Bearer " + kSecretToken.toUtf8());
    QVERIFY(r.body.isEmpty());
}

// dataLen is the byte count expected at the end of the log line and matters for parse errors only;
// -1 stands for rows that log nothing. For example {"id":41, has 9 bytes and ends inside the
// object, so the result is -1, the negated UnterminatedObject.
void tst_AuthData::resultCodes_data()
{
    QTest::addColumn<QByteArray>("status");   // empty: the reply is written raw
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("dataLen");

    QTest::newRow("object") << QByteArray("200 OK") << kUser << 0 << -1;
    QTest::newRow("not found") << QByteArray("404 Not Found") << QByteArray(R"({"detail":"gone"})")
                               << int(QNetworkReply::ContentNotFoundError) << -1;
    // The header promises 400 bytes and 7 follow. The early close must be reported as the network
    // error, not as a parse error for the cut JSON.
    QTest::newRow("closed mid-body")
        << QByteArray() << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"id\":4")
        << int(QNetworkReply::RemoteHostClosedError) << -1;
    QTest::newRow("not json") << QByteArray("200 OK") << QByteArray("nope") << -int(QJsonParseError::IllegalValue) << 4;
    QTest::newRow("cut object") << QByteArray("200 OK") << QByteArray(R"({"id":41,)")
                                << -int(QJsonParseError::UnterminatedObject) << 9;
    // Well-formed but no object: a failure, so nothing is called back.
    QTest::newRow("array") << QByteArray("200 OK") << QByteArray("[1,2]") << -int(QJsonParseError::MissingObject) << 5;
    // The JSON parser itself refuses a number at top level, hence IllegalValue. The array above is
    // valid JSON and gets MissingObject, because the caller needs an object.
    QTest::newRow("bare number") << QByteArray("200 OK") << QByteArray("7") << -int(QJsonParseError::IllegalValue) << 1;
}

void tst_AuthData::resultCodes()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(int, dataLen);

    SignedIn s;
    QVERIFY(s.signIn());
    if (status.isEmpty())
        s.cloud.answerRaw("/auth/api/user/", reply);
    else
        s.cloud.answer("/auth/api/user/", reply, status);
    QStringList* log = watch(&s.auth);

    // Capturing starts after the sign-in, so the critical messages counted below come from this
    // one call.
    MessageCapture cap;
    QCOMPARE(s.auth.tryFillUserInfo(), result);
    // First and last are checked for every outcome: success or failure, the changing pair is
    // closed.
    QCOMPARE(log->first(), QString("userInfoChanging(true)"));
    QCOMPARE(log->last(), QString("userInfoChanging(false)"));
    QCOMPARE(s.auth.userInfo().isEmpty(), result != 0);
    QCOMPARE(bool(s.auth.userRecord()), result == 0);
    const QStringList critical = cap.texts(QtCriticalMsg);
    // Only a parse failure is logged as critical, with the full request URL and the data length
    // but not the data. Its signal log holds just the changing pair, so userInfoChanged was not
    // emitted. Network errors are reported by the return value and leave no critical line.
    if (result < 0) {
        QCOMPARE(critical.size(), 1);
        const QString prefix = QStringLiteral("error loading responce, request: %1/auth/api/user/?format=json&case_style=camel parse error: ")
                                   .arg(s.cloud.httpAddress());
        QVERIFY2(critical.first().startsWith(prefix), qPrintable(critical.first()));
        QVERIFY2(critical.first().endsWith(QStringLiteral(" data len: %1").arg(dataLen)), qPrintable(critical.first()));
        QCOMPARE(log->size(), 2);
    } else {
        QCOMPARE(critical, QStringList());
    }
}

// The update count is -1 while no tree is held, 0 after the first load and one higher with each
// further load: -1, 0, 1 here, and -1 again after clearing. Tree and index are replaced together,
// so neither can describe the other's previous state.
void tst_AuthData::permissionsCount()
{
    SignedIn s;
    QVERIFY(s.signIn());
    QCOMPARE(s.auth.permissionsUpdateCount(), -1);
    QVERIFY(!s.auth.permissionTree());

    QCOMPARE(s.auth.tryFillPermissions(17, false), 0);
    QCOMPARE(s.auth.permissionsUpdateCount(), 0);
    QVERIFY(s.auth.permissionTree());
    QCOMPARE(s.auth.permissionTree()->get_header()->homeLocationId, 2);
    QCOMPARE(s.auth.permissionIndex()->index().keys(), QList<int>{1});
    // Kept for a comparison of addresses and not dereferenced later, since the index it points to
    // may be gone after the next load.
    const Vesk::Orvel::Auth::Linker* firstIndex = s.auth.permissionIndex().data();

    s.cloud.answer("/auth/api/v1/perms/", kPermsB);
    QCOMPARE(s.auth.tryFillPermissions(17, true), 0);
    QCOMPARE(s.auth.permissionsUpdateCount(), 1);
    QCOMPARE(s.auth.permissionTree()->get_header()->homeLocationId, 3);
    QCOMPARE(s.auth.permissionIndex()->index().keys(), (QList<int>{3, 4}));
    QVERIFY(s.auth.permissionIndex().data() != firstIndex);

    QSignalSpy changed(&s.auth, &AuthData::permissionsChanged);
    s.auth.clearPermissions();
    QCOMPARE(s.auth.permissionsUpdateCount(), -1);
    QVERIFY(!s.auth.permissionTree());
    QVERIFY(!s.auth.permissionIndex());
    QVERIFY(s.auth.permissions().isEmpty());
    // The second clear finds nothing to drop and must stay silent; the spy therefore holds a
    // single signal, with false.
    s.auth.clearPermissions();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
}

// The hash call writes hash and status into the JavaScript object passed in. Status is a number
// there: "Processing" becomes 1 and "Calculated" becomes 2. With a hash in the answer the loaded
// tree is left alone and the count stays at 0.
void tst_AuthData::permissionHash()
{
    SignedIn s;
    QVERIFY(s.signIn());
    QCOMPARE(s.auth.tryFillPermissions(17, false), 0);
    QJSEngine js;

    s.cloud.answer("/auth/api/v1/perms/hash/", R"({"hash":"h9","status":"Processing"})");
    QJSValue first = js.newObject();
    QCOMPARE(s.auth.tryRetrieveActualHash(17, first), 0);
    QCOMPARE(first.property("hash").toString(), QString("h9"));
    QCOMPARE(first.property("status").toInt(), 1);
    QCOMPARE(s.auth.permissionsUpdateCount(), 0);

    // Without a hash the answer is the new tree itself, counted as an update.
    s.cloud.answer("/auth/api/v1/perms/hash/", QByteArray(R"({"status":"Calculated","header":{"rootLocationId":3,"homeLocationId":5},"constraints":[]})"));
    QJSValue second = js.newObject();
    QCOMPARE(s.auth.tryRetrieveActualHash(17, second), 0);
    // Undefined tells the script that no hash came back, in which case the tree has already been
    // replaced and the count has gone from 0 to 1.
    QVERIFY(second.property("hash").isUndefined());
    QCOMPARE(second.property("status").toInt(), 2);
    QCOMPARE(s.auth.permissionsUpdateCount(), 1);
    QCOMPARE(s.auth.permissionTree()->get_header()->homeLocationId, 5);
    QCOMPARE(s.auth.permissions().value("header").toObject().value("homeLocationId").toInt(), 5);
}

// The interval is the token's lifetime less 60000 ms. 3600000 gives 3540000, which is 59 minutes;
// 59999 would give -1, so nothing is armed. The upper limit comes from QTimer taking an int:
// 2147483647 still fits, one more does not and must not wrap around.
void tst_AuthData::refreshTimer_data()
{
    QTest::addColumn<qint64>("validMs");   // -1: no expire date
    QTest::addColumn<int>("interval");     // -1: not armed

    QTest::newRow("10:00 to 11:00") << qint64(3600000) << 59 * 60000;
    QTest::newRow("no expire date") << qint64(-1) << -1;
    QTest::newRow("under a minute") << qint64(59999) << -1;
    // The cast comes before the addition, so the sum is made in 64 bits; as plain ints it would
    // overflow.
    QTest::newRow("largest interval") << qint64(2147483647) + 60000 << 2147483647;
    QTest::newRow("beyond 32 bits") << qint64(2147483647) + 60001 << -1;
}

void tst_AuthData::refreshTimer()
{
    QFETCH(qint64, validMs);
    QFETCH(int, interval);

    AuthData auth;
    // A fixed creation time gives exact intervals, because the lifetime is taken as expireDate
    // less createDate and the present time plays no part in it.
    const QDateTime created(QDate(2026, 12, 15), QTime(10, 0));
    auth.setToken(parseObject(tokenJson("t", created, validMs)));
    QTimer* timer = timerOf(auth);
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->isActive(), interval >= 0);
    if (interval >= 0)
        QCOMPARE(timer->interval(), interval);

    // A later token without a lifetime leaves no refresh of the earlier one armed.
    auth.setToken(parseObject(tokenJson("u", created, -1)));
    QVERIFY(!timer->isActive());
}

// Setting an equal token again is silent, and so is clearing twice. The signal's argument tells
// whether a token is now held: true for the first set, false for the first clear.
void tst_AuthData::sameTokenOnce()
{
    AuthData auth;
    QSignalSpy changed(&auth, &AuthData::tokenChanged);
    const QJsonObject token = parseObject(tokenJson("t", QDateTime::currentDateTime(), 3600000));
    auth.setToken(token);
    auth.setToken(token);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    auth.setToken(QJsonObject());
    auth.setToken(QJsonObject());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
    QVERIFY(!auth.tokenRecord());
}

// A lifetime of 60500 ms leaves 500 ms on the timer, so the refresh happens while the test waits,
// without any call from here.
void tst_AuthData::refreshRoundTrip()
{
    // The first token lacks its type, which the refresh body then carries as null.
    const QByteArray first = tokenJson(kSecretToken, QDateTime::currentDateTime(), 60500, false);
    SignedIn s(first);
    const QByteArray second = tokenJson("second", QDateTime::currentDateTime(), -1);
    s.cloud.answer("/auth/api/refresh/", second);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(s.signIn());
    QStringList* log = watch(&s.auth);

    QTRY_COMPARE_WITH_TIMEOUT(s.cloud.requests().size(), 2, 5000);
    const qint64 elapsed = clock.elapsed();
    // The lower limit is below 500 ms because a default QTimer may fire slightly early. The upper
    // one is wide for slow machines, yet far below the full lifetime of a minute.
    QVERIFY2(elapsed >= 400 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    const HttpStandIn::Request& r = s.cloud.requests().at(1);
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QString("/auth/api/refresh/"));
    QCOMPARE(r.query.toString(), QString("format=json&case_style=camel"));
    QCOMPARE(r.headers.value("authorization"), "Bearer " + kSecretToken.toUtf8());
    QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
    // The refresh body uses snake_case keys while the token itself uses camelCase, and the date
    // strings must go back exactly as they were received.
    const QJsonObject held = parseObject(first);
    QCOMPARE(QJsonDocument::fromJson(r.body).object(),
             (QJsonObject{{"access_token", held.value("accessToken")},
                          {"token_type", QJsonValue::Null},
                          {"create_date", held.value("createDate")},
                          {"expire_date", held.value("expireDate")}}));
    // The server records the request before the client has handled the answer, so the new token
    // needs a wait of its own. One tokenChanged(true) replaces the old token directly, with no
    // false in between.
    QTRY_COMPARE(s.auth.token(), parseObject(second));
    QCOMPARE(*log, (QStringList{"credentialChanging(true)", "tokenChanged(true)", "credentialChanging(false)"}));
    QCOMPARE(s.auth.tokenRecord()->accessToken, QString("second"));
    // The second token has no expiry date, so the cycle ends here.
    QVERIFY(!timerOf(s.auth)->isActive());
}

// A lifetime of 60200 ms fires the refresh after 200 ms. When it is refused, the held token is
// kept, refreshError carries the network error and the timer stays off.
void tst_AuthData::refreshFailure()
{
    const QByteArray first = tokenJson("t1", QDateTime::currentDateTime(), 60200);
    SignedIn s(first);
    s.cloud.answer("/auth/api/refresh/", R"({"detail":"expired"})", "403 Forbidden");
    QVERIFY(s.signIn());
    QSignalSpy failed(&s.auth, &AuthData::refreshError);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::ContentAccessDenied));
    QCOMPARE(s.auth.token(), parseObject(first));
    QVERIFY(!timerOf(s.auth)->isActive());
    // Longer than the 200 ms interval, so a timer that was armed again would have sent a third
    // request by now. The two counted are the login and the one refresh.
    QTest::qWait(300);
    QCOMPARE(s.cloud.requests().size(), 2);
    QCOMPARE(failed.size(), 1);
}

// Nothing is held by a new object, so clearing it must not announce anything.
void tst_AuthData::clearFresh()
{
    AuthData auth;
    QStringList* log = watch(&auth);
    auth.clear();
    QCOMPARE(*log, QStringList());
}

// clear() announces each group of values with false in a fixed order and stops the timer. The
// one-hour token makes sure that a timer is running, so the later check that it is inactive means
// something.
void tst_AuthData::clearOrder()
{
    SignedIn s(tokenJson(kSecretToken, QDateTime::currentDateTime(), 3600000));
    QVERIFY(s.signIn());
    QCOMPARE(s.auth.tryFillUserInfo(), 0);
    QCOMPARE(s.auth.tryFillServiceInfo(), 0);
    QCOMPARE(s.auth.tryFillPermissions(17, false), 0);
    QVERIFY(timerOf(s.auth)->isActive());
    QStringList* log = watch(&s.auth);

    s.auth.clear();
    QCOMPARE(*log, (QStringList{"urlChanged(false)", "loginChanged(false)", "passwordChanged(false)",
                                "tokenChanged(false)", "userInfoChanged(false)", "serviceInfoChanged(false)",
                                "permissionsChanged(false)"}));
    QVERIFY(!timerOf(s.auth)->isActive());
    QVERIFY(!s.auth.tokenRecord());
    QVERIFY(!s.auth.userRecord());
    QVERIFY(!s.auth.permissionTree());
    QVERIFY(!s.auth.permissionIndex());
    QCOMPARE(s.auth.permissionsUpdateCount(), -1);
    QVERIFY(s.auth.password().isEmpty());

    // Only the values that were held are announced.
    s.cloud.answer("/auth/api/login/", tokenJson("t", QDateTime::currentDateTime(), -1));
    QVERIFY(s.signIn());
    log->clear();
    s.auth.clear();
    QCOMPARE(*log, (QStringList{"urlChanged(false)", "loginChanged(false)", "passwordChanged(false)",
                                "tokenChanged(false)"}));
}

// Provokes both logged parse failures with answers that contain the token: the user answer is cut
// off inside a string, and the refresh answer is an array where an object is needed. A log line
// that quoted the received data would therefore expose the token and fail the test.
void tst_AuthData::secretsStayOutOfLog()
{
    MessageCapture cap;
    // 60300 ms leaves 300 ms before the refresh. The three calls below have to end within that
    // time, as the spy for refreshError is set up after them.
    SignedIn s(tokenJson(kSecretToken, QDateTime::currentDateTime(), 60300));
    s.cloud.answer("/auth/api/refresh/", "[\"" + kSecretToken.toUtf8() + "\"]");
    s.cloud.answer("/auth/api/user/", "{\"token\":\"" + kSecretToken.toUtf8());
    QVERIFY(s.signIn());
    QVERIFY(s.auth.tryFillUserInfo() < 0);
    QVERIFY(s.auth.tryCheckPassword("wrong-" + kSecretPassword) == 0);
    QSignalSpy failed(&s.auth, &AuthData::refreshError);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toInt(), -int(QJsonParseError::MissingObject));
    // One line for the user answer and one for the refresh. The count proves that the failures
    // were logged at all; without it an empty log would pass the search below.
    QCOMPARE(cap.texts(QtCriticalMsg).size(), 2);
    for (const QString& line : cap.texts()) {
        QVERIFY2(!line.contains(kSecretPassword), qPrintable(line));
        QVERIFY2(!line.contains(kSecretToken), qPrintable(line));
    }
}

// Checks that the properties can be read from QML, that their bindings follow the change signals,
// and that QML cannot create an AuthData by itself.
void tst_AuthData::qmlReadsProperties()
{
    // Must run before the components are loaded, since both import Orvel 1.0.
    Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
    SignedIn s;
    QVERIFY(s.signIn());
    QCOMPARE(s.auth.tryFillUserInfo(), 0);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty("authData", &s.auth);
    QQmlComponent reader(&engine);
    reader.setData(R"(import QtQuick 2.15
        import Orvel 1.0
        QtObject {
            property string url: authData.url
            property string login: authData.login
            property string user: authData.userInfo.displayName
            property int count: authData.permissionsUpdateCount
            property bool signedIn: authData.token.accessToken !== undefined
            property int changes: 0
            property Connections watch: Connections {
                target: authData
                function onPermissionsChanged(held) { changes += held ? 1 : 100 }
            }
        })",
                   QUrl());
    // The handler adds 1 for true and 100 for false, so a final value of 1 means exactly one
    // signal, with true. The count binding is read before and after the load: going from -1 to 0
    // shows that it was evaluated again.
    QScopedPointer<QObject> o(reader.create());
    QVERIFY2(o, qPrintable(reader.errorString()));
    QCOMPARE(o->property("url").toString(), s.cloud.httpAddress());
    QCOMPARE(o->property("login").toString(), QString("op"));
    QCOMPARE(o->property("user").toString(), QString("Ann Lee"));
    QCOMPARE(o->property("count").toInt(), -1);
    QCOMPARE(o->property("signedIn").toBool(), true);
    QCOMPARE(s.auth.tryFillPermissions(17, false), 0);
    QCOMPARE(o->property("count").toInt(), 0);
    QCOMPARE(o->property("changes").toInt(), 1);

    QQmlComponent maker(&engine);
    maker.setData("import QtQuick 2.15\nimport Orvel 1.0\nAuthData {}\n", QUrl());
    QScopedPointer<QObject> made(maker.create());
    // create() returns null for a type registered as uncreatable, and the reason is then found in
    // errorString().
    QVERIFY(!made);
    // Registered without a reason of its own: Qt's text.
    QVERIFY2(maker.errorString().contains("Element is not creatable."), qPrintable(maker.errorString()));
}

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp; without it
// the meta-object code would be missing at link time.
BELVO_TEST_MAIN(tst_AuthData)
#include "tst_authdata.moc"
