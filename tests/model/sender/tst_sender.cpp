/*
 * Checks how a sender is read, written, stamped with a time and copied. A sender pairs a type with
 * an optional data part, and the type decides which members that part has: a user keeps a name and
 * an id, a service only a name. fillDisplayName() takes the name from that part and leaves the
 * caller's text alone when there is none. The tests also fix the logged messages and show that
 * copies share the data part until one of them asks for it through non-const access.
 */
#include "model/Sender.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QTimeZone>

using namespace Vesk::Orvel::Auth;

using BelvoTest::compact;
using BelvoTest::parseObject;

class TestSender : public QObject
{
    Q_OBJECT

private slots:
    void readWrite_data();
    void readWrite();
    void stamped_data();
    void stamped();
    void copyOnWrite();
    void displayNameWithoutSender();
};

void TestSender::readWrite_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    // 0 is User, 1 is Service and -1 is a type text that matched no key.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QStringList>("criticals");
    QTest::addColumn<QStringList>("warnings");
    // Rows that expect this text show that fillDisplayName() did not touch the variable.
    const QString fallback = QStringLiteral("fallback");
    QTest::newRow("user")
        << QByteArray(R"({"type":"User","data":{"displayName":"Ann","id":5}})")
        << QByteArray(R"({"data":{"displayName":"Ann","id":5},"type":"User"})") << 0 << "Ann" << QStringList()
        << QStringList();
    // The id is dropped without a message, because service data has no such member.
    QTest::newRow("service drops id")
        << QByteArray(R"({"type":"Service","data":{"displayName":"Bot","id":7}})")
        << QByteArray(R"({"data":{"displayName":"Bot"},"type":"Service"})") << 1 << "Bot" << QStringList()
        << QStringList();
    QTest::newRow("user without data") << QByteArray(R"({"type":"User"})") << QByteArray(R"({"type":"User"})")
                                       << 0 << fallback << QStringList() << QStringList();
    // An explicit null is reported as a warning, while the absent data of the row above is
    // accepted silently. Both leave the sender without a data part.
    QTest::newRow("data null") << QByteArray(R"({"type":"User","data":null})") << QByteArray(R"({"type":"User"})")
                               << 0 << fallback << QStringList() << QStringList{"data is not object"};
    QTest::newRow("data number") << QByteArray(R"({"type":"Service","data":3})")
                                 << QByteArray(R"({"type":"Service"})") << 1 << fallback << QStringList()
                                 << QStringList{"data is not object"};
    // Taken as an enum value, 1 would mean Service. The reader refuses the number and falls back
    // to User, so the data is read as user data and the id survives.
    QTest::newRow("type as number")
        << QByteArray(R"({"type":1,"data":{"displayName":"B","id":2}})")
        << QByteArray(R"({"data":{"displayName":"B","id":2},"type":"User"})") << 0 << "B"
        << QStringList{"invalid type of SenderType::Enum"} << QStringList();
    // Without a known type the data is not read at all, so there is no message about it and no
    // display name.
    QTest::newRow("unknown type")
        << QByteArray(R"({"type":"Robot","data":{"displayName":"R"}})") << QByteArray(R"({"type":""})") << -1
        << fallback << QStringList{"unknown key Robot of Vesk::Orvel::Auth::SenderType"} << QStringList();
    QTest::newRow("empty") << QByteArray("{}") << QByteArray(R"({"type":"User"})") << 0 << fallback
                           << QStringList{"not exists"} << QStringList();
    // An empty object still creates a data part. The name is therefore empty instead of the
    // fallback, and both missing members are logged.
    QTest::newRow("missing name and id")
        << QByteArray(R"({"type":"User","data":{}})")
        << QByteArray(R"({"data":{"displayName":"","id":0},"type":"User"})") << 0 << ""
        << QStringList{"not exists", "not exists"} << QStringList();
    QTest::newRow("wrong name and id types")
        << QByteArray(R"({"type":"User","data":{"displayName":4,"id":"x"}})")
        << QByteArray(R"({"data":{"displayName":"","id":0},"type":"User"})") << 0 << ""
        << QStringList{"invalid type of QString", "invalid type of qint32"} << QStringList();
}

void TestSender::readWrite()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(int, type);
    QFETCH(QString, displayName);
    QFETCH(QStringList, criticals);
    QFETCH(QStringList, warnings);
    // Stays active through save() and fillDisplayName() as well, so a message from either of them
    // would also break the comparisons at the end.
    BelvoTest::MessageCapture cap;
    Sender sender;
    sender.fill(parseObject(input));
    QCOMPARE(int(sender.type()), type);
    QCOMPARE(compact(sender.save()), written);
    QString name = QStringLiteral("fallback");
    fillDisplayName(&sender, name);
    QCOMPARE(name, displayName);
    QCOMPARE(cap.texts(QtCriticalMsg), criticals);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
}

void TestSender::stamped_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDate d(2024, 1, 2);
    const QTime t(3, 4, 5, 678);
    // The text shows the kind of time: UTC ends in Z, an offset of 7200 seconds in +02:00, and
    // local time has no suffix.
    QTest::newRow("utc") << QDateTime(d, t, Qt::UTC) << "2024-01-02T03:04:05.678Z";
    QTest::newRow("offset") << QDateTime(d, t, Qt::OffsetFromUTC, 7200) << "2024-01-02T03:04:05.678+02:00";
    QTest::newRow("local") << QDateTime(d, t, Qt::LocalTime) << "2024-01-02T03:04:05.678";
    QTest::newRow("invalid") << QDateTime() << "";
}

void TestSender::stamped()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    Sender sender;
    sender.fill(parseObject(R"({"type":"User","data":{"displayName":"Ann","id":5}})"));
    const QJsonObject o = sender.save(time);
    // Checked apart from the text, because toString() on a missing member also gives an empty
    // string; the invalid time must still write the member.
    QVERIFY(o.contains(QStringLiteral("timestamp")));
    QCOMPARE(o.value(QStringLiteral("timestamp")).toString(), text);
    QCOMPARE(o.value(QStringLiteral("type")).toString(), QStringLiteral("User"));
    QCOMPARE(o.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInt(), 5);
}

void TestSender::copyOnWrite()
{
    QSharedDataPointer<Sender> original(new Sender);
    original->fill(parseObject(R"({"type":"User","data":{"displayName":"Ann","id":5}})"));
    // The new pointer takes over the clone, which is a second Sender whose data part is still the
    // one the original holds.
    QSharedDataPointer<Sender> copy(static_cast<Sender*>(original->clone()));
    // constData() leads to the const get_data(), which does not detach; the non-const one would
    // make the two pointers differ before anything was changed.
    QCOMPARE(copy.constData()->get_data(), original.constData()->get_data());   // shared

    // The pointer must be fetched anew after copying, since one taken earlier could still point to
    // the shared part.
    auto* data = dynamic_cast<SenderUserData*>(copy->get_data());   // non-const: detaches
    QVERIFY(data);
    QVERIFY(copy.constData()->get_data() != original.constData()->get_data());
    data->setDisplayName(QStringLiteral("Bob"));
    data->setId(9);

    QString name;
    fillDisplayName(original.constData(), name);
    QCOMPARE(name, QStringLiteral("Ann"));
    QCOMPARE(dynamic_cast<const SenderUserData*>(original.constData()->get_data())->id(), 5);
    // The variable still holds "Ann" from the original, so reading "Bob" also shows that an
    // existing name is overwritten.
    fillDisplayName(copy.constData(), name);
    QCOMPARE(name, QStringLiteral("Bob"));

    // Installing the part already held changes nothing; null removes it.
    Sender* s = copy.data();
    s->set_data(s->get_data());
    QVERIFY(s->get_data());
    s->set_data(nullptr);
    // Removing the data part leaves the type as it was.
    QCOMPARE(compact(s->save()), QByteArray(R"({"type":"User"})"));
}

void TestSender::displayNameWithoutSender()
{
    QString name = QStringLiteral("fallback");
    // Callers may pass a null sender without checking first; the equipment test relies on this for
    // records that have none.
    fillDisplayName(nullptr, name);
    QCOMPARE(name, QStringLiteral("fallback"));
}

BELVO_TEST_MAIN(TestSender)
#include "tst_sender.moc"
