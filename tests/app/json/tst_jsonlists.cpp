/*
 * Checks how JSON arrays are read into vectors of shared items or value boxes and written back,
 * how the base64 pair encodes and decodes, and how a text becomes a JSON object. The fill tests
 * create a message capture before the call, then compare the resulting list and the messages,
 * clearing the capture between cases. The list tests start from entries already present or from
 * null entries, since order and position matter as much as the values. Table tests pair a _data
 * slot, which sets up the columns, with the slot of the same name that fetches them.
 */
#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/json/JsonReaders.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

using namespace Vesk::Orvel;

namespace {

class Point : public JsonItem, public JsonObject<Point>
{
public:
    Point() = default;
    explicit Point(int x) : m_x(x) {}
    void fill(const QJsonObject& object) override { m_x = getField<int>(object, "x", true); }
    QJsonObject save() const override { return QJsonObject{{"x", m_x}}; }
    int x() const { return m_x; }

private:
    int m_x = 0;
};

using PointList = QVector<QSharedDataPointer<Point>>;

// A null entry becomes JSON null instead of being dereferenced, so one comparison covers size,
// order and null positions.
QJsonArray xs(const PointList& list)
{
    QJsonArray out;
    for (const auto& p : list)
        out.append(p ? QJsonValue(p->x()) : QJsonValue(QJsonValue::Null));
    return out;
}

} // namespace

BELVO_DECLARE_CLONABLE(Point)

class TestJsonLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillObjectsAppendsByIndex()
    {
        // The entry already in the list must survive: 9 stays first and three elements follow, so
        // the size is 1 + 3 = 4.
        PointList list{QSharedDataPointer<Point>(new Point(9))};
        const QJsonObject o{{"p", QJsonArray{QJsonObject{{"x", 1}}, QJsonValue::Null, QJsonObject{{"x", 3}}}}};
        BelvoTest::MessageCapture cap;
        fillJsonObjects(&list, o, "p");
        QCOMPARE(list.size(), 4);
        QCOMPARE(xs(list), (QJsonArray{9, 1, QJsonValue::Null, 3}));
        QVERIFY(cap.texts().isEmpty());
    }

    void fillObjectsBadInput()
    {
        PointList list;
        BelvoTest::MessageCapture cap;
        // A number in place of the array leaves the list empty, as a missing key does below, but
        // the two cases have different messages.
        fillJsonObjects(&list, QJsonObject{{"p", 5}}, "p");
        QVERIFY(list.isEmpty());
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of QJsonArray"});
        cap.clear();
        fillJsonObjects(&list, QJsonObject(), "p");
        QVERIFY(list.isEmpty());
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"not exists"});
        cap.clear();
        // A non-object element still takes its position, read from an empty object.
        fillJsonObjects(&list, QJsonObject{{"p", QJsonArray{"x"}}}, "p");
        QCOMPARE(list.size(), 1);
        // The order counts: first the text is refused as an object, then Point::fill misses its
        // required "x" in the empty object.
        QCOMPARE(cap.texts(QtCriticalMsg), (QStringList{"invalid type of QJsonObject", "not exists"}));
    }

    void saveObjects_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QJsonArray>("expected");
        QTest::newRow("all") << 3 << QJsonArray{QJsonObject{{"x", 1}}, QJsonValue::Null, QJsonObject{{"x", 3}}};
        // The count limits how many leading entries are written: 2 of 3 gives the first object and
        // the null, while 7 simply stops at the end of the list.
        QTest::newRow("first two") << 2 << QJsonArray{QJsonObject{{"x", 1}}, QJsonValue::Null};
        QTest::newRow("none") << 0 << QJsonArray();
        QTest::newRow("more than the list") << 7 << QJsonArray{QJsonObject{{"x", 1}}, QJsonValue::Null, QJsonObject{{"x", 3}}};
    }

    void saveObjects()
    {
        QFETCH(int, count);
        QFETCH(QJsonArray, expected);
        const PointList list{QSharedDataPointer<Point>(new Point(1)), QSharedDataPointer<Point>(),
                             QSharedDataPointer<Point>(new Point(3))};
        // The member already present shows that saving adds "p" and leaves the rest of the target
        // alone.
        QJsonObject target{{"keep", true}};
        saveJsonObjects(list, target, "p", count);
        QCOMPARE(target.value("p").toArray(), expected);
        QCOMPARE(target.value("keep"), QJsonValue(true));
    }

    void values()
    {
        using Boxes = QVector<QSharedDataPointer<QValueShell<int>>>;
        Boxes boxes{Boxes::value_type(new QValueShell<int>(4))};
        BelvoTest::MessageCapture cap;
        fillJsonValues(&boxes, QJsonObject{{"v", QJsonArray{5, 6.5, 7}}}, "v");
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.at(1)->value(), 5);
        // 6.5 is not a whole number, so it is reported and read as 0. It still gets a box, which
        // keeps 7 at index 3.
        QCOMPARE(boxes.at(2)->value(), 0);
        QCOMPARE(boxes.at(3)->value(), 7);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of qint32"});
        cap.clear();

        fillJsonValues(&boxes, QJsonObject{{"v", QJsonObject{{"a", 1}}}}, "v");
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of QJsonArray"});

        // A null box is saved as JSON null, so the value at each index still matches its box.
        boxes.append(Boxes::value_type());
        QJsonObject target;
        saveJsonValues(boxes, target, "v", 5);
        QCOMPARE(target.value("v").toArray(), (QJsonArray{4, 5, 0, 7, QJsonValue::Null}));
        // Writing the same key again replaces the five earlier values with the first two.
        saveJsonValues(boxes, target, "v", 2);
        QCOMPARE(target.value("v").toArray(), (QJsonArray{4, 5}));
    }

    void base64Decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("full group") << QByteArray("TWFu") << QByteArray("Man");
        QTest::newRow("three left") << QByteArray("TWE") << QByteArray("Ma");
        QTest::newRow("two left") << QByteArray("TQ") << QByteArray("M");
        // A single leftover character carries 6 bits, too few for a byte, so nothing follows
        // "Man".
        QTest::newRow("one left") << QByteArray("TWFuT") << QByteArray("Man");
        // Decoding ends at the first '=' or foreign character: "TW" gives 12 bits, enough for the
        // one byte "M", and the rest is ignored.
        QTest::newRow("stops at =") << QByteArray("TW=Fu") << QByteArray("M");
        QTest::newRow("stops at foreign") << QByteArray("TW$u") << QByteArray("M");
        QTest::newRow("padded") << QByteArray("TWE=") << QByteArray("Ma");
        QTest::newRow("plus and slash") << QByteArray("+/8=") << QByteArray("\xfb\xff", 2);
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void base64Decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        const std::string out = base64_decode(text.toStdString());
        // The size is passed explicitly so that a decoded zero byte counts as data.
        QCOMPARE(QByteArray(out.data(), int(out.size())), bytes);
    }

    void base64EncodeRoundTrip_data()
    {
        QTest::addColumn<int>("length");
        // Lengths 0 to 5 meet each remainder modulo 3 twice, so endings with no, one and two
        // padding characters are covered.
        for (int n = 0; n <= 5; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }

    void base64EncodeRoundTrip()
    {
        QFETCH(int, length);
        QByteArray bytes(length, '\0');
        for (char& c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        const std::string text = base64_encode(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                               unsigned(length));
        // Qt's encoder is the reference for the random bytes, and the decoder must then restore
        // them.
        QCOMPARE(QByteArray::fromStdString(text), bytes.toBase64());
        QCOMPARE(int(text.size()) % 4, 0);
        const std::string back = base64_decode(text);
        QCOMPARE(QByteArray(back.data(), int(back.size())), bytes);
    }

    void getJsonTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("object");
        QTest::newRow("object") << "{\"a\": [1, \"é\"]}" << QJsonObject{{"a", QJsonArray{1, QString::fromUtf8("é")}}};
        // Valid JSON is not enough: with a root other than an object the result is empty, just as
        // for broken text.
        QTest::newRow("array") << "[1]" << QJsonObject();
        QTest::newRow("empty") << "" << QJsonObject();
        QTest::newRow("broken") << "{\"a\": " << QJsonObject();
        QTest::newRow("number") << "5" << QJsonObject();
    }

    void getJsonTable()
    {
        QFETCH(QString, text);
        QFETCH(QJsonObject, object);
        QCOMPARE(getJSON(text), object);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
BELVO_TEST_MAIN(TestJsonLists)
#include "tst_jsonlists.moc"
