/*
 * Checks how the cloud's project, user and token records are read from JSON: which keys are
 * required, what value a faulty one ends with, and in which order the messages come. A project's
 * type selects the class of its connection parameters, and a user holds a list of projects, so the
 * project helper below supplies text to several of the tests. Each test starts a message capture
 * before filling a record where messages matter, then compares texts and fields. Separate tests
 * cover copies that share their parameters until one is changed, and the rule that tokens and
 * passwords never appear in messages.
 */
#include <QtTest>

#include <QHostAddress>

#include "model/auth/ProjectInfo.h"
#include "model/auth/Token.h"
#include "model/auth/UserInfo.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Auth;
using BelvoTest::MessageCapture;
using BelvoTest::parseObject;

namespace {

// A project entry with every scalar key; `tail` adds or overrides members.
QByteArray project(const char* type, const QByteArray& tail)
{
    // The type is inserted as raw JSON, so a string must bring its own quotes and "0" becomes a
    // number. The comma is added only for a non-empty tail, as a trailing one would make the JSON
    // invalid. On a repeated key Qt's parser keeps the last value, which is how a tail overrides a
    // member.
    return QByteArray(R"({"id":11,"projectId":7001,"name":"north","title":"North wing","type":)") + type
        + R"(,"rootLocationId":3,"homeLocationId":4,"displayName":"North")" + (tail.isEmpty() ? "" : ",") + tail
        + "}";
}

// Has no ssl member, so the ferro rows also check that an absent ssl gives a null pointer.
const char* const kFerro =
    R"("connectionParams":{"host":"127.0.0.1","port":1883,"webport":8083,"login":"op","password":"pw-7Qx"})";

} // namespace

class tst_CloudRecords : public QObject
{
    Q_OBJECT

private slots:
    void projectEntry_data();
    void projectEntry();
    void projectKeysInOrder();
    void ferroParams_data();
    void ferroParams();
    void connectionParamsDetach();
    void userProjects_data();
    void userProjects();
    void userKeysInOrder();
    void token_data();
    void token();
    void secretsStayOutOfTheLog();
};

void tst_CloudRecords::projectEntry_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("type");
    // Names the class expected behind the connectionParams pointer; the empty string stands for a
    // null pointer.
    QTest::addColumn<QString>("params");   // "cloud", "ferro" or ""

    QTest::newRow("cloud with code")
        << project(R"("cloud")", R"("connectionParams":{"code":"612093706151"})")
        << QStringList() << QStringList() << int(ProjectType::cloud) << "cloud";
    QTest::newRow("ferro")
        << project(R"("ferro")", kFerro) << QStringList() << QStringList() << int(ProjectType::ferro) << "ferro";
    // For custom the parameters are not looked at, so there is neither an object nor a warning.
    QTest::newRow("custom ignores params")
        << project(R"("custom")", R"("connectionParams":{"code":"1"})")
        << QStringList() << QStringList() << int(ProjectType::custom) << "";
    // Null is not treated as absent here: it brings a warning, whereas leaving the key out is
    // silent.
    QTest::newRow("params null")
        << project(R"("cloud")", R"("connectionParams":null)")
        << QStringList() << QStringList{"connectionParams is not object"} << int(ProjectType::cloud) << "";
    QTest::newRow("params an array")
        << project(R"("ferro")", R"("connectionParams":[])")
        << QStringList() << QStringList{"connectionParams is not object"} << int(ProjectType::ferro) << "";
    // A type that is no string ends as custom, and the parameters are then skipped although they
    // would suit cloud.
    QTest::newRow("type a number")
        << project("0", R"("connectionParams":{"code":"612093706151"})")
        << QStringList{"invalid type of ProjectType::Enum"} << QStringList() << int(ProjectType::custom) << "";
    // Keys are case-sensitive, so "Cloud" is unknown and gives -1, for which no parameters are
    // created.
    QTest::newRow("type unknown")
        << project(R"("Cloud")", R"("connectionParams":{"code":"1"})")
        << QStringList{"unknown key Cloud of Vesk::Orvel::Auth::ProjectType"} << QStringList() << -1 << "";
    QTest::newRow("no params") << project(R"("ferro")", "") << QStringList() << QStringList()
                               << int(ProjectType::ferro) << "";
    // An empty object still creates the cloud parameters; the missing code is reported and stays
    // empty.
    QTest::newRow("cloud params without code")
        << project(R"("cloud")", R"("connectionParams":{})")
        << QStringList{"not exists"} << QStringList() << int(ProjectType::cloud) << "cloud";
    // The tail overrides id 11 with 11.5, which is neither rounded nor cut but reported, leaving
    // id 0.
    QTest::newRow("id not whole")
        << project(R"("cloud")", R"("id":11.5)")
        << QStringList{"invalid type of qint32"} << QStringList() << int(ProjectType::cloud) << "";
}

void tst_CloudRecords::projectEntry()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QStringList, warnings);
    QFETCH(int, type);
    QFETCH(QString, params);

    MessageCapture cap;
    ProjectInfo info;
    info.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    QCOMPARE(int(info.type), type);
    // The one row with a faulty id shares this function, so it is picked out by its tag; all other
    // rows must give 11.
    QCOMPARE(info.id, QTest::currentDataTag() == QLatin1String("id not whole") ? 0 : 11);
    QCOMPARE(info.projectId, 7001);
    QCOMPARE(info.title, QStringLiteral("North wing"));
    QCOMPARE(info.homeLocationId, 4);
    QCOMPARE(info.displayName, QStringLiteral("North"));

    const ConnectionParams* p = info.get_connectionParams();
    if (params == "cloud") {
        // The cast tells which subclass was created, and it also gives null for a null pointer, so
        // the check below covers both cases.
        const auto* cloud = dynamic_cast<const CloudConnectionParams*>(p);
        QVERIFY(cloud);
        // Among the rows that expect cloud parameters, a critical message appears only where the
        // code is missing, so it serves as the sign for an empty code.
        QCOMPARE(cloud->code, critical.isEmpty() ? QStringLiteral("612093706151") : QString());
    } else if (params == "ferro") {
        const auto* ferro = dynamic_cast<const FerroConnectionParams*>(p);
        QVERIFY(ferro);
        QCOMPARE(ferro->host, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(ferro->port, quint16(1883));
        QCOMPARE(ferro->webport, quint16(8083));
        QCOMPARE(ferro->login, QStringLiteral("op"));
        QCOMPARE(ferro->password, QStringLiteral("pw-7Qx"));
        QVERIFY(!ferro->get_ssl());
    } else {
        QVERIFY(!p);
    }
}

// QJsonObject holds its members sorted by key, so the order of messages shows the order in which
// fill() asks for them, not the order of the text. A null title counts as a wrong type, not as
// absent.
void tst_CloudRecords::projectKeysInOrder()
{
    MessageCapture cap;
    ProjectInfo info;
    info.fill(parseObject(R"({"id":"1","projectId":true,"name":2,"title":null,"type":3,"rootLocationId":"r",)"
                   R"("homeLocationId":[],"displayName":{}})"));
    QCOMPARE(cap.texts(QtCriticalMsg),
             (QStringList{"invalid type of qint32", "invalid type of qint32", "invalid type of QString",
                          "invalid type of QString", "invalid type of ProjectType::Enum", "invalid type of qint32",
                          "invalid type of qint32", "invalid type of QString"}));
    // Without this the second comparison would still hold the eight messages of the first.
    cap.clear();
    ProjectInfo empty;
    empty.fill(QJsonObject());
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList(QVector<QString>(8, "not exists").toList()));
    // An absent type leaves the initial cloud, while a type that is not a string ends as custom,
    // as the table above shows.
    QCOMPARE(empty.type, ProjectType::cloud);
}

void tst_CloudRecords::ferroParams_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("webport");
    // Three states are told apart: -1 for no ssl object, 0 for one holding false and 1 for one
    // holding true.
    QTest::addColumn<int>("ssl");   // -1 absent

    QTest::newRow("full with ssl")
        << QByteArray(R"({"host":"127.0.0.1","port":8883,"webport":8084,"login":"a","password":"b","ssl":true})")
        << QStringList() << "127.0.0.1" << 8883 << 8084 << 1;
    // Port 1 and webport 65535 are both accepted, the latter being the largest value a quint16 can
    // hold; the next row shows that 0 is accepted too.
    QTest::newRow("ipv6 host, ssl false")
        << QByteArray(R"({"host":"::1","port":1,"webport":65535,"login":"a","password":"b","ssl":false})")
        << QStringList() << "::1" << 1 << 65535 << 0;
    // A host name is a valid string but no address, so the host stays null without any message.
    // Code that uses the host cannot rely on the log to learn of this.
    QTest::newRow("host not an address")
        << QByteArray(R"({"host":"broker.local","port":1883,"webport":0,"login":"a","password":"b"})")
        << QStringList() << "" << 1883 << 0 << -1;
    // Values outside 0 to 65535 are reported and become 0. They must not wrap around: 70000 cut to
    // 16 bits would give 4464, a plausible but wrong port.
    QTest::newRow("port out of range")
        << QByteArray(R"({"host":"127.0.0.1","port":70000,"webport":-1,"login":"a","password":"b"})")
        << QStringList{"invalid type of quint16", "invalid type of quint16"} << "127.0.0.1" << 0 << 0 << -1;
    // An ssl of the wrong type is reported, yet the object is still created and holds false, so 0
    // is expected and not -1.
    QTest::newRow("wrong types")
        << QByteArray(R"({"host":5,"port":"1883","webport":1.5,"login":1,"password":null,"ssl":"yes"})")
        << QStringList{"invalid type of QHostAddress", "invalid type of quint16", "invalid type of quint16",
                       "invalid type of QString", "invalid type of QString", "invalid type of bool"}
        << "" << 0 << 0 << 0;
    // Five required keys give five messages; ssl is optional and adds none.
    QTest::newRow("empty")
        << QByteArray("{}") << QStringList(QVector<QString>(5, "not exists").toList()) << "" << 0 << 0 << -1;
}

void tst_CloudRecords::ferroParams()
{
    QFETCH(QByteArray, params);
    QFETCH(QStringList, critical);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, webport);
    QFETCH(int, ssl);

    MessageCapture cap;
    FerroConnectionParams ferro;
    ferro.fill(parseObject(params));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    // An empty expected host means a null address, which covers a missing, mistyped or unparsable
    // one.
    QCOMPARE(ferro.host.isNull(), host.isEmpty());
    if (!host.isEmpty())
        QCOMPARE(ferro.host, QHostAddress(host));
    QCOMPARE(int(ferro.port), port);
    QCOMPARE(int(ferro.webport), webport);
    QCOMPARE(ferro.get_ssl() ? int(ferro.get_ssl()->value()) : -1, ssl);
}

// A copied project shares its parameters with the original until it is reached through the
// non-const getter.
void tst_CloudRecords::connectionParamsDetach()
{
    ProjectInfo info;
    info.fill(parseObject(project(R"("ferro")", kFerro)));
    ProjectInfo copy(info);
    // as_const selects the const getter, which leaves the sharing alone, so equal pointers prove
    // that the copy was shallow.
    QCOMPARE(std::as_const(copy).get_connectionParams(), std::as_const(info).get_connectionParams());
    // The non-const getter gives the copy its own parameters. That the cast succeeds shows the
    // clone kept its subclass instead of being cut down to the base.
    auto* mine = dynamic_cast<FerroConnectionParams*>(copy.get_connectionParams());
    QVERIFY(mine);
    mine->port = 1;
    // Port 1 was written to the copy alone, so the original must still read 1883.
    QCOMPARE(dynamic_cast<const FerroConnectionParams*>(std::as_const(info).get_connectionParams())->port,
             quint16(1883));
    info.set_connectionParams(nullptr);
    QVERIFY(!std::as_const(info).get_connectionParams());
}

void tst_CloudRecords::userProjects_data()
{
    // Each text starts with its own comma because it is appended after the last member of the user
    // object.
    QTest::addColumn<QByteArray>("projects");   // the member text, or empty for none
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QString>("layout");          // per entry: P project, _ empty slot

    QTest::newRow("absent") << QByteArray() << QStringList() << "";
    QTest::newRow("null") << QByteArray(R"(,"projects":null)") << QStringList() << "";
    QTest::newRow("empty") << QByteArray(R"(,"projects":[])") << QStringList() << "";
    // A null element is kept as an empty slot, so positions match the JSON and code walking the
    // list has to test each entry.
    QTest::newRow("null element keeps its slot")
        << QByteArray(",\"projects\":[null," + project(R"("cloud")", "") + ",null]") << QStringList() << "_P_";
    QTest::newRow("not an array")
        << QByteArray(R"(,"projects":{"id":1})") << QStringList{"invalid type of QJsonArray"} << "";
    // The number is reported once, then a project is read as if from an empty object, which adds 8
    // messages for its missing keys. The slot is still filled, hence "P".
    QTest::newRow("element not an object")
        << QByteArray(R"(,"projects":[5])")
        << (QStringList{"invalid type of QJsonObject"} + QStringList(QVector<QString>(8, "not exists").toList()))
        << "P";
}

void tst_CloudRecords::userProjects()
{
    QFETCH(QByteArray, projects);
    QFETCH(QStringList, critical);
    QFETCH(QString, layout);

    MessageCapture cap;
    UserInfo user;
    user.fill(parseObject(R"({"id":5,"username":"jd","firstName":"Jo","lastName":"Do","isService":false,"isStaff":true,)"
                   R"("displayName":"Jo Do")" + projects + "}"));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(user.id, 5);
    QVERIFY(user.isStaff);
    QCOMPARE(user.displayName, QStringLiteral("Jo Do"));
    QString seen;
    // Testing the pointer first is what makes empty slots visible; reading through one would
    // dereference null.
    for (const auto& p : user.projects)
        seen += p ? QLatin1Char('P') : QLatin1Char('_');
    QCOMPARE(seen, layout);
}

// Neither 0 nor "no" is converted to a bool, and the absent project list gives no message, so
// seven faulty keys make exactly seven messages.
void tst_CloudRecords::userKeysInOrder()
{
    MessageCapture cap;
    UserInfo user;
    user.fill(parseObject(R"({"id":"5","username":1,"firstName":2,"lastName":3,"isService":0,"isStaff":"no","displayName":4})"));
    QCOMPARE(cap.texts(QtCriticalMsg),
             (QStringList{"invalid type of qint32", "invalid type of QString", "invalid type of QString",
                          "invalid type of QString", "invalid type of bool", "invalid type of bool",
                          "invalid type of QString"}));
}

void tst_CloudRecords::token_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("createValid");
    QTest::addColumn<bool>("expires");

    QTest::newRow("full")
        << QByteArray(R"({"accessToken":"t","tokenType":"refresh","createDate":"2026-12-15T05:00:00.000","expireDate":"2026-12-15T06:00:00"})")
        << QStringList() << int(TokenType::refresh) << true << true;
    // This date carries an offset, unlike those of the other rows; the test below requires it to
    // come out in local time as well.
    QTest::newRow("no expire date")
        << QByteArray(R"({"accessToken":"t","tokenType":"access","createDate":"2026-12-15T05:00:00+01:00"})")
        << QStringList() << int(TokenType::access) << true << false;
    // A string that is not an ISO date leaves an invalid date without a message, so validity has
    // to be checked on the value itself.
    QTest::newRow("create date not ISO")
        << QByteArray(R"({"accessToken":"t","tokenType":"access","createDate":"15.12.2026 05:00"})")
        << QStringList() << int(TokenType::access) << false << false;
    // The mistyped type falls back to access. The mistyped expire date is reported but its object
    // still exists, so a non-null pointer alone does not prove that a usable date was sent.
    QTest::newRow("type a number")
        << QByteArray(R"({"accessToken":"t","tokenType":1,"createDate":"2026-12-15T05:00:00.000","expireDate":5})")
        << QStringList{"invalid type of TokenType::Enum", "invalid type of QDateTime"}
        << int(TokenType::access) << true << true;
    QTest::newRow("type unknown")
        << QByteArray(R"({"accessToken":"t","tokenType":"bearer","createDate":"2026-12-15T05:00:00.000"})")
        << QStringList{"unknown key bearer of Vesk::Orvel::Auth::TokenType"} << -1 << true << false;
    // Access token, type and create date are required and make the three messages; the expire date
    // is optional.
    QTest::newRow("empty") << QByteArray("{}") << QStringList(QVector<QString>(3, "not exists").toList())
                           << int(TokenType::access) << false << false;
}

void tst_CloudRecords::token()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(int, type);
    QFETCH(bool, createValid);
    QFETCH(bool, expires);

    MessageCapture cap;
    Token token;
    token.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(int(token.tokenType), type);
    QCOMPARE(token.createDate.isValid(), createValid);
    // An invalid date says nothing about time zones, so the time spec is compared only for valid
    // ones.
    if (createValid)
        QCOMPARE(token.createDate.timeSpec(), Qt::LocalTime);
    QCOMPARE(bool(token.get_expireDate()), expires);
    // The text has no offset, so it must be read as local time, which is also what this QDateTime
    // constructor assumes.
    if (QTest::currentDataTag() == QLatin1String("full"))
        QCOMPARE(token.get_expireDate()->value(), QDateTime(QDate(2026, 12, 15), QTime(6, 0)));
}

// The fields around each secret have wrong types, which forces messages while the secret is being
// read; those messages may name types but must not quote input.
void tst_CloudRecords::secretsStayOutOfTheLog()
{
    const QString secretToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXRva2Vu");
    const QString secretPassword = QStringLiteral("Hunter2-Ferro!");
    MessageCapture cap;
    Token token;
    token.fill(parseObject(R"({"accessToken":")" + secretToken.toUtf8() + R"(","tokenType":7,"createDate":[],"expireDate":{}})"));
    FerroConnectionParams ferro;
    ferro.fill(parseObject(R"({"host":[1],"port":"x","webport":{},"login":false,"password":")" + secretPassword.toUtf8()
                    + R"(","ssl":3})"));
    ProjectInfo info;
    // Type 1 is no string and ends as custom, so the parameters are skipped; the password in them
    // must not show up in the message about the type either.
    info.fill(parseObject(project("1", R"("connectionParams":{"password":")" + secretPassword.toUtf8() + "\"}")));
    // Guards against an empty log, with which the loop would prove nothing. The token gives 3
    // messages, the ferro parameters 5 and the project type 1, which makes 9.
    QVERIFY(cap.texts().size() >= 9);
    for (const QString& line : cap.texts()) {
        QVERIFY2(!line.contains(secretToken) && !line.contains(secretPassword), qPrintable(line));
        // Also looks for the opening characters alone, so that a secret logged in shortened form
        // is caught.
        QVERIFY(!line.contains(QStringLiteral("Hunter2")) && !line.contains(QStringLiteral("eyJ")));
    }
    // Both secrets must have been stored, which rules out that they are missing from the log
    // merely because they were never read.
    QCOMPARE(token.accessToken, secretToken);
    QCOMPARE(ferro.password, secretPassword);
}

BELVO_TEST_MAIN(tst_CloudRecords)
#include "tst_cloudrecords.moc"
