/*
 * Exercises StoredValue, a holder of one value with state flags, a timestamp and a history, and
 * the registration of a list type with Qt's meta-type system. A slot ending in _data fills a
 * table, and QtTest runs the slot of the same name without that suffix once per row. The cases
 * build their own holders and set them away from the defaults before checking what a call changes
 * or leaves alone. The Probe types supply an enumeration, a flag set and a pair type declared
 * outside the library, which variant() has to turn into plain numbers or JSON.
 */
#include "app/ListMetaType.h"
#include "app/channels/StoredValue.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace O = Vesk::Orvel;

namespace Probe {

class Mode
{
    Q_GADGET
public:
    // Cool is 7 although it stands at position 2, so a conversion that gave the position instead
    // of the number would fail in variantForms.
    enum Enum { Off = 0, Heat = 1, Cool = 7 };
    Q_ENUM(Enum)
};

class Option
{
    Q_GADGET
public:
    enum Enum { None = 0x0, A = 0x1, B = 0x2, High = 0x40000000 };
    Q_ENUM(Enum)
};
using Options = QFlags<Option::Enum>;

// An index/value pair the way a higher layer defines one.
struct Pair
{
    quint8 index = 0;
    bool value = false;
};

} // namespace Probe

// Makes A | High an Options value; the built-in operator would give an int. It stands at global
// scope, where the test class finds it by ordinary lookup.
Q_DECLARE_OPERATORS_FOR_FLAGS(Probe::Options)
Q_DECLARE_METATYPE(Probe::Pair)

template <>
struct Vesk::Orvel::IdxValPairTraits<Probe::Pair>
{
    // The specialization has to come before the first use of StoredValue with a list of Pair,
    // since a template may not be specialized after it was instantiated implicitly.
    static constexpr bool isPair = true;
    static int idx(const Probe::Pair& p) { return p.index; }
    // The bool converts to a JSON boolean, so the text shows true or false and not 1 or 0.
    static QJsonValue val(const Probe::Pair& p) { return p.value; }
};

class TestStoredValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newValueIsEmpty()
    {
        O::StoredValue<int> v;
        QCOMPARE(v.state(), O::StoreType::IsEmpty);
        QVERIFY(v.isEmpty() && !v.isValid() && !v.isInvalid() && !v.isInconsistent());
        QVERIFY(v.timestamp().isNull());
        QVERIFY(!v.isActionPending());
        QCOMPARE(v.value(), 0);
        QCOMPARE(v.historySize(), 0);
        // An empty holder still gives a variant with the default value, here an int 0, and not an
        // invalid QVariant.
        QCOMPARE(v.variant(), QVariant(0));
    }

    void setFlags_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("inconsistent");
        QTest::addColumn<int>("state");
        const QDateTime t(QDate(2024, 5, 1), QTime(10, 15, 30));
        QTest::newRow("valid") << t << true << false << int(O::StoreType::IsValid);
        QTest::newRow("invalid, inconsistent") << t << false << true << int(O::StoreType::IsInvalid);
        QTest::newRow("null time kept") << QDateTime() << true << true << int(O::StoreType::IsValid);
    }

    void setFlags()
    {
        QFETCH(QDateTime, time);
        QFETCH(bool, valid);
        QFETCH(bool, inconsistent);
        QFETCH(int, state);
        O::StoredValue<int> v(42);
        // Sets the opposite flags and a current time first, so the second call has to overwrite
        // all three. In the null time row this proves that a null time replaces an earlier one.
        v.setFlags(QDateTime::currentDateTime(), !valid, !inconsistent);
        v.setFlags(time, valid, inconsistent);
        QCOMPARE(int(v.state()), state);
        QCOMPARE(v.isInconsistent(), inconsistent);
        QCOMPARE(v.timestamp(), time);
        QCOMPARE(v.timestamp().isNull(), time.isNull());
        QCOMPARE(v.value(), 42);
    }

    void invalidateKeepsValue()
    {
        O::StoredValue<int> v;
        v.setFlags(QDateTime::currentDateTime(), true, false);
        v.setValue(9);
        v.invalidate();
        QVERIFY(v.isInvalid());
        QCOMPARE(v.value(), 9);
    }

    void restore_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        // History 1, 2, 3 (1 the oldest), current 4.
        QTest::newRow("0 the oldest") << 0 << 1;
        QTest::newRow("last") << 2 << 3;
        // Index 3 equals the history size, so nothing is taken and the current 4 stays.
        QTest::newRow("past the end") << 3 << 4;
        QTest::newRow("-1 only drops") << -1 << 4;
    }

    void restore()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        O::StoredValue<int> v(1);
        for (int next : {2, 3, 4}) {
            // push() saves the current value before setValue() replaces it: 1 is saved and 2 set,
            // then 2 and 3, then 3 and 4.
            v.push();
            v.setValue(next);
        }
        QCOMPARE(v.history(), (QVector<int>{1, 2, 3}));
        v.restore(index);
        QCOMPARE(v.value(), expected);
        // The whole history is gone after any restore, even for an index that matched no entry, so
        // a second restore would find nothing.
        QCOMPARE(v.historySize(), 0);
    }

    void restoreOnEmptyHistory()
    {
        O::StoredValue<int> v(5);
        // With no history even index 0 is past the end, and the value stays.
        v.restore(0);
        QCOMPARE(v.value(), 5);
    }

    void resetClearsEverything()
    {
        O::StoredValue<QString> v(QStringLiteral("text"));
        v.push();
        v.setFlags(QDateTime::currentDateTime(), false, true);
        v.setActionPending();
        v.reset();
        QVERIFY(v.isEmpty());
        QVERIFY(!v.isInconsistent());
        QVERIFY(v.timestamp().isNull());
        QVERIFY(!v.isActionPending());
        // A null and an empty QString compare equal, so either would pass here.
        QCOMPARE(v.value(), QString());
        QCOMPARE(v.historySize(), 0);
    }

    void clearKeepsState()
    {
        O::StoredValue<double> v(2.5);
        const QDateTime t = QDateTime::currentDateTime();
        v.setFlags(t, true, false);
        v.push();
        // Unlike reset(), clear() drops only the value and the history; the state and the
        // timestamp stay.
        v.clear();
        QCOMPARE(v.value(), 0.0);
        QCOMPARE(v.historySize(), 0);
        QVERIFY(v.isValid());
        QCOMPARE(v.timestamp(), t);
    }

    void variantForms_data()
    {
        QTest::addColumn<QVariant>("got");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("enumeration as int")
            << O::StoredValue<Probe::Mode::Enum>(Probe::Mode::Cool).variant() << int(QMetaType::Int) << QVariant(7);
        QTest::newRow("empty enumeration") << O::StoredValue<Probe::Mode::Enum>().variant() << int(QMetaType::Int)
                                           << QVariant(0);
        // The bits 0x1 and 0x40000000 combine to 0x40000001, expected as an unsigned int where the
        // plain enumeration gives an int.
        QTest::newRow("flag set as unsigned")
            << O::StoredValue<Probe::Options>(Probe::Option::A | Probe::Option::High).variant()
            << int(QMetaType::UInt) << QVariant(0x40000001u);
        QTest::newRow("empty flag set") << O::StoredValue<Probe::Options>().variant() << int(QMetaType::UInt)
                                        << QVariant(0u);
        QTest::newRow("short stays short") << O::StoredValue<short>(-3).variant() << int(QMetaType::Short)
                                           << QVariant::fromValue<short>(-3);
        QTest::newRow("unsigned short stays") << O::StoredValue<unsigned short>(10000).variant()
                                              << int(QMetaType::UShort) << QVariant::fromValue<unsigned short>(10000);
        QTest::newRow("bool") << O::StoredValue<bool>(true).variant() << int(QMetaType::Bool) << QVariant(true);
        QTest::newRow("unsigned char") << O::StoredValue<unsigned char>(255).variant() << int(QMetaType::UChar)
                                       << QVariant::fromValue<unsigned char>(255);
        QTest::newRow("double") << O::StoredValue<double>(20.5).variant() << int(QMetaType::Double)
                                << QVariant(20.5);
        const QJsonObject object{{"a", 1}};
        QTest::newRow("object") << O::StoredValue<QJsonObject>(object).variant() << int(QMetaType::QJsonObject)
                                << QVariant(object);
    }

    void variantForms()
    {
        QFETCH(QVariant, got);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        // QVariant equality converts between number types, so a short -3 would equal an int -3.
        // The type therefore needs its own check.
        QCOMPARE(got.userType(), type);
        QCOMPARE(got, expected);
    }

    void pairListForm_data()
    {
        // The list type can be a column because Pair is declared as a meta-type; Qt then covers
        // QVector of it as well.
        QTest::addColumn<QVector<Probe::Pair>>("pairs");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("two") << QVector<Probe::Pair>{{0, true}, {1, false}}
                             << QByteArray(R"([{"idx":0,"val":true},{"idx":1,"val":false}])");
        // Index 15 comes before 3 in the result too: the array follows the list and is not sorted
        // by idx.
        QTest::newRow("order kept") << QVector<Probe::Pair>{{15, false}, {3, true}}
                                    << QByteArray(R"([{"idx":15,"val":false},{"idx":3,"val":true}])");
        QTest::newRow("empty") << QVector<Probe::Pair>{} << QByteArray("[]");
    }

    void pairListForm()
    {
        QFETCH(QVector<Probe::Pair>, pairs);
        QFETCH(QByteArray, json);
        const QVariant got = O::StoredValue<QVector<Probe::Pair>>(pairs).variant();
        QCOMPARE(got.userType(), int(QMetaType::QJsonArray));
        // QJsonObject keeps its keys sorted, so idx precedes val and the compact text can be
        // compared byte for byte.
        QCOMPARE(QJsonDocument(got.toJsonArray()).toJson(QJsonDocument::Compact), json);
    }

    void listMetaTypeRegisteredOnce()
    {
        const int first = O::registerListMetaType<Probe::Mode::Enum>("QList<Probe::Mode::Enum>");
        QVERIFY(first != QMetaType::UnknownType);
        // A repeated registration has to return the id of the first one, and the lookup by name
        // below has to find the same id.
        QCOMPARE(O::registerListMetaType<Probe::Mode::Enum>("QList<Probe::Mode::Enum>"), first);
        QCOMPARE(QMetaType::type("QList<Probe::Mode::Enum>"), first);
        // This converter is what lets code holding only a QVariant walk through the list as a
        // QSequentialIterable.
        QVERIFY(QMetaType::hasRegisteredConverterFunction(
            first, qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()));
    }
};

BELVO_TEST_MAIN(TestStoredValue)
#include "tst_storedvalue.moc"
