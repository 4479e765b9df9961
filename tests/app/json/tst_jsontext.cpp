#include "app/json/JsonText.h"
#include "app/json/JsonElement.h"
#include "support/TestMain.h"

#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QtCore/private/qcborvalue_p.h>
#include <QtCore/private/qjson_p.h>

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

// A project member as the archives hold it: other members around the list, records with
// nested objects and arrays, non-ASCII names, escapes, numbers of every form and null entries.
QByteArray listText()
{
    return QByteArray("{\"version\": {\"list\": [1, 2], \"engineries\": 3},\n \"engineries\" : [\n"
                      "  {\"id\": 1, \"type\": \"Door\", \"name\": \"Dv\xc3\xa9r \xe2\x82\xac \xf0\x9f\x9a\xaa\","
                      " \"attributes\": {\"a\\n\\u00e9\": [true, false, null, -0, 0.5, 1.5e10, -2E-3, 12345678901234567890]}},\n"
                      "  null ,\n"
                      "  {\"id\": 2, \"recipe\": {\"ingredients\": [{\"id\": 3}, {}]}, \"tag\": \"\\\"q\\\" \\/ \\t\"},\n"
                      "  {}\n ],\n \"tail\": [{\"engineries\": []}]}\n");
}

// Lists nested `depth` deep inside one record, itself two deep.
QByteArray deepRecord(int depth)
{
    return "{\"engineries\": [{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}]}";
}

QByteArray wideRecord(int keys, const QByteArray& tail = {})
{
    return "{\"engineries\": [" + manyKeys(keys, tail) + "]}";
}

// The first place where two of Qt's containers differ, or an empty text: element types,
// flags, numbers and string bytes, the containers inside compared the same way. Two objects
// that compare equal through QJsonObject may still differ here (an integer against a double of
// the same value, a string kept as UTF-8 against one kept as UTF-16), and either difference
// shows through toVariant() or the member lookups.
QString containerDifference(const QCborContainerPrivate* a, const QCborContainerPrivate* b)
{
    if (!a || !b)
        return a == b ? QString() : QStringLiteral("one container is missing");
    if (a->elements.size() != b->elements.size())
        return QStringLiteral("%1 against %2 elements").arg(a->elements.size()).arg(b->elements.size());
    if (a->usedData != b->usedData)
        return QStringLiteral("%1 against %2 bytes of data").arg(a->usedData).arg(b->usedData);
    for (int i = 0; i < a->elements.size(); ++i) {
        const QtCbor::Element& x = a->elements.at(i);
        const QtCbor::Element& y = b->elements.at(i);
        const QString at = QStringLiteral("element %1: ").arg(i);
        if (x.type != y.type || x.flags != y.flags)
            return at + QStringLiteral("type %1 flags %2 against type %3 flags %4")
                            .arg(int(x.type)).arg(int(x.flags)).arg(int(y.type)).arg(int(y.flags));
        if (x.flags & QtCbor::Element::IsContainer) {
            const QString inner = containerDifference(x.container, y.container);
            if (!inner.isEmpty())
                return at + inner;
        } else if (x.flags & QtCbor::Element::HasByteData) {
            if (a->byteData(x)->asByteArrayView() != b->byteData(y)->asByteArrayView())
                return at + QStringLiteral("other bytes");
        } else if (x.value != y.value) {
            return at + QStringLiteral("value %1 against %2").arg(x.value).arg(y.value);
        }
    }
    return QString();
}

QString objectDifference(const QJsonObject& a, const QJsonObject& b)
{
    const QCborValue x(QCborMap::fromJsonObject(a));
    const QCborValue y(QCborMap::fromJsonObject(b));
    return containerDifference(QJsonPrivate::Value::container(x), QJsonPrivate::Value::container(y));
}

// Each element found reads on its own as the same value as inside the whole text.
void compareWithWholeText(const QByteArray& text, const QVector<JsonSpan>& elements)
{
    QJsonParseError error{};
    const QJsonDocument whole = parseJson(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray list = whole.object().value(QLatin1String("engineries")).toArray();
    QCOMPARE(elements.size(), list.size());
    JsonElementReader reader(text);
    for (int i = 0; i < elements.size(); ++i) {
        const JsonSpan& element = elements.at(i);
        if (element.length == 0) {
            QVERIFY(list.at(i).isNull());
            QCOMPARE(text.mid(int(element.offset), 4), QByteArray("null"));
            continue;
        }
        const QJsonDocument alone = QJsonDocument::fromJson(text.mid(int(element.offset), int(element.length)));
        QVERIFY(alone.isObject());
        QCOMPARE(QJsonValue(alone.object()), list.at(i));
        // The object built from the element's text is the one Qt's reader makes of it.
        QJsonObject built;
        QVERIFY(reader.object(element, &built));
        QCOMPARE(objectDifference(built, alone.object()), QString());
    }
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
        // Qt reads these two names as one key and loses the first object.
        QTest::newRow("raw zero byte in a name")
            << QByteArray("{\"f\0\0\":{\"v\":1},\"f\0\4\":{\"v\":2}}", 29) << 1;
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

    // The list of a good member is found element by element, each the same as in the document.
    void elementsOfAList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("member") << listText() << 4;
        QTest::newRow("empty list") << QByteArray(R"({"engineries":[]})") << 0;
        QTest::newRow("only nulls") << QByteArray(R"({"engineries":[null,null]})") << 2;
        QTest::newRow("nesting of 256") << deepRecord(254) << 1;
        // Objects too wide to compare their names pairwise go through repeatedJsonKey.
        QTest::newRow("wide record") << wideRecord(100) << 1;
        QTest::newRow("escaped inner names") << QByteArray("{\"engineries\":[{\"a\":1,\"\\u0062\":2}]}") << 1;
    }
    void elementsOfAList()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        QVector<JsonSpan> elements;
        QVERIFY(jsonArrayElements(text, "engineries", &elements));
        QCOMPARE(elements.size(), count);
        compareWithWholeText(text, elements);
    }

    // Records built from their text hold what Qt's reader makes of the same text, down to how
    // each number and string is kept; the forms it leaves to Qt's reader come out the same too.
    void elementObjectsAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("scalars") << QByteArray(R"({"a":true,"b":false,"c":null,"d":"","e":"text"})");
        QTest::newRow("keys out of order") << QByteArray(R"({"zeta":1,"alpha":2,"mid":3,"al":4,"alphabet":5})");
        QTest::newRow("many keys backwards") << [] {
            QByteArray text = "{";
            for (int i = 99; i >= 0; --i)
                text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + (i ? "," : "}");
            return text;
        }();
        QTest::newRow("empty inner ones") << QByteArray(R"({"a":{},"b":[],"c":[{},[],[[]]],"d":{"e":{}}})");
        QTest::newRow("spaces everywhere") << QByteArray(" {\n \"a\" :\t[ 1 , { \"b\" : [ ] } ] ,\r\n \"c\" : { } } ");
        QTest::newRow("whole numbers") << QByteArray(R"({"a":0,"b":-0,"c":123456789012345678,"d":-123456789012345678,)"
                                                     R"("e":9223372036854775807,"f":-9223372036854775808,"g":9223372036854775808})");
        QTest::newRow("other numbers") << QByteArray(R"({"a":1.0,"b":-0.0,"c":1.5,"d":1e2,"e":1E-2,"f":2.5e+3,)"
                                                     R"("g":9007199254740993,"h":9007199254740993.0,"i":12345678901234567890123,"j":-1e250})");
        QTest::newRow("text beyond ASCII") << QByteArray("{\"a\":\"Dv\xc3\xa9r\",\"b\":[\"\xe2\x82\xac\",\"\xf0\x9f\x9a\xaa x\"]}");
        QTest::newRow("escaped value") << QByteArray("{\"a\":\"x\\u0041\",\"b\":\"\\n\"}");
        QTest::newRow("escaped key") << QByteArray("{\"b\":1,\"\\u0061\":2}");
        // Given up with containers built already, at the top and deeper down.
        QTest::newRow("escape after inner ones")
            << QByteArray("{\"a\":{\"b\":[1,{\"c\":\"x\"}]},\"d\":[{\"e\":1}],\"z\":\"\\n\"}");
        QTest::newRow("escape deep inside")
            << QByteArray("{\"a\":[{\"b\":1}],\"c\":{\"d\":[{\"e\":{}},{\"f\":\"\\t\"}]}}");
        QTest::newRow("key beyond ASCII") << QByteArray("{\"\xc3\xa9\":1,\"e\":2,\"z\":3}");
    }
    void elementObjectsAsQtReadsThem()
    {
        QFETCH(QByteArray, record);
        const QByteArray text = "{\"engineries\":[" + record + "]}";
        QVector<JsonSpan> elements;
        QVERIFY(jsonArrayElements(text, "engineries", &elements));
        QCOMPARE(elements.size(), 1);
        QJsonObject built;
        QVERIFY(JsonElementReader(text).object(elements.at(0), &built));
        const QJsonDocument qt = QJsonDocument::fromJson(record);
        QCOMPARE(objectDifference(built, qt.object()), QString());
        QCOMPARE(built.toVariantMap(), qt.object().toVariantMap());
    }

    // Texts the element scan leaves to the whole-document reader: every one Qt refuses, and
    // good ones the scan does not vouch for.
    void refusedByTheScan_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("qtReads");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("top array") << QByteArray(R"([{"engineries":[]}])") << true;
        QTest::newRow("no such member") << QByteArray(R"({"servers":[{}]})") << true;
        QTest::newRow("member twice") << QByteArray(R"({"engineries":[],"engineries":[]})") << false;
        QTest::newRow("member not a list") << QByteArray(R"({"engineries":{}})") << true;
        QTest::newRow("escaped member name") << QByteArray("{\"\\u0065ngineries\":[{}]}") << true;
        QTest::newRow("number element") << QByteArray(R"({"engineries":[{},1]})") << true;
        QTest::newRow("text element") << QByteArray(R"({"engineries":["a"]})") << true;
        QTest::newRow("list element") << QByteArray(R"({"engineries":[[]]})") << true;
        QTest::newRow("repeated inner key") << QByteArray(R"({"engineries":[{"a":1,"b":{"c":1,"c":2}}]})") << false;
        QTest::newRow("repeated escaped key") << QByteArray("{\"engineries\":[{\"a\":1,\"\\u0061\":2}]}") << false;
        QTest::newRow("repeated key of a wide record") << wideRecord(100, ",\"k7\":{}") << false;
        QTest::newRow("repeated top key") << QByteArray(R"({"a":1,"engineries":[],"a":2})") << false;
        QTest::newRow("truncated") << QByteArray(R"({"engineries":[{"id":1})") << false;
        QTest::newRow("trailing comma") << QByteArray(R"({"engineries":[{},]})") << false;
        QTest::newRow("garbage after") << QByteArray(R"({"engineries":[]}x)") << false;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{\"engineries\":[]}") << true;
        QTest::newRow("control character") << QByteArray("{\"engineries\":[{\"a\":\"\x01\"}]}") << true;
        QTest::newRow("overlong") << QByteArray("{\"engineries\":[{\"a\":\"\xc0\x80\"}]}") << false;
        QTest::newRow("surrogate bytes") << QByteArray("{\"engineries\":[{\"a\":\"\xed\xa0\x80\"}]}") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("{\"engineries\":[{\"a\":\"\xf4\x90\x80\x80\"}]}") << false;
        QTest::newRow("cut character") << QByteArray("{\"engineries\":[{\"a\":\"\xe2\x82\"}]}") << false;
        QTest::newRow("noncharacter") << QByteArray("{\"engineries\":[{\"a\":\"\xef\xbf\xbf\"}]}") << true;
        QTest::newRow("escaped surrogate") << QByteArray("{\"engineries\":[{\"a\":\"\\ud83d\\ude00\"}]}") << true;
        QTest::newRow("lax escape") << QByteArray("{\"engineries\":[{\"a\":\"\\q\"}]}") << true;
        QTest::newRow("leading zero") << QByteArray(R"({"engineries":[{"a":01}]})") << false;
        QTest::newRow("bare minus") << QByteArray(R"({"engineries":[{"a":-}]})") << false;
        QTest::newRow("huge exponent") << QByteArray(R"({"engineries":[{"a":1e400}]})") << false;
        QTest::newRow("50 digits") << QByteArray(R"({"engineries":[{"a":)") + QByteArray(50, '7') + "}]}" << true;
        QTest::newRow("nesting of 257") << deepRecord(255) << true;
        QTest::newRow("nesting of 1100") << deepRecord(1097) << false;
    }
    void refusedByTheScan()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, qtReads);
        QVector<JsonSpan> elements{{1, 1}};
        QVERIFY(!jsonArrayElements(text, "engineries", &elements));
        QVERIFY(elements.isEmpty());
        QJsonParseError error{};
        parseJson(text, &error);
        QCOMPARE(error.error == QJsonParseError::NoError, qtReads);
    }

    // Whatever one cut, dropped or changed byte does to a good member, a text that the scan
    // accepts is one that Qt reads, with the same elements.
    void scanNeverAcceptsWhatQtRefuses()
    {
        const QByteArray good = listText();
        const QByteArray swaps("\"\\{}[],:0-.e \x01\x80\xc3\xff", 17);
        QVector<QByteArray> texts;
        for (int i = 0; i <= good.size(); ++i)
            texts.append(good.left(i));
        for (int i = 0; i < good.size(); ++i) {
            texts.append(good.left(i) + good.mid(i + 1));
            for (const char swap : swaps)
                texts.append(good.left(i) + swap + good.mid(i + 1));
        }
        int accepted = 0;
        for (const QByteArray& text : texts) {
            QVector<JsonSpan> elements;
            if (!jsonArrayElements(text, "engineries", &elements))
                continue;
            ++accepted;
            compareWithWholeText(text, elements);
            if (QTest::currentTestFailed())
                QFAIL(text.constData());
        }
        // Most changes inside a string or a number leave good JSON.
        QVERIFY(accepted > good.size());
    }
};

BELVO_TEST_MAIN(TestJsonText)
#include "tst_jsontext.moc"
