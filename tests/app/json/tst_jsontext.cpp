#include "app/json/JsonText.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Vesk::Orvel;

namespace {

// An item whose address names itself `times` times, the form a peer would send to grow us.
QByteArray repeatedAddress(int times)
{
    QByteArray text = "{\"action\":\"state\"";
    for (int i = 0; i < times; ++i)
        text += ",\"address\":{\"id\":" + QByteArray::number(i) + ",\"classId\":3010101}";
    return text + "}";
}

QByteArray manyKeys(int count, const QByteArray& tail = {})
{
    QByteArray text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":{\"v\":" + QByteArray::number(i) + "}";
    return text + tail + "}";
}

} // namespace

class TestJsonText : public QObject
{
    Q_OBJECT

private slots:
    // Texts that name no key twice read exactly as Qt reads them, errors included.
    void readsAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("item") << QByteArray(R"({"action":"state","address":{"id":7,"classId":3010101},"value":1})");
        QTest::newRow("same key in sibling objects") << QByteArray(R"([{"a":{"x":1}},{"a":{"x":2}}])");
        QTest::newRow("same key at two depths") << QByteArray(R"({"a":{"a":{"a":1}},"b":{"a":2}})");
        QTest::newRow("key text as values") << QByteArray(R"({"a":"a","b":["a","a",{"c":"a"}],"c":"b"})");
        QTest::newRow("key after a closed value") << QByteArray(R"({"a":{"b":1,"c":[{"b":2}]},"b":3})");
        QTest::newRow("escapes that differ") << QByteArray("{\"a\\\"b\":1,\"a\\\\b\":2,\"a\\/b\":3,\"a/b\\n\":4}");
        QTest::newRow("lone and paired surrogate") << QByteArray("{\"\\ud83d\":1,\"\\ud83d\\ude00\":2,\"\\ude00\":3}");
        QTest::newRow("many keys") << manyKeys(200);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not closed") << QByteArray("{\"a\":{\"b\":1");
        QTest::newRow("string not closed") << QByteArray("{\"a\":\"b");
        QTest::newRow("garbage after") << QByteArray(R"({"a":1}x)");
        QTest::newRow("bad escape") << QByteArray("{\"a\\q\":1}");
    }
    void readsAsQtDoes()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(repeatedJsonKey(text), qsizetype(-1));
        QJsonParseError expected{};
        const QJsonDocument qt = QJsonDocument::fromJson(text, &expected);
        QJsonParseError error{};
        QCOMPARE(parseJson(text, &error), qt);
        QCOMPARE(error.error, expected.error);
        QCOMPARE(error.offset, expected.offset);
        QCOMPARE(parseJson(text), qt);
    }

    // Any key an object names twice refuses the whole text, whatever the values, before Qt
    // reads it (the sanitizer build fails on what Qt's reader loses otherwise).
    void refusesRepeatedKeys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("offset");
        const QByteArray address = repeatedAddress(16);
        QTest::newRow("address 16 times") << address << int(address.indexOf("\"address\"", 20));
        QTest::newRow("object then scalar") << QByteArray(R"({"a":{"x":1},"a":2})") << 13;
        QTest::newRow("array three times") << QByteArray(R"({"a":[1],"a":[2],"a":[3]})") << 9;
        QTest::newRow("scalars") << QByteArray(R"({"a":1,"b":2,"a":3})") << 13;
        QTest::newRow("nested object") << QByteArray(R"([1,{"x":{"b":{},"b":{}}}])") << 16;
        QTest::newRow("after a nested value") << QByteArray(R"({"a":{"b":1,"c":[2]},"a":3})") << 21;
        QTest::newRow("escaped letter") << QByteArray("{\"a\":{},\"\\u0061\":{}}") << 8;
        QTest::newRow("escaped quote") << QByteArray("{\"a\\\"b\":{},\"a\\u0022b\":{}}") << 11;
        QTest::newRow("escaped pair and raw") << QByteArray("{\"\\ud83d\\ude00\":[],\"\xf0\x9f\x98\x80\":[]}") << 19;
        const QByteArray many = manyKeys(100, ",\"k0\":{}");
        QTest::newRow("last of many keys") << many << int(many.lastIndexOf("\"k0\""));
    }
    void refusesRepeatedKeys()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, offset);
        QCOMPARE(repeatedJsonKey(text), qsizetype(offset));
        QJsonParseError error{};
        const QJsonDocument document = parseJson(text, &error);
        QVERIFY(document.isNull());
        QCOMPARE(error.error, QJsonParseError::IllegalValue);
        QCOMPARE(error.offset, offset);
        QVERIFY(parseJson(text).isNull());
    }
};

BELVO_TEST_MAIN(TestJsonText)
#include "tst_jsontext.moc"
