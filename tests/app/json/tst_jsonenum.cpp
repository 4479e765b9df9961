/*
 * Exercises the conversions between enumeration values and their key texts, and between flag sets
 * and JSON arrays of keys. An enumeration is named either by the class that holds it or by its own
 * type, and both ways have to agree. Most cases run under a MessageCapture and compare the
 * critical messages as exact texts, so a change of wording in the readers fails here as well. Bad
 * input is expected to give a fallback and a message, except for strToEnumB, which reports through
 * its ok argument.
 */
#include "app/json/JsonReaders.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

namespace BelvoTest::Inner {

class FanMode
{
    Q_GADGET
public:
    // High and Max share the number 2, so both texts read as 2 while 2 is written as High, the
    // first key. The numbers 3 and 4 have no key.
    enum Enum { Off = 0, Low = 1, High = 2, Max = 2, Auto = 5 };
    Q_ENUM(Enum)
};

class Feature
{
    Q_GADGET
public:
    // The unsigned underlying type is needed for Top, whose bit 31 does not fit a positive int.
    enum Enum : unsigned int {
        Dim = 0x1,
        Color = 0x2,
        // bit 2 has no key
        White = 0x8,
        Top = 0x80000000u
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
};

} // namespace BelvoTest::Inner

// An enumeration held by a namespace, which cannot be a template argument: callers name the
// enumeration type itself.
namespace BelvoTestSpace {
// Gives the namespace a meta-object of its own, which Q_ENUM_NS needs to register Element.
Q_NAMESPACE
enum Element : int { Subject = 0, Body = 1 };
Q_ENUM_NS(Element)
} // namespace BelvoTestSpace

Q_DECLARE_OPERATORS_FOR_FLAGS(BelvoTest::Inner::Feature::Flags)

using namespace Vesk::Orvel;
using BelvoTest::Inner::FanMode;
using BelvoTest::Inner::Feature;

class TestJsonEnum : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strToEnumKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("messages");
        const QString unknown = QStringLiteral("unknown key %1 of BelvoTest::Inner::FanMode");
        QTest::newRow("key") << "High" << 2 << QStringList();
        QTest::newRow("alias key") << "Max" << 2 << QStringList();
        QTest::newRow("zero key") << "Off" << 0 << QStringList();
        QTest::newRow("unknown") << "Foo" << -1 << QStringList{unknown.arg("Foo")};
        QTest::newRow("case differs") << "high" << -1 << QStringList{unknown.arg("high")};
        // Only the bare key matches; the same key qualified with its class is unknown.
        QTest::newRow("scoped text") << "FanMode::High" << -1 << QStringList{unknown.arg("FanMode::High")};
        // An empty text is treated as an unknown key, which leaves two spaces in a row in the
        // message.
        QTest::newRow("empty") << "" << -1 << QStringList{unknown.arg("")};
        QTest::newRow("padded") << " Low" << -1 << QStringList{unknown.arg(" Low")};
    }

    void strToEnumKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QStringList, messages);
        BelvoTest::MessageCapture cap;
        QCOMPARE(strToEnum<FanMode>(text), value);
        QCOMPARE(strToEnum<FanMode::Enum>(text), value);
        // Both calls above log the same message, so the list is expected twice; for a known key it
        // stays empty.
        QCOMPARE(cap.texts(QtCriticalMsg), messages + messages);
        cap.clear();

        // Starts as true, so a row with an unknown key passes only if strToEnumB writes false.
        bool ok = true;
        const FanMode::Enum b = strToEnumB<FanMode>(text, &ok);
        QCOMPARE(ok, value >= 0);
        // The fallback 0 is also the number of Off, so only ok tells a failure from a real Off.
        QCOMPARE(int(b), value >= 0 ? value : 0);
        QVERIFY(cap.texts().isEmpty());
        strToEnumB<FanMode::Enum>(text, nullptr);
    }

    void namespaceEnumeration()
    {
        BelvoTest::MessageCapture cap;
        QCOMPARE(strToEnum<BelvoTestSpace::Element>("Body"), 1);
        QCOMPARE(enumToStr(BelvoTestSpace::Subject), QStringLiteral("Subject"));
        QCOMPARE(strToEnum<BelvoTestSpace::Element>("Foo"), -1);
        // For an enumeration held by a namespace, the message names the namespace and not Element.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"unknown key Foo of BelvoTestSpace"});
        cap.clear();
        // The number 1 would be Body, but only text is accepted: the result falls back to Subject
        // and a message is logged.
        QCOMPARE(getValue<BelvoTestSpace::Element>(QJsonValue(1)), BelvoTestSpace::Subject);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of BelvoTestSpace::Element"});
    }

    void enumToStrValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("first") << 0 << "Off";
        QTest::newRow("first of two keys") << 2 << "High";
        QTest::newRow("last") << 5 << "Auto";
        QTest::newRow("no key") << 3 << QString();
    }

    void enumToStrValues()
    {
        QFETCH(int, value);
        QFETCH(QString, key);
        BelvoTest::MessageCapture cap;
        // Only values inside the enumeration's range are formed; 3 lies inside 0..7.
        const auto e = static_cast<FanMode::Enum>(value);
        const QString viaType = enumToStr(e);
        const QString viaHolder = enumToStr<FanMode>(e);
        QCOMPARE(viaType, key);
        QCOMPARE(viaHolder, key);
        // A null QString equals an empty one in QCOMPARE, so the missing key needs this check to
        // be seen as null.
        QCOMPARE(viaType.isNull(), key.isNull());
        QVERIFY(cap.texts().isEmpty());
    }

    void flagByPowerTable_data()
    {
        QTest::addColumn<unsigned int>("power");
        QTest::addColumn<unsigned int>("flag");
        QTest::newRow("0") << 0u << 1u;
        QTest::newRow("1") << 1u << 2u;
        QTest::newRow("7") << 7u << 128u;
        QTest::newRow("31") << 31u << 0x80000000u;
        // Shifting a 32-bit number by 32 is undefined in C++, so this power must not reach a plain
        // shift; the expected result is no flag at all.
        QTest::newRow("32") << 32u << 0u;
    }

    void flagByPowerTable()
    {
        QFETCH(unsigned int, power);
        QFETCH(unsigned int, flag);
        QCOMPARE(flagByPower(power), flag);
    }

    void saveFlags_data()
    {
        QTest::addColumn<unsigned int>("bits");
        QTest::addColumn<bool>("writeEmpty");
        QTest::addColumn<QJsonObject>("expected");
        // 0x8000000B has bits 0, 1, 3 and 31 set, which gives Dim, Color, White and Top in that
        // order.
        QTest::newRow("from bit 0 up") << 0x8000000Bu << false
                                       << QJsonObject{{"f", QJsonArray{"Dim", "Color", "White", "Top"}}};
        QTest::newRow("bit without key skipped") << 0x6u << false << QJsonObject{{"f", QJsonArray{"Color"}}};
        // Whether the set counts as empty depends on the keys found and not on the bits: 0x4 is
        // not zero, yet nothing is written.
        QTest::newRow("only keyless bits") << 0x4u << false << QJsonObject();
        QTest::newRow("empty not written") << 0u << false << QJsonObject();
        QTest::newRow("empty written") << 0u << true << QJsonObject{{"f", QJsonArray()}};
    }

    void saveFlags()
    {
        QFETCH(unsigned int, bits);
        QFETCH(bool, writeEmpty);
        QFETCH(QJsonObject, expected);
        BelvoTest::MessageCapture cap;
        QJsonObject target;
        // The cast to int keeps the bit pattern, so bit 31 survives as the sign bit on the way
        // through QFlag.
        saveJsonFlags(Feature::Flags(QFlag(int(bits))), target, "f", writeEmpty);
        QCOMPARE(target, expected);
        QVERIFY(cap.texts().isEmpty());
    }

    void fillFlags_data()
    {
        QTest::addColumn<unsigned int>("before");
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<unsigned int>("after");
        QTest::addColumn<QStringList>("messages");
        const QString unknown = QStringLiteral("unknown key %1 of BelvoTest::Inner::Feature");
        // Bits already set stay: 0x1 with White 0x8 and Top 0x80000000 gives 0x80000009.
        QTest::newRow("ORed into existing") << 0x1u << QJsonObject{{"f", QJsonArray{"White", "Top"}}}
                                            << 0x80000009u << QStringList();
        // Reading goes on after the unknown key, so Dim is still added to Color: 0x2 | 0x1 = 0x3.
        QTest::newRow("unknown skipped") << 0x0u << QJsonObject{{"f", QJsonArray{"Color", "Bright", "Dim"}}}
                                         << 0x3u << QStringList{unknown.arg("Bright")};
        // One bad element gives two messages: the number is refused as text, then the empty text
        // left from it is refused as a key.
        QTest::newRow("non-text element") << 0x2u << QJsonObject{{"f", QJsonArray{7}}} << 0x2u
                                          << QStringList{"invalid type of QString", unknown.arg("")};
        // A missing entry leaves the flags at 0x8 and does not clear them, but it is logged.
        QTest::newRow("absent") << 0x8u << QJsonObject() << 0x8u << QStringList{"not exists"};
    }

    void fillFlags()
    {
        QFETCH(unsigned int, before);
        QFETCH(QJsonObject, object);
        QFETCH(unsigned int, after);
        QFETCH(QStringList, messages);
        BelvoTest::MessageCapture cap;
        Feature::Flags flags{QFlag(int(before))};
        fillJsonFlags(&flags, object, "f");
        QCOMPARE(static_cast<unsigned int>(flags), after);
        QCOMPARE(cap.texts(QtCriticalMsg), messages);
    }

    void flagsRoundTrip()
    {
        const Feature::Flags flags = Feature::Dim | Feature::White;
        QJsonObject o;
        saveJsonFlags(flags, o, "f", false);
        // Has to start empty, because fillJsonFlags adds to what is there and a leftover bit would
        // break the comparison.
        Feature::Flags back;
        fillJsonFlags(&back, o, "f");
        QCOMPARE(back, flags);
    }
};

BELVO_TEST_MAIN(TestJsonEnum)
#include "tst_jsonenum.moc"
