/*
 * Round-trip tests for the DALI description records: JSON text is read into a fresh record, the
 * critical messages are compared, and the saved JSON is compared with an expected text. Each
 * table-driven slot only names a record type; its _data partner supplies the rows and one shared
 * template does the checking, so a new case is normally just a new row. Two slots step outside the
 * tables: one looks at the in-memory values behind the JSON, the other at how copied records share
 * their value holders.
 */
#include "packets/dali/Dali2Desc.h"
#include "packets/dali/Dali2Instance.h"
#include "packets/dali/DaliDesc.h"
#include "packets/dali/KestraDaliInfo.h"
#include "packets/dali/VintraInfo.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;
using BelvoTest::parseObject;

namespace {

// Unknown-key messages carry the fully scoped enum name, so the rows put this prefix before names
// such as CPDelay.
const QString kScope = QStringLiteral("Vesk::Orvel::Rozodu::");

// Reads the text into a fresh record and checks what is written back and which critical
// messages the reading gave, in order.
template<typename R>
void checkRoundTrip()
{
    // QFETCH looks a column up by variable name and type, so these three must match the names and
    // types in addColumns().
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, messages);

    // The capture must exist before fill() runs, or the messages of the reading would be missed.
    BelvoTest::MessageCapture cap;
    R record;
    record.fill(parseObject(input));
    // Compared before save() is called, so the list holds only what the reading reported. The
    // comparison covers order and number too: a message that is missing, extra or swapped fails
    // the row.
    QCOMPARE(cap.texts(QtCriticalMsg), messages);
    // The expected text goes through the same parse and compact steps as the result, so its
    // spacing does not matter.
    QCOMPARE(compact(record.save()), compact(parseObject(written)));
}

void addColumns()
{
    // The order here is the order of the << values in every row: input, expected output, expected
    // messages.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("messages");
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. The pairs must therefore keep matching names; a slot without such a
// partner runs once.
class TestDaliDesc : public QObject
{
    Q_OBJECT

private slots:
    void daliDesc_data()
    {
        addColumns();
        QTest::newRow("empty") << QByteArray("{}") << QByteArray("{}") << QStringList();
        const QByteArray everyKey(
            R"({"types":[6,8],"physicalMinLevelRaw":1,"minLevelRaw":2,"maxLevelRaw":254,)"
            R"("powerOnLevelRaw":200,"systemFailureLevelRaw":255,"fadeTime":"ft7",)"
            R"("fadeRate":"fr56","dimmingCurve":"Linear",)"
            R"("sceneLevelsRaw":[{"index":0,"value":100},{"index":15,"value":3}],)"
            R"("groups":[{"index":4,"value":true}],"targetGroup":7,"delay":"5m",)"
            R"("sensitivity":9,"targetLevelRaw":80,"targetLevel":31.5,"mode":"Constant",)"
            R"("tuningSpeed":"1div2Hz","targetLuminosity":65535})");
        QTest::newRow("every key") << everyKey << everyKey << QStringList();
        // For targetGroup null is a proper value: it is read without a message and written back as
        // null, unlike minLevelRaw below, where null is an error.
        QTest::newRow("no group is null") << QByteArray(R"({"targetGroup":null})")
                                          << QByteArray(R"({"targetGroup":null})") << QStringList();
        QTest::newRow("group 3") << QByteArray(R"({"targetGroup":3})") << QByteArray(R"({"targetGroup":3})")
                                 << QStringList();
        // The reader puts a "d" before the text to get the enum key, so "30s" finds d30s while
        // "d30s" becomes the unknown dd30s. An unknown key leaves a value with no name, which is
        // written as an empty text.
        QTest::newRow("delay with its letter is no key")
            << QByteArray(R"({"delay":"d30s"})") << QByteArray(R"({"delay":""})")
            << QStringList{QStringLiteral("unknown key dd30s of ") + kScope + "CPDelay"};
        // A number is refused before any key lookup, so the value written is 30s rather than the
        // empty text of an unknown key.
        QTest::newRow("delay not a text") << QByteArray(R"({"delay":5})") << QByteArray(R"({"delay":"30s"})")
                                          << QStringList{QStringLiteral("invalid type of CPDelay::Enum")};
        // No prefix is added for fadeTime: the message shows the bare 7, and only the full form
        // such as "ft7" is a key.
        QTest::newRow("fade time by full key only")
            << QByteArray(R"({"fadeTime":"7"})") << QByteArray(R"({"fadeTime":""})")
            << QStringList{QStringLiteral("unknown key 7 of ") + kScope + "FadeTime"};
        QTest::newRow("empty lists left out")
            << QByteArray(R"({"groups":[],"types":[],"sceneLevelsRaw":null})") << QByteArray("{}")
            << QStringList();
        // A null entry is neither dropped nor reported, so the entries after it keep their
        // positions in the list.
        QTest::newRow("null scene keeps its place")
            << QByteArray(R"({"sceneLevelsRaw":[{"index":1,"value":5},null,{"index":3,"value":7}]})")
            << QByteArray(R"({"sceneLevelsRaw":[{"index":1,"value":5},null,{"index":3,"value":7}]})")
            << QStringList();
        // One bad entry gives three messages: the 5 is no object, and then index and value are
        // both found missing. The entry still stays in the list with 0 and false.
        QTest::newRow("pair that is no object")
            << QByteArray(R"({"groups":[5]})") << QByteArray(R"({"groups":[{"index":0,"value":false}]})")
            << QStringList{QStringLiteral("invalid type of QJsonObject"), QStringLiteral("not exists"),
                           QStringLiteral("not exists")};
        QTest::newRow("list that is no array")
            << QByteArray(R"({"types":7})") << QByteArray("{}")
            << QStringList{QStringLiteral("invalid type of QJsonArray")};
        // Byte lists differ from the scene list: a null entry is reported and becomes 0 instead of
        // staying null.
        QTest::newRow("null byte in a byte list")
            << QByteArray(R"({"types":[null,6]})") << QByteArray(R"({"types":[0,6]})")
            << QStringList{QStringLiteral("invalid type of quint8")};
        QTest::newRow("null 8-bit value is set to 0")
            << QByteArray(R"({"minLevelRaw":null})") << QByteArray(R"({"minLevelRaw":0})")
            << QStringList{QStringLiteral("invalid type of quint8")};
        // 256 is one above the 8-bit maximum. It is reported as a wrong type and stored as 0,
        // neither clamped to 255 nor wrapped silently.
        QTest::newRow("8-bit value out of range")
            << QByteArray(R"({"sensitivity":256})") << QByteArray(R"({"sensitivity":0})")
            << QStringList{QStringLiteral("invalid type of quint8")};
        QTest::newRow("wrong 16-bit and real")
            << QByteArray(R"({"targetLevel":"x","targetLuminosity":-1})")
            << QByteArray(R"({"targetLevel":0,"targetLuminosity":0})")
            << QStringList{QStringLiteral("invalid type of qreal"), QStringLiteral("invalid type of quint16")};
    }
    void daliDesc() { checkRoundTrip<DaliDesc>(); }

    void daliDescValues()
    {
        DaliDesc d;
        d.fill(parseObject(R"({"delay":"30s","tuningSpeed":"1div5Hz","targetGroup":null,"types":[6],)"
                           R"("sceneLevelsRaw":[null,{"index":2,"value":9}]})"));
        QVERIFY(d.get_delay());
        QCOMPARE(d.get_delay()->value(), CPDelay::d30s);
        QCOMPARE(d.get_tuningSpeed()->value(), CLTuningSpeed::ts1div5Hz);
        // The null read from JSON is held as 255 in memory, so code using the value must treat 255
        // as "no group".
        QCOMPARE(int(d.get_targetGroup()->value()), 255);
        QCOMPARE(d.get_types().size(), 1);
        QCOMPARE(int(d.get_types().at(0)->value()), 6);
        QCOMPARE(d.get_sceneLevelsRaw().size(), 2);
        // A null scene is an empty holder in the list, so callers have to test an entry before
        // dereferencing it.
        QVERIFY(!d.get_sceneLevelsRaw().at(0));
        QCOMPARE(int(d.get_sceneLevelsRaw().at(1)->value()), 9);
        // A key absent from the input leaves its holder empty, which is how save() can tell it
        // from a key that was read as 0.
        QVERIFY(!d.get_minLevelRaw());

        DaliDesc written;
        written.set_tuningSpeed(new QValueShell<CLTuningSpeed::Enum>(CLTuningSpeed::ts1div5Hz));
        QCOMPARE(written.save().value("tuningSpeed").toString(), QStringLiteral("1div5Hz"));
        written.set_delay(new QValueShell<CPDelay::Enum>(CPDelay::d60m));
        QCOMPARE(written.save().value("delay").toString(), QStringLiteral("60m"));
        // Setting a null holder takes the key out of the output altogether; it is not written as
        // null.
        written.set_delay(nullptr);
        QVERIFY(!written.save().contains("delay"));
    }

    void dali2Instance_data()
    {
        addColumns();
        // For type 3 the filter is written as an empty list even when the input has none, so the
        // output has one key more than the input.
        QTest::newRow("presence without filter")
            << QByteArray(R"({"index":2,"type":3})") << QByteArray(R"({"index":2,"type":3,"eventFilter":[]})")
            << QStringList();
        // The names come back in a fixed order, not that of the input: shortPressEvents is given
        // first but written second.
        QTest::newRow("button filter and times")
            << QByteArray(R"({"index":1,"type":1,"eventFilter":["shortPressEvents","buttonReleasedEvents"],)"
                          R"("shortTime":10,"shortTimeMin":2,"doubleTime":20,"doubleTimeMin":3,)"
                          R"("repeatTime":4,"stuckTime":30,"enabled":true,"eventScheme":"esAddressAndType"})")
            << QByteArray(R"({"index":1,"type":1,"eventFilter":["buttonReleasedEvents","shortPressEvents"],)"
                          R"("shortTime":10,"shortTimeMin":2,"doubleTime":20,"doubleTimeMin":3,)"
                          R"("repeatTime":4,"stuckTime":30,"enabled":true,"eventScheme":"esAddressAndType"})")
            << QStringList();
        QTest::newRow("light sensor")
            << QByteArray(R"({"index":0,"type":4,"eventFilter":null,"deadTime":1,"reportTime":2,)"
                          R"("hysteresis":3,"hysteresisMin":4,"featureTypes":[1,2]})")
            << QByteArray(R"({"index":0,"type":4,"eventFilter":[],"deadTime":1,"reportTime":2,)"
                          R"("hysteresis":3,"hysteresisMin":4,"featureTypes":[1,2]})")
            << QStringList();
        // The type decides whether a filter exists at all. For type 2, and with no type in the
        // next row, the given filter is dropped without a message.
        QTest::newRow("kind 2 has no filter")
            << QByteArray(R"({"index":3,"type":2,"eventFilter":["buttonReleasedEvents"]})")
            << QByteArray(R"({"index":3,"type":2})") << QStringList();
        QTest::newRow("no kind has no filter")
            << QByteArray(R"({"index":3,"eventFilter":["buttonReleasedEvents"]})") << QByteArray(R"({"index":3})")
            << QStringList();
        // Names are checked against the filter enum of the type, here PSEventFilter. The unknown
        // one is reported and left out, while the others are kept.
        QTest::newRow("foreign filter name skipped")
            << QByteArray(R"({"index":1,"type":3,"eventFilter":["occupiedEvents","shortPressEvents"]})")
            << QByteArray(R"({"index":1,"type":3,"eventFilter":["occupiedEvents"]})")
            << QStringList{QStringLiteral("unknown key shortPressEvents of ") + kScope + "PSEventFilter"};
        QTest::newRow("no index")
            << QByteArray(R"({})") << QByteArray(R"({"index":0})") << QStringList{QStringLiteral("not exists")};
        // A null group is accepted silently and kept, whereas a null holdTime is reported and
        // becomes 0, hence the single message.
        QTest::newRow("groups null and 3")
            << QByteArray(R"({"index":5,"group0":null,"group1":3,"group2":null,"holdTime":null})")
            << QByteArray(R"({"index":5,"group0":null,"group1":3,"group2":null,"holdTime":0})")
            << QStringList{QStringLiteral("invalid type of quint8")};
        QTest::newRow("enabled not a boolean")
            << QByteArray(R"({"index":5,"enabled":1})") << QByteArray(R"({"index":5,"enabled":false})")
            << QStringList{QStringLiteral("invalid type of bool")};
    }
    void dali2Instance() { checkRoundTrip<Dali2Instance>(); }

    void vintraInfo_data()
    {
        addColumns();
        // Both keys are required, so each one missing gives its own message, and both are still
        // written with default values.
        QTest::newRow("empty") << QByteArray("{}") << QByteArray(R"({"address":0,"version":""})")
                               << QStringList{QStringLiteral("not exists"), QStringLiteral("not exists")};
        QTest::newRow("both") << QByteArray(R"({"address":12,"version":"2.1"})")
                              << QByteArray(R"({"address":12,"version":"2.1"})") << QStringList();
        QTest::newRow("wrong types") << QByteArray(R"({"address":"12","version":2})")
                                     << QByteArray(R"({"address":0,"version":""})")
                                     << QStringList{QStringLiteral("invalid type of quint8"),
                                                    QStringLiteral("invalid type of QString")};
    }
    void vintraInfo() { checkRoundTrip<VintraInfo>(); }

    void kestraDaliInfo_data()
    {
        addColumns();
        // The six texts may be missing without a message and are written as empty texts, but
        // address appears only when it was given.
        QTest::newRow("empty")
            << QByteArray("{}")
            << QByteArray(R"({"gtin":"","gtinOem":"","serial":"","serialOem":"","firmwareVersion":"",)"
                          R"("hardwareVersion":""})")
            << QStringList();
        QTest::newRow("all")
            << QByteArray(R"({"gtin":"1","gtinOem":"2","serial":"3","serialOem":"4","firmwareVersion":"5",)"
                          R"("hardwareVersion":"6","address":63})")
            << QByteArray(R"({"gtin":"1","gtinOem":"2","serial":"3","serialOem":"4","firmwareVersion":"5",)"
                          R"("hardwareVersion":"6","address":63})")
            << QStringList();
        QTest::newRow("wrong serial")
            << QByteArray(R"({"serial":7})")
            << QByteArray(R"({"gtin":"","gtinOem":"","serial":"","serialOem":"","firmwareVersion":"",)"
                          R"("hardwareVersion":""})")
            << QStringList{QStringLiteral("invalid type of QString")};
    }
    void kestraDaliInfo() { checkRoundTrip<KestraDaliInfo>(); }

    void dali2Desc_data()
    {
        addColumns();
        // instancesNumber is written even when it was never read, and its absence is not reported,
        // unlike the index of an instance.
        QTest::newRow("empty") << QByteArray("{}") << QByteArray(R"({"instancesNumber":0})") << QStringList();
        QTest::newRow("all")
            << QByteArray(R"({"operationMode":128,"groups":[{"index":0,"value":true},null],"instancesNumber":3})")
            << QByteArray(R"({"operationMode":128,"groups":[{"index":0,"value":true},null],"instancesNumber":3})")
            << QStringList();
        QTest::newRow("empty groups, null mode")
            << QByteArray(R"({"operationMode":null,"groups":[]})")
            << QByteArray(R"({"operationMode":0,"instancesNumber":0})")
            << QStringList{QStringLiteral("invalid type of quint8")};
    }
    void dali2Desc() { checkRoundTrip<Dali2Desc>(); }

    // Copies share every box; a change through a copy replaces or detaches its own.
    void copiesShareHolders()
    {
        DaliDesc original;
        original.fill(parseObject(R"({"minLevelRaw":5,"types":[6],"targetGroup":2})"));
        DaliDesc copy(original);
        // Comparing constData() tests for the same object, not an equal value, and constData()
        // never detaches, so the check itself does not break the sharing.
        QCOMPARE(copy.get_minLevelRaw().constData(), original.get_minLevelRaw().constData());
        QCOMPARE(copy.get_types().at(0).constData(), original.get_types().at(0).constData());

        copy.set_minLevelRaw(new QValueShell<unsigned char>(9));
        // The accessors without get_ give write access, which must detach the shared holder first.
        // Otherwise the 4 set here would also replace the original's 2.
        copy.targetGroup()->setValue(4);
        copy.types()[0]->setValue(8);
        QCOMPARE(int(original.get_minLevelRaw()->value()), 5);
        QCOMPARE(int(original.get_targetGroup()->value()), 2);
        QCOMPARE(int(original.get_types().at(0)->value()), 6);
        QCOMPARE(compact(copy.save()), compact(parseObject(R"({"minLevelRaw":9,"types":[8],"targetGroup":4})")));

        QSharedDataPointer<Dali2Instance> first(new Dali2Instance);
        first->fill(parseObject(R"({"index":4,"type":3,"deadTime":7})"));
        QSharedDataPointer<Dali2Instance> second(first);
        // The non-const -> of QSharedDataPointer copies the whole instance before the setter runs,
        // as two pointers share it. That copy carries index 4 along and still shares the holders
        // that were not replaced, such as the filter compared last.
        second->set_deadTime(new QValueShell<unsigned char>(1));
        QVERIFY(first.constData() != second.constData());
        QCOMPARE(second->get_index(), (unsigned char)4);
        QCOMPARE(int(first->get_deadTime()->value()), 7);
        QCOMPARE(second->get_psEventFilter().constData(), first->get_psEventFilter().constData());
    }
};

// The moc include has to follow, because a Q_OBJECT class declared in a .cpp file gets its
// meta-object code only that way.
BELVO_TEST_MAIN(TestDaliDesc)
#include "tst_dalidesc.moc"
