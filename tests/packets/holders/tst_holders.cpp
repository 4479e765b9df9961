/*
 * Checks the data holders by themselves: what they read from the "value" key, what they write back
 * and which messages bad input causes. Most tests run from tables in which a row names a kind, an
 * input text, the expected output and the expected messages; a chain of string comparisons turns
 * the kind into a holder type. Enumerations and flag sets go through kRoundTrips, which saves and
 * refills their keys. The other tests build holders, items and surface elements directly. Where
 * messages are compared, a MessageCapture has to exist before fill runs.
 */
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"
#include "app/channels/StoredValue.h"
#include "packets/holders/AtomData.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/GenericSurface.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/items/ItemBuilders.h"
#include "packets/holders/NValData.h"
#include "packets/holders/NamedValue.h"
#include "packets/items/Prepare.h"
#include "packets/holders/ValVectorData.h"
#include "packets/holders/VoidData.h"

#include "packets/alerts/AlertCommand.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/enums/DMCurve.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/ELMode.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/enums/EventScheme.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "packets/enums/FanSpeed.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PBEvent.h"
#include "packets/enums/PSEventFilter.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"

#include "model/ClimateEnums.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QUrl>

#include <iterator>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

using BelvoTest::compact;
using BelvoTest::parseObject;

namespace {

// Fills a fresh holder of type H from the text and writes it back.
template<typename H>
QByteArray refill(const QByteArray& text, H holder = H())
{
    // The default argument gives each call a holder of its own. That matters for the vector
    // holders, which append on fill and would otherwise carry over elements from an earlier call.
    holder.fill(parseObject(text));
    return compact(holder.save());
}

// A template argument cannot come from a table at run time, so this compares the kind with each
// known name and runs refill for the first match. A kind without a branch aborts the run instead
// of failing a row.
QByteArray written(const char* kind, const QByteArray& text)
{
    const QByteArray k(kind);
// Expands to a complete if statement with its own return, which is why the uses below have no
// semicolon and no else. The names also appear in the expected messages, so they cannot be changed
// freely.
#define BELVO_ATOM(name, T)  \
    if (k == name)           \
        return refill<AtomData<T>>(text);
    BELVO_ATOM("bool", bool)
    BELVO_ATOM("qint8", signed char)
    BELVO_ATOM("quint8", unsigned char)
    BELVO_ATOM("qint16", short)
    BELVO_ATOM("quint16", unsigned short)
    BELVO_ATOM("qint32", int)
    BELVO_ATOM("quint32", unsigned int)
    BELVO_ATOM("qreal", double)
    BELVO_ATOM("QString", QString)
    BELVO_ATOM("QDateTime", QDateTime)
    BELVO_ATOM("QUrl", QUrl)
    BELVO_ATOM("QJsonValue", QJsonValue)
    BELVO_ATOM("QJsonArray", QJsonArray)
    BELVO_ATOM("QJsonObject", QJsonObject)
    BELVO_ATOM("QRGBBase", QRGBBase)
    BELVO_ATOM("QRGBWhite", QRGBWhite)
    BELVO_ATOM("QTestInfo", QTestInfo)
    BELVO_ATOM("QGenericSurface", QGenericSurface)
#undef BELVO_ATOM
    if (k == "NVal quint8")
        return refill<NValData<unsigned char>>(text);
    if (k == "NVal quint16")
        return refill<NValData<unsigned short>>(text);
    if (k == "ValVector quint8")
        return refill<ValVectorData<unsigned char>>(text);
    if (k == "IdxVal bool")
        return refill<IdxValVectorData<bool>>(text);
    if (k == "IdxVal quint8")
        return refill<IdxValVectorData<unsigned char>>(text);
    if (k == "Void")
        return refill<VoidData>(text);
    // This ends the program, so the return after it is not reached.
    qFatal("no holder %s", kind);
    return QByteArray();
}

// Sends each key of E through save, fill and clone. The saved text must be the key without its
// prefix: with prefix "d" the key d30s is written as "30s", and a second holder with the same
// prefix must turn that back into d30s.
template<typename E>
void roundTripEnum(const QString& prefix)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto value = E(meta.value(i));
        // createEnum returns a new holder, which the scoped pointer deletes at the end of each
        // pass.
        QScopedPointer<EnumData<E>> holder(createEnum(value, prefix));
        const QJsonObject o = holder->save();
        // mid cuts off as many characters as the prefix has; an empty prefix leaves the whole key.
        QCOMPARE(o.value(QStringLiteral("value")).toString(), QString::fromLatin1(meta.key(i)).mid(prefix.size()));
        EnumData<E> back(prefix);
        back.fill(o);
        QCOMPARE(int(back.value()), int(value));
        // clone returns the base type, so the cast below must name exactly the type that was
        // cloned.
        QScopedPointer<QClonable> copy(back.clone());
        QCOMPARE(int(static_cast<EnumData<E>*>(copy.data())->value()), int(value));
    }
}

// Sends each flag alone through save and fill, then all of them together. The final count expects
// one written name for each key, which presumes that every key stands for a bit of its own.
template<typename E>
void roundTripFlags()
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QFlags<E> all;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const QFlags<E> one(E(meta.value(i)));
        all |= one;
        FlagsData<E> back;
        back.fill(FlagsData<E>(one).save());
        QCOMPARE(int(back.value()), int(one));
    }
    FlagsData<E> back;
    back.fill(FlagsData<E>(all).save());
    QCOMPARE(int(back.value()), int(all));
    QCOMPARE(FlagsData<E>(all).save().value(QStringLiteral("value")).toArray().size(), meta.keyCount());
}

} // namespace

// Qt Test runs the slots in the order of declaration, but each builds its own holders, so none
// depends on an earlier one.
class TestHolders : public QObject
{
    Q_OBJECT

private slots:
    void holders_data();
    void holders();
    void vectorsAppend();
    void pairListCap();
    void unsignedFullRange();
    void surfaceParts();
    void creation();
    void builders();
    void enumHolders_data();
    void enumHolders();
    void enumRoundTrips_data();
    void enumRoundTrips();
    void flagHolders_data();
    void flagHolders();
    void enumReaders();
    void storedForms();
    void surfaceKeys_data();
    void surfaceKeys();
    void surfaceFill();
    void namedValues();
};

void TestHolders::holders_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // Both message lists are compared whole and in order, so a row that gives none demands silence
    // at that level.
    QTest::addColumn<QStringList>("criticals");
    QTest::addColumn<QStringList>("warnings");
    const QStringList none;
    // The kind goes into the row name because names such as "wrong type" or "absent" occur for
    // many kinds.
    const auto row = [](const char* kind, const char* name, const char* in, const char* out,
                        const QStringList& criticals = {}, const QStringList& warnings = {}) {
        QTest::addRow("%s %s", kind, name) << QByteArray(kind) << QByteArray(in) << QByteArray(out) << criticals
                                          << warnings;
    };
    // Expects the empty value and one critical message made from the kind, such as "invalid type
    // of quint8". The kind must therefore be spelled just as the reader logs it.
    const auto wrong = [&](const char* kind, const char* in, const char* empty) {
        row(kind, "wrong type", in, empty, {QStringLiteral("invalid type of ") + QString::fromLatin1(kind)});
    };
    // kind, name, read from, written as, criticals
    row("bool", "true", R"({"value":true})", R"({"value":true})");
    // A number is not taken for a boolean, so 1 gives false and a message.
    wrong("bool", R"({"value":1})", R"({"value":false})");
    // A missing key has a message of its own but gives the same default as a wrong type.
    row("bool", "absent", "{}", R"({"value":false})", {"not exists"});
    row("qint8", "negative", R"({"value":-5})", R"({"value":-5})");
    wrong("qint8", R"({"value":"a"})", R"({"value":0})");
    // A number outside the range counts as a wrong type and gives 0. It is neither wrapped, which
    // would make 200 into -56, nor clamped to 127.
    wrong("qint8", R"({"value":200})", R"({"value":0})");
    row("quint8", "max", R"({"value":255})", R"({"value":255})");
    wrong("quint8", R"({"value":300})", R"({"value":0})");
    wrong("quint8", R"({"value":-1})", R"({"value":0})");
    row("qint16", "negative", R"({"value":-300})", R"({"value":-300})");
    // Fractions are refused too, not cut down to 2.
    wrong("qint16", R"({"value":2.5})", R"({"value":0})");
    row("quint16", "max", R"({"value":65535})", R"({"value":65535})");
    wrong("quint16", R"({"value":-1})", R"({"value":0})");
    row("qint32", "negative", R"({"value":-7})", R"({"value":-7})");
    wrong("qint32", R"({"value":2.5})", R"({"value":0})");
    wrong("qint32", R"({"value":"1"})", R"({"value":0})");
    // This value and the next lie above 2147483647, the largest int, so reading or writing them
    // through an int would change them.
    row("quint32", "max", R"({"value":4294967295})", R"({"value":4294967295})");
    row("quint32", "high bit", R"({"value":2147483648})", R"({"value":2147483648})");
    wrong("quint32", R"({"value":-1})", R"({"value":0})");
    row("qreal", "fraction", R"({"value":0.25})", R"({"value":0.25})");
    // A wrong type gives NaN here and not 0, so it stays distinct from the absent value in the
    // next row.
    wrong("qreal", R"({"value":"x"})", R"({"value":null})");   // NaN has no JSON number
    row("qreal", "absent", "{}", R"({"value":0})", {"not exists"});
    row("QString", "text", R"({"value":"é"})", R"({"value":"é"})");
    wrong("QString", R"({"value":5})", R"({"value":""})");
    row("QDateTime", "local", R"({"value":"2024-01-02T03:04:05.678"})", R"({"value":"2024-01-02T03:04:05.678"})");
    // Text that is no time gives an empty time without a message; a value that is not text at all
    // is reported, as the next row shows.
    row("QDateTime", "not a time", R"({"value":"garbage"})", R"({"value":""})");
    wrong("QDateTime", R"({"value":5})", R"({"value":""})");
    row("QUrl", "url", R"({"value":"http://127.0.0.1:8080/x?y=1"})", R"({"value":"http://127.0.0.1:8080/x?y=1"})");
    wrong("QUrl", R"({"value":3})", R"({"value":""})");
    row("QJsonValue", "null", R"({"value":null})", R"({"value":null})");
    row("QJsonValue", "array", R"({"value":[1,"a"]})", R"({"value":[1,"a"]})");
    row("QJsonArray", "array", R"({"value":[1,{"b":2}]})", R"({"value":[1,{"b":2}]})");
    wrong("QJsonArray", R"({"value":{}})", R"({"value":[]})");
    row("QJsonObject", "object", R"({"value":{"a":[1]}})", R"({"value":{"a":[1]}})");
    wrong("QJsonObject", R"({"value":[]})", R"({"value":{}})");
    // QJsonObject keeps its keys sorted, so the output is in alphabetical order whatever the order
    // of the input. Expected texts for objects have to be written that way.
    row("QRGBBase", "channels", R"({"value":{"red":1,"green":2,"blue":10000}})",
        R"({"value":{"blue":10000,"green":2,"red":1}})");
    // Each missing channel is reported by itself: with only red given, green and blue make two
    // messages.
    row("QRGBBase", "missing channels", R"({"value":{"red":1}})", R"({"value":{"blue":0,"green":0,"red":1}})",
        {"not exists", "not exists"});
    wrong("QRGBBase", R"({"value":"x"})", R"({"value":{"blue":0,"green":0,"red":0}})");
    row("QRGBWhite", "channels", R"({"value":{"red":1,"green":2,"blue":3,"white":4}})",
        R"({"value":{"blue":3,"green":2,"red":1,"white":4}})");
    wrong("QRGBWhite", R"({"value":5})", R"({"value":{"blue":0,"green":0,"red":0,"white":0}})");
    row("QTestInfo", "full", R"({"value":{"timestamp":"2024-01-02T03:04:05.678","duration":30,"ratedDuration":60,"result":"Passed"}})",
        R"({"value":{"duration":30,"ratedDuration":60,"result":"Passed","timestamp":"2024-01-02T03:04:05.678"}})");
    // A duration of 0 is left out on writing, and a missing duration is read without a message, so
    // the output reads back to the same value. The time stamp, in contrast, is reported when
    // missing and still written, as the next row shows.
    row("QTestInfo", "zero duration", R"({"value":{"timestamp":"2024-01-02T03:04:05.678","duration":0,"result":"Failed"}})",
        R"({"value":{"result":"Failed","timestamp":"2024-01-02T03:04:05.678"}})");
    row("QTestInfo", "no time stamp", R"({"value":{"result":"Pending"}})",
        R"({"value":{"result":"Pending","timestamp":""}})", {"not exists"});
    wrong("QTestInfo", R"({"value":[]})", R"({"value":{"result":"Unknown","timestamp":""}})");
    // Colours are written with alpha first, so opaque red is FF for alpha, FF for red and 0000 for
    // the other two.
    row("QGenericSurface", "opaque red", R"({"value":{"fillColor":"red"}})", R"({"value":{"fillColor":"#FFFF0000"}})");
    // Parts that were not received are left out again instead of being written with defaults.
    row("QGenericSurface", "no parts", R"({"value":{}})", R"({"value":{}})");
    row("QGenericSurface", "all parts",
        R"({"value":{"edgeColor":"#80112233","fillColor":"#FF00FF00","signature":"A","useLight":true,"writeToDepth":false}})",
        R"({"value":{"edgeColor":"#80112233","fillColor":"#FF00FF00","signature":"A","useLight":true,"writeToDepth":false}})");
    // An empty signature is a part that is present, so it must not vanish like a missing one.
    row("QGenericSurface", "empty signature", R"({"value":{"signature":""}})", R"({"value":{"signature":""}})");
    wrong("QGenericSurface", R"({"value":3})", R"({"value":{}})");
    // This holder tells three cases apart: a missing key gives null with a warning, an explicit
    // null gives null in silence, and a bad value gives 0, not null, with a critical message.
    row("NVal quint8", "value", R"({"value":7})", R"({"value":7})");
    row("NVal quint8", "missing", "{}", R"({"value":null})", none, {"value is missing"});
    row("NVal quint8", "null", R"({"value":null})", R"({"value":null})");
    row("NVal quint8", "wrong type", R"({"value":"a"})", R"({"value":0})", {"invalid type of quint8"});
    row("NVal quint8", "out of range", R"({"value":300})", R"({"value":0})", {"invalid type of quint8"});
    row("NVal quint16", "value", R"({"value":65535})", R"({"value":65535})");
    row("NVal quint16", "negative", R"({"value":-1})", R"({"value":0})", {"invalid type of quint16"});
    row("ValVector quint8", "values", R"({"value":[1,2,255]})", R"({"value":[1,2,255]})");
    // For lists, an absent key and null both mean an empty list and cause no message, unlike the
    // atoms, which report an absent key.
    row("ValVector quint8", "absent", "{}", R"({"value":[]})");
    row("ValVector quint8", "null", R"({"value":null})", R"({"value":[]})");
    row("ValVector quint8", "not array", R"({"value":"x"})", R"({"value":[]})", {"invalid type of QJsonArray"});
    // A bad element becomes 0 and keeps its place, so later elements do not move up. Here "a" and
    // 300 are both replaced, with one message each.
    row("ValVector quint8", "bad elements", R"({"value":[1,"a",300]})", R"({"value":[1,0,0]})",
        {"invalid type of quint8", "invalid type of quint8"});
    // A null entry is kept as null, so the positions in the list survive.
    row("IdxVal bool", "null entry", R"({"value":[null,{"index":3,"value":true}]})",
        R"({"value":[null,{"index":3,"value":true}]})");
    row("IdxVal bool", "absent", "{}", R"({"value":[]})");
    row("IdxVal bool", "null", R"({"value":null})", R"({"value":[]})");
    row("IdxVal bool", "not array", R"({"value":{}})", R"({"value":[]})", {"invalid type of QJsonArray"});
    // An element that is no object still produces an entry. It is reported once for its type and
    // once each for the missing index and value, three messages in all.
    row("IdxVal bool", "element not object", R"({"value":[5]})", R"({"value":[{"index":0,"value":false}]})",
        {"invalid type of QJsonObject", "not exists", "not exists"});
    // The index is read as quint8, so 300 is refused and becomes 0; the 1 is refused as a bool and
    // gives the second message.
    row("IdxVal bool", "index out of range", R"({"value":[{"index":300,"value":1}]})",
        R"({"value":[{"index":0,"value":false}]})", {"invalid type of quint8", "invalid type of bool"});
    row("IdxVal quint8", "levels", R"({"value":[{"index":1,"value":200},{"index":15,"value":0}]})",
        R"({"value":[{"index":1,"value":200},{"index":15,"value":0}]})");
    row("IdxVal quint8", "level out of range", R"({"value":[{"index":1,"value":256}]})",
        R"({"value":[{"index":1,"value":0}]})", {"invalid type of quint8"});
    // This holder ignores its input, whatever the type, and writes null.
    row("Void", "anything", R"({"value":[1,2]})", R"({"value":null})");
    row("Void", "empty", "{}", R"({"value":null})");
}

void TestHolders::holders()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, criticals);
    QFETCH(QStringList, warnings);
    BelvoTest::MessageCapture cap;
    QCOMPARE(written(kind, input), output);
    QCOMPARE(cap.texts(QtCriticalMsg), criticals);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    // What a holder writes it reads back unchanged.
    cap.clear();
    // Only the text of this second pass is compared. Its messages are left out because some
    // outputs are not plain input: the null written for NaN, for one, is no number when it is read
    // back.
    QCOMPARE(written(kind, output), output);
}

// A second fill adds to the list instead of replacing it, so whoever wants only the new values
// needs a new holder. A null entry is appended like any other.
void TestHolders::vectorsAppend()
{
    ValVectorData<unsigned char> values;
    values.fill(parseObject(R"({"value":[1,2]})"));
    values.fill(parseObject(R"({"value":[3]})"));
    QCOMPARE(compact(values.save()), QByteArray(R"({"value":[1,2,3]})"));
    IdxValVectorData<bool> pairs;
    pairs.fill(parseObject(R"({"value":[{"index":1,"value":true}]})"));
    pairs.fill(parseObject(R"({"value":[null]})"));
    QCOMPARE(compact(pairs.save()), QByteArray(R"({"value":[{"index":1,"value":true},null]})"));
}

// A list of pairs stops at 255 entries. Of the 300 offered here 45 are dropped, with one warning
// for the whole list and not one for each pair.
void TestHolders::pairListCap()
{
    QJsonArray array;
    // The remainder keeps each index within quint8, so 299 becomes 43 and no pair is refused for
    // its index.
    for (int i = 0; i < 300; ++i)
        array.append(QJsonObject{{QStringLiteral("index"), i % 256}, {QStringLiteral("value"), true}});
    BelvoTest::MessageCapture cap;
    IdxValVectorData<bool> pairs;
    pairs.fill(QJsonObject{{QStringLiteral("value"), array}});
    QCOMPARE(pairs.pairs().size(), 255);
    QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    // The holder is already full, so a later fill adds nothing, not even a null entry.
    pairs.fill(QJsonObject{{QStringLiteral("value"), QJsonArray{QJsonValue::Null}}});
    QCOMPARE(pairs.pairs().size(), 255);

    // The parentheses matter: they ask for 300 copies of one pair. The free function below must
    // stop at the same limit as the holder.
    QVector<IdxVal<bool>> many(300, IdxVal<bool>{1, true});
    QVector<QSharedDataPointer<IdxValData<bool>>> out;
    fillIdxValObjects(&out, many);
    QCOMPARE(out.size(), 255);
}

void TestHolders::unsignedFullRange()
{
    // The value is 2147483649 and has the highest of its 32 bits set; passed through a signed int
    // it would come out as -2147483647.
    AtomData<unsigned int> holder(0x80000001u);
    QCOMPARE(compact(holder.save()), QByteArray(R"({"value":2147483649})"));
    AtomData<unsigned int> back;
    back.fill(holder.save());
    QCOMPARE(back.value(), 0x80000001u);
}

void TestHolders::surfaceParts()
{
    // Parts are set through pointers, and one that was never set counts as absent: this surface
    // writes its fill colour alone, and a default one below writes an empty object.
    QGenericSurface red;
    red.setFillColor(new QColor(Qt::red));
    QCOMPARE(compact(AtomData<QGenericSurface>(red).save()), QByteArray(R"({"value":{"fillColor":"#FFFF0000"}})"));
    QCOMPARE(compact(AtomData<QGenericSurface>().save()), QByteArray(R"({"value":{}})"));
    AtomData<QGenericSurface> a;
    a.fill(parseObject(R"({"value":{"signature":"A"}})"));
    QCOMPARE(a.value().signature(), 'A');
    // An empty signature is present and yet has the character '\0', so hasSignature is what tells
    // it from a missing one, not the character.
    AtomData<QGenericSurface> empty;
    empty.fill(parseObject(R"({"value":{"signature":""}})"));
    QVERIFY(empty.value().hasSignature());
    QCOMPARE(empty.value().signature(), '\0');
}

// The create functions return raw pointers that the caller must delete, here through scoped
// pointers.
void TestHolders::creation()
{
    QScopedPointer<AtomData<QString>> atom(createAtom(QStringLiteral("x")));
    QCOMPARE(compact(atom->save()), QByteArray(R"({"value":"x"})"));
    const QVector<unsigned char> levels{5, 6, 7};
    // The number limits how many leading elements are taken: 2 of {5, 6, 7} gives [5,6]. A count
    // of 0 means an empty list and not the whole one.
    QScopedPointer<ValVectorData<unsigned char>> two(createValVector(levels, 2));
    QCOMPARE(compact(two->save()), QByteArray(R"({"value":[5,6]})"));
    QScopedPointer<ValVectorData<unsigned char>> none(createValVector(levels, 0));
    QCOMPARE(compact(none->save()), QByteArray(R"({"value":[]})"));
    const QVector<IdxVal<unsigned char>> pairs{{0, 10}, {1, 20}};
    QScopedPointer<IdxValVectorData<unsigned char>> zero(createIdxValVector(pairs, 0));
    QCOMPARE(compact(zero->save()), QByteArray(R"({"value":[]})"));
    QScopedPointer<IdxValVectorData<unsigned char>> all(createIdxValVector(pairs, 2));
    QCOMPARE(compact(all->save()), QByteArray(R"({"value":[{"index":0,"value":10},{"index":1,"value":20}]})"));
    // The list starts with one null entry to show that fillIdxValObjects appends. Two pairs make
    // three entries, the null stays first and the second pair lands at index 2.
    QVector<QSharedDataPointer<IdxValData<unsigned char>>> out{QSharedDataPointer<IdxValData<unsigned char>>()};
    fillIdxValObjects(&out, pairs);
    QCOMPARE(out.size(), 3);
    QVERIFY(!out.at(0));
    QCOMPARE(out.at(2)->value(), (unsigned char)20);

    // Setting the pointer that the holder already has must not free it, or the save that follows
    // would read freed memory. Setting null afterwards clears the value.
    NValData<unsigned char> n;
    auto* v = new QValueShell<unsigned char>(4);
    n.set_value(v);
    n.set_value(v);
    QCOMPARE(compact(n.save()), QByteArray(R"({"value":4})"));
    n.set_value(nullptr);
    QCOMPARE(compact(n.save()), QByteArray(R"({"value":null})"));
}

void TestHolders::builders()
{
    // Allocates an address on each call, so no two items are handed the same pointer.
    const auto address = [] {
        auto* a = new Address;
        a->setId(3);
        a->setCls(ClassId::DimmingLight_BrightnessLevel);
        return a;
    };
    // The two times enclose the builder calls, since the exact moment of a time stamp cannot be
    // known in advance.
    const QDateTime before = QDateTime::currentDateTime();
    QSharedDataPointer<SynItem> set(prepareAtom((unsigned char)40, address()));
    QSharedDataPointer<SynItem> state(prepareAtomSt(QStringLiteral("x"), address()));
    QSharedDataPointer<SynItem> other(prepareAtom((unsigned char)40, address()));
    const QDateTime after = QDateTime::currentDateTime();
    // constData reads through the shared pointer without the detach that its non-const arrow may
    // perform.
    QCOMPARE(set.constData()->action(), Action::set);
    QCOMPARE(state.constData()->action(), Action::state);
    QVERIFY(!set.constData()->keyValue().isNull());
    // Both items were built from equal arguments, so the key must be new for each item and not
    // derived from its content.
    QVERIFY(set.constData()->keyValue() != other.constData()->keyValue());
    QVERIFY(set.constData()->timestamp() >= before && set.constData()->timestamp() <= after);
    QVERIFY(!set.constData()->get_sender());
    QCOMPARE(int(set.constData()->flags()), 0);
    QCOMPARE(set.constData()->get_address()->id(), 3);
    QVERIFY(dynamic_cast<const AtomData<unsigned char>*>(set.constData()->get_data()));
    QCOMPARE(compact(set.constData()->getRawData()), QByteArray(R"({"value":40})"));
    QCOMPARE(compact(state.constData()->getRawData()), QByteArray(R"({"value":"x"})"));

    // The predicate passed to prepareNVal decides which value means "none". It is true for 0, so
    // that item carries null; it is false for 5, which is sent as it is.
    const auto isZero = [](unsigned char v) { return v == 0; };
    QSharedDataPointer<SynItem> empty(prepareNVal((unsigned char)0, address(), isZero));
    QSharedDataPointer<SynItem> five(prepareNVal((unsigned char)5, address(), isZero));
    QCOMPARE(empty.constData()->action(), Action::set);
    QCOMPARE(compact(empty.constData()->getRawData()), QByteArray(R"({"value":null})"));
    QCOMPARE(compact(five.constData()->getRawData()), QByteArray(R"({"value":5})"));

    // Handed straight to prepare, as the entities do: freed there.
    const QByteArray text = prepare(QVector<SynItem*>{prepareIdxValVector(
                                        QVector<IdxVal<bool>>{{0, true}, {1, false}}, address())},
                                    false);
    QVERIFY(text.contains(R"("data":{"value":[{"index":0,"value":true},{"index":1,"value":false}]})"));
}

void TestHolders::enumHolders_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("input");
    // A holder that could not match its text reports -1 and writes an empty string.
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("criticals");
    const auto row = [](const char* name, const char* kind, const char* in, int value, const char* out,
                        const QStringList& criticals = {}) {
        QTest::newRow(name) << QByteArray(kind) << QByteArray(in) << value << QByteArray(out) << criticals;
    };
    row("delay bare", "CPDelay", R"({"value":"5m"})", CPDelay::d5m, R"({"value":"5m"})");
    // The holder puts its prefix in front of the text before looking it up. A text that already
    // has the prefix gets it twice, so "d5m" is searched as "dd5m" and not found.
    row("delay with prefix", "CPDelay", R"({"value":"d5m"})", -1, R"({"value":""})",
        {"unknown key dd5m of Vesk::Orvel::Rozodu::CPDelay"});
    row("tuning speed", "CLTuningSpeed", R"({"value":"10Hz"})", CLTuningSpeed::ts10Hz, R"({"value":"10Hz"})");
    row("tuning speed with prefix", "CLTuningSpeed", R"({"value":"ts10Hz"})", -1, R"({"value":""})",
        {"unknown key tsts10Hz of Vesk::Orvel::Rozodu::CLTuningSpeed"});
    row("fade time", "FadeTime", R"({"value":"ft0"})", FadeTime::ft0, R"({"value":"ft0"})");
    // This holder has no prefix, so the text must be the whole key "ft0"; a bare "0" is unknown.
    row("fade time number text", "FadeTime", R"({"value":"0"})", -1, R"({"value":""})",
        {"unknown key 0 of Vesk::Orvel::Rozodu::FadeTime"});
    // An absent value is reported twice: first the missing key, then the failed lookup of the
    // empty text, which leaves two spaces in the message.
    row("emergency mode absent", "EmergencyMode", "{}", -1, R"({"value":""})",
        {"not exists", "unknown key  of Vesk::Orvel::Rozodu::EmergencyMode"});
    row("emergency mode number", "EmergencyMode", R"({"value":2})", -1, R"({"value":""})",
        {"invalid type of QString", "unknown key  of Vesk::Orvel::Rozodu::EmergencyMode"});
    row("emergency mode", "EmergencyMode", R"({"value":"Unknown"})", EmergencyMode::Unknown,
        R"({"value":"Unknown"})");
    row("project preset", "Zir::Preset", R"({"value":"Night"})", Zir::Preset::Night, R"({"value":"Night"})");
    row("project preset unknown", "Zir::Preset", R"({"value":"Holiday"})", -1, R"({"value":""})",
        {"unknown key Holiday of Vesk::Orvel::Zir::Preset"});
    // Numbers are not accepted as enumerators. The 8 is read as empty text, which then fails the
    // lookup as well.
    row("project preset number", "Zir::Preset", R"({"value":8})", -1, R"({"value":""})",
        {"invalid type of QString", "unknown key  of Vesk::Orvel::Zir::Preset"});
}

void TestHolders::enumHolders()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, input);
    QFETCH(int, value);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, criticals);
    BelvoTest::MessageCapture cap;
    int got = 0;
    QByteArray text;
    // Each branch has to give the holder the prefix its enumeration needs, here "d" and in the
    // next "ts". A kind not named falls through to EmergencyMode, so a new kind in the table needs
    // a branch of its own.
    if (kind == "CPDelay") {
        EnumData<CPDelay::Enum> h(QStringLiteral("d"));
        h.fill(parseObject(input));
        got = h.value();
        text = compact(h.save());
    } else if (kind == "CLTuningSpeed") {
        EnumData<CLTuningSpeed::Enum> h(QStringLiteral("ts"));
        h.fill(parseObject(input));
        got = h.value();
        text = compact(h.save());
    } else if (kind == "FadeTime") {
        EnumData<FadeTime::Enum> h;
        h.fill(parseObject(input));
        got = h.value();
        text = compact(h.save());
    } else if (kind == "Zir::Preset") {
        EnumData<Zir::Preset::Enum> h;
        h.fill(parseObject(input));
        got = h.value();
        text = compact(h.save());
    } else {
        EnumData<EmergencyMode::Enum> h;
        h.fill(parseObject(input));
        got = h.value();
        text = compact(h.save());
    }
    QCOMPARE(got, value);
    QCOMPARE(text, output);
    QCOMPARE(cap.texts(QtCriticalMsg), criticals);
}

namespace {

// Every enumeration an enumerated holder is made for, with the key prefix its factories give.
struct RoundTrip
{
    // Also decides how the entry is counted: enumRoundTrips_data takes names that begin with
    // "flags " for flag sets and all others for enumerations.
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*run)();
};

// Each lambda fixes its template argument at compile time, so a test row needs only an index to
// choose one. CLTuningSpeed and CPDelay are the two with a prefix; the others write their whole
// key.
const RoundTrip kRoundTrips[] = {
    {"AlertCommand", [] { roundTripEnum<AlertCommand::Enum>({}); }},
    {"CLMode", [] { roundTripEnum<CLMode::Enum>({}); }},
    {"CLTuningSpeed", [] { roundTripEnum<CLTuningSpeed::Enum>(QStringLiteral("ts")); }},
    {"CPDelay", [] { roundTripEnum<CPDelay::Enum>(QStringLiteral("d")); }},
    {"DMCurve", [] { roundTripEnum<DMCurve::Enum>({}); }},
    {"ELMode", [] { roundTripEnum<ELMode::Enum>({}); }},
    {"EmergencyMode", [] { roundTripEnum<EmergencyMode::Enum>({}); }},
    {"EventScheme", [] { roundTripEnum<EventScheme::Enum>({}); }},
    {"FadeRate", [] { roundTripEnum<FadeRate::Enum>({}); }},
    {"FadeTime", [] { roundTripEnum<FadeTime::Enum>({}); }},
    {"FanSpeed", [] { roundTripEnum<FanSpeed::Enum>({}); }},
    {"MotionFlapCommand", [] { roundTripEnum<MotionFlapCommand::Enum>({}); }},
    {"MotionFlapState", [] { roundTripEnum<MotionFlapState::Enum>({}); }},
    {"MotionShadingCommand", [] { roundTripEnum<MotionShadingCommand::Enum>({}); }},
    {"MotionShadingState", [] { roundTripEnum<MotionShadingState::Enum>({}); }},
    {"OccupancyAction", [] { roundTripEnum<OccupancyAction::Enum>({}); }},
    {"OperationMode", [] { roundTripEnum<OperationMode::Enum>({}); }},
    {"PBEvent", [] { roundTripEnum<PBEvent::Enum>({}); }},
    {"Profiles", [] { roundTripEnum<Profiles::Enum>({}); }},
    {"RotationShadingCommand", [] { roundTripEnum<RotationShadingCommand::Enum>({}); }},
    {"RotationShadingState", [] { roundTripEnum<RotationShadingState::Enum>({}); }},
    {"RunStatus", [] { roundTripEnum<RunStatus::Enum>({}); }},
    {"ThermalMode", [] { roundTripEnum<ThermalMode::Enum>({}); }},
    {"TuningType", [] { roundTripEnum<TuningType::Enum>({}); }},
    {"VacancyAction", [] { roundTripEnum<VacancyAction::Enum>({}); }},
    {"WACStatus", [] { roundTripEnum<WACStatus::Enum>({}); }},
    {"WAHStatus", [] { roundTripEnum<WAHStatus::Enum>({}); }},
    {"Zir::BusBinding", [] { roundTripEnum<Zir::BusBinding::Enum>({}); }},
    {"Zir::FanSpeedMode", [] { roundTripEnum<Zir::FanSpeedMode::Enum>({}); }},
    {"Zir::LouverMode", [] { roundTripEnum<Zir::LouverMode::Enum>({}); }},
    {"Zir::Mode", [] { roundTripEnum<Zir::Mode::Enum>({}); }},
    {"Zir::Preset", [] { roundTripEnum<Zir::Preset::Enum>({}); }},
    {"flags BtnEventFilter", [] { roundTripFlags<BtnEventFilter::Enum>(); }},
    {"flags ELEmergencyStatus", [] { roundTripFlags<ELEmergencyStatus::Enum>(); }},
    {"flags ELFailureStatus", [] { roundTripFlags<ELFailureStatus::Enum>(); }},
    {"flags ELHardwiredSettings", [] { roundTripFlags<ELHardwiredSettings::Enum>(); }},
    {"flags LSEventFilter", [] { roundTripFlags<LSEventFilter::Enum>(); }},
    {"flags MeetingRoomEquipment", [] { roundTripFlags<MeetingRoomEquipment::Enum>(); }},
    {"flags PSEventFilter", [] { roundTripFlags<PSEventFilter::Enum>(); }},
};

} // namespace

void TestHolders::enumRoundTrips_data()
{
    QTest::addColumn<int>("index");
    int enums = 0;
    int flagSets = 0;
    for (int i = 0; i < int(std::size(kRoundTrips)); ++i) {
        // The statement that follows selects one of the two counters as an lvalue and adds 1 to
        // it.
        QTest::newRow(kRoundTrips[i].name) << i;
        (QByteArray(kRoundTrips[i].name).startsWith("flags ") ? flagSets : enums) += 1;
    }
    // One holder per enumeration of the packet model and the project model, one per flag set.
    QCOMPARE(enums, 32);
    QCOMPARE(flagSets, 7);
}

void TestHolders::enumRoundTrips()
{
    QFETCH(int, index);
    BelvoTest::MessageCapture cap;
    // A failed comparison returns only from the helper and not from this slot, but Qt Test has
    // recorded it for the row by then.
    kRoundTrips[index].run();
    // Reading back what a holder has written must log nothing at any level.
    QVERIFY(cap.messages().isEmpty());
}

void TestHolders::flagHolders_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("criticals");
    const auto row = [](const char* name, const char* in, int bits, const char* out,
                        const QStringList& criticals = {}) {
        QTest::newRow(name) << QByteArray(in) << bits << QByteArray(out) << criticals;
    };
    // The names stand for bits, circuitFailure for 1 and batteryFailure for 4, which makes 5.
    // Writing goes by ascending bit, so the input order is lost.
    row("bit order", R"({"value":["batteryFailure","circuitFailure"]})", 5,
        R"({"value":["circuitFailure","batteryFailure"]})");
    // A repeated name sets the same bit again, so the result is 4 and not 8.
    row("repeated name", R"({"value":["batteryFailure","batteryFailure"]})", 4, R"({"value":["batteryFailure"]})");
    row("empty", R"({"value":[]})", 0, R"({"value":[]})");
    // Absent and null both mean an empty set, without a message.
    row("absent", "{}", 0, R"({"value":[]})");
    row("null", R"({"value":null})", 0, R"({"value":[]})");
    // One unknown name costs only itself: it is reported, and the known name after it still sets
    // its bit of 64.
    row("unknown name skipped", R"({"value":["bogus","functionTestFailed"]})", 64,
        R"({"value":["functionTestFailed"]})", {"unknown key bogus of Vesk::Orvel::Rozodu::ELFailureStatus"});
    row("not array", R"({"value":"circuitFailure"})", 0, R"({"value":[]})", {"invalid type of QJsonArray"});
    // An element that is no text is read as empty text, so it causes two messages, one for the
    // type and one for the lookup.
    row("element not text", R"({"value":[1,"circuitFailure"]})", 1, R"({"value":["circuitFailure"]})",
        {"invalid type of QString", "unknown key  of Vesk::Orvel::Rozodu::ELFailureStatus"});
}

void TestHolders::flagHolders()
{
    QFETCH(QByteArray, input);
    QFETCH(int, bits);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, criticals);
    BelvoTest::MessageCapture cap;
    FlagsData<ELFailureStatus::Enum> h;
    h.fill(parseObject(input));
    QCOMPARE(int(h.value()), bits);
    QCOMPARE(compact(h.save()), output);
    QCOMPARE(cap.texts(QtCriticalMsg), criticals);
}

void TestHolders::enumReaders()
{
    BelvoTest::MessageCapture cap;
    // The value of FanSpeed::High is 2, yet a JSON number is not converted: the reader logs a
    // message and falls back to Low.
    QCOMPARE(getValue<FanSpeed>(QJsonValue(2)), FanSpeed::Low);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of FanSpeed::Enum"});
    QCOMPARE(getValue<FanSpeed>(QJsonValue(QStringLiteral("Medium"))), FanSpeed::Medium);

    FlagsData<MeetingRoomEquipment::Enum> equipment;
    equipment.fill(parseObject(R"({"value":["Screen","WebCamera"]})"));
    // The mask is 128 + 4, one bit for each of the two names.
    QCOMPARE(int(equipment.value()), 132);
    // The bit of value 256 has no key and is not written.
    FlagsData<MeetingRoomEquipment::Enum> unnamed(QFlags<MeetingRoomEquipment::Enum>(1 | 256));
    QCOMPARE(compact(unnamed.save()), QByteArray(R"({"value":["TV"]})"));
    // Here the set bits are 1 and 512. Both names are written, so the unnamed bit between them
    // does not end the search for names.
    FlagsData<MeetingRoomEquipment::Enum> named(QFlags<MeetingRoomEquipment::Enum>(1 | 512));
    QCOMPARE(compact(named.save()), QByteArray(R"({"value":["TV","SmartLight"]})"));
}

// The stored form differs from what holders write: a flag set is one number instead of a list of
// names, an enumerator is its number instead of its key, and pairs use "idx" and "val" instead of
// "index" and "value".
void TestHolders::storedForms()
{
    StoredValue<QFlags<ELFailureStatus::Enum>> failures(QFlags<ELFailureStatus::Enum>(ELFailureStatus::batteryFailure)
                                                         | ELFailureStatus::functionTestFailed);
    const QVariant mask = failures.variant();
    // The type is checked as well, because QVariant converts between number types and toUInt alone
    // would also accept an int.
    QCOMPARE(mask.userType(), int(QMetaType::UInt));
    // The two flags are 4 and 64, together 68.
    QCOMPARE(mask.toUInt(), 68u);

    StoredValue<FanSpeed::Enum> speed(FanSpeed::High);
    QCOMPARE(speed.variant(), QVariant(2));

    StoredValue<QVector<IdxVal<bool>>> groups(QVector<IdxVal<bool>>{{0, true}, {1, false}});
    QCOMPARE(QJsonDocument(groups.variant().toJsonArray()).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"idx":0,"val":true},{"idx":1,"val":false}])"));
    StoredValue<QVector<IdxVal<unsigned char>>> scenes(QVector<IdxVal<unsigned char>>{{3, 254}});
    QCOMPARE(QJsonDocument(scenes.variant().toJsonArray()).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"idx":3,"val":254}])"));
}

void TestHolders::surfaceKeys_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("ok");
    // In the refused rows this is 'x', the character that surfaceKeys starts with, so a refused
    // tag must leave the output untouched.
    QTest::addColumn<int>("key");
    QTest::newRow("letter") << "a" << true << int('a');
    // An empty tag is valid and gives the key 0, in line with the empty signature in surfaceParts.
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("two letters") << "ab" << false << int('x');
    // This is one character but two bytes in UTF-8, and it is refused like a tag of two letters.
    QTest::newRow("two bytes") << QStringLiteral("\u00e9") << false << int('x');
}

void TestHolders::surfaceKeys()
{
    QFETCH(QString, tag);
    QFETCH(bool, ok);
    QFETCH(int, key);
    char got = 'x';
    QCOMPARE(GenericSurface::toKey(tag, &got), ok);
    QCOMPARE(int(got), key);
    // Without a place to put the key the call fails for each tag, even for one that is valid.
    QVERIFY(!GenericSurface::toKey(tag, nullptr));
}

void TestHolders::surfaceFill()
{
    QGenericSurface received;
    received.setEdgeColor(new QColor(Qt::blue));
    received.setUseLight(new bool(true));
    received.setSignature(new char('z'));
    const QDateTime t(QDate(2024, 1, 2), QTime(3, 4, 5));
    GenericSurface element;
    // The key comes from the first argument, so 'a' wins over the received signature 'z'. The
    // third argument is what invalid returns afterwards.
    element.fill('a', received, true, t);
    QCOMPARE(element.key(), 'a');
    // Parts that were not received stay unset: an invalid colour here, and a null pointer for
    // writeToDepth below.
    QVERIFY(!element.fillColor().isValid());
    QCOMPARE(element.edgeColor(), QColor(Qt::blue));
    // useLight returns a pointer, which has to be tested before it is read; null means absent,
    // which a plain bool could not tell from false.
    QVERIFY(element.useLight() && *element.useLight());
    QVERIFY(!element.writeToDepth());
    QVERIFY(element.invalid());
    QCOMPARE(element.timestamp(), t);
}

void TestHolders::namedValues()
{
    // Unlike GenericSurface::toKey, this accepts each of these tags and passes it on unchanged,
    // the empty ones and those with separators or accents included.
    for (const QString& tag : {QString(), QStringLiteral(""), QStringLiteral("a/b:c"), QStringLiteral("\u00e9t\u00e9")}) {
        // Starts with other text so that a key left untouched would show, above all for the empty
        // tags. QCOMPARE takes a null and an empty QString as equal, so it does not tell those two
        // apart.
        QString key = QStringLiteral("old");
        QVERIFY(NamedValue::toKey(tag, &key));
        QCOMPARE(key, tag);
    }
    NamedValue v;
    v.fill(QStringLiteral("temp"), QJsonValue(21.5), false, QDateTime());
    // The trip through QVariant needs NamedValue to be known as a meta type, and the copy must
    // keep the name.
    QCOMPARE(QVariant::fromValue(v).value<NamedValue>().name(), QStringLiteral("temp"));
    const QMetaObject& meta = NamedValue::staticMetaObject;
    // Pins the order of the declared properties, with value at index 1, so moving or adding one
    // must be matched here.
    QCOMPARE(meta.propertyCount(), 4);
    QCOMPARE(QByteArray(meta.property(1).name()), QByteArray("value"));
    // NamedValue is read as a gadget through its address, since it is passed here as a plain value
    // and not as a QObject.
    QCOMPARE(meta.property(1).readOnGadget(&v).toJsonValue(), QJsonValue(21.5));
}

BELVO_TEST_MAIN(TestHolders)
#include "tst_holders.moc"
