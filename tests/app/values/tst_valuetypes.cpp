/*
 * Checks the small value types that the program keeps in QVariant and exposes through the
 * meta-object system: colours on a 0 to 10000 scale, level pairs, test results, surfaces with
 * optional parts, and ranges with open ends. A function ending in _data builds a table, and Qt
 * Test runs the function of the same name once per row, where QFETCH reads the columns by name and
 * type. The two helpers below supply values for those rows. The class has no fields, so the cases
 * share nothing and may run in any order.
 */
#include "app/values/OnOffState.h"
#include "app/values/QDateTimeRange.h"
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QRGBPair.h"
#include "app/values/QTWPair.h"
#include "app/values/QTestInfo.h"
#include "support/TestMain.h"

#include <new>

using namespace Vesk::Orvel;

namespace {

// Builds a value in storage full of 0xAB, so that padding bytes differ from a value built
// in zeroed storage: a byte-wise variant comparison would tell them apart.
template<typename T, typename... Args>
QVariant inDirtyStorage(Args&&... args)
{
    // A plain byte array only has the alignment of a byte, so alignas is what makes the placement
    // new below valid for T.
    alignas(T) unsigned char storage[sizeof(T)];
    memset(storage, 0xAB, sizeof storage);
    T* value = new (storage) T(std::forward<Args>(args)...);
    const QVariant v = QVariant::fromValue(*value);
    // Placement new has no matching delete, so the destructor is called by hand. The variant
    // already holds its own copy, which outlives this storage.
    value->~T();
    return v;
}

// The hour must be 0 to 23, since QTime(24, 0) is invalid. The date is fixed, so a larger hour is
// a later moment.
QDateTime at(int hour)
{
    return QDateTime(QDate(2024, 5, 1), QTime(hour, 0), Qt::LocalTime);
}

} // namespace

class TestValueTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toQColorTable_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QColor>("colour");
        // Full scale is 10000 for 255: 5020 * 255 / 10000 = 128.01, which gives 128.
        QTest::newRow("full, half, none") << 10000 << 5020 << 0 << QColor(255, 128, 0, 255);
        // The scaled values are 0.51, 0.48 and 1.50 (59 gives 1.5045), so truncating instead of
        // rounding to nearest would yield 0, 0, 1.
        QTest::newRow("half rounds up") << 20 << 19 << 59 << QColor(1, 0, 2);
        // Unclamped, 20000 would scale to 510, beyond what an 8-bit colour component can hold.
        QTest::newRow("above range clamps") << 10001 << 20000 << 5020 << QColor(255, 255, 128);
        QTest::newRow("below range clamps") << -1 << -500 << 39 << QColor(0, 0, 1);
    }

    void toQColorTable()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QColor, colour);
        const QColor c = QRGBBase(r, g, b).toQColor(true);
        QCOMPARE(c.spec(), QColor::Rgb);
        QCOMPARE(c, colour);
        QCOMPARE(c.alpha(), 255);
        // The flag selects the colour model of the result, not the colour. QColor's equality also
        // compares the model, so the HSV result is turned back to RGB and compared by its 8-bit
        // components.
        const QColor hsv = QRGBBase(r, g, b).toQColor(false);
        QCOMPARE(hsv.spec(), QColor::Hsv);
        QCOMPARE(hsv.toRgb().rgba(), colour.rgba());
    }

    void fromQColor()
    {
        // The way back rounds too: 128 * 10000 / 255 = 5019.6 gives 5020, which toQColor turns
        // into 128 again. An HSV input must give the same numbers as its RGB equal.
        const QRGBBase c = QRGBBase::fromQColor(QColor(255, 128, 0));
        QCOMPARE(c, QRGBBase(10000, 5020, 0));
        QCOMPARE(QRGBBase::fromQColor(QColor(255, 128, 0).toHsv()), QRGBBase(10000, 5020, 0));
        // The separate integer is the white channel in 0 to 255, scaled like the colours: 1 gives
        // 39.2, stored as 39, and 128 gives 5020.
        const QRGBWhite w = QRGBWhite::fromQColorAndInt(QColor(0, 1, 255), 128);
        QCOMPARE(w, QRGBWhite(0, 39, 10000, 5020));
        QCOMPARE(QRGBWhite(0, 0, 0, 10000).toWhite(), 255);
        QCOMPARE(QRGBWhite(0, 0, 0, 5020).toWhite(), 128);
        QCOMPARE(QRGBWhite(0, 0, 0, 12000).toWhite(), 255);
        QCOMPARE(QRGBWhite(), QRGBWhite(0, 0, 0, 0));
    }

    void gadgetProperties()
    {
        QRGBWhite value(1, 2, 3, 4);
        const QMetaObject& mo = QRGBWhite::staticMetaObject;
        QCOMPARE(mo.property(mo.indexOfProperty("r")).readOnGadget(&value).toInt(), 1);
        QCOMPARE(mo.property(mo.indexOfProperty("w")).readOnGadget(&value).toInt(), 4);
        // The write goes through the property's setter into the object itself, so the plain getter
        // sees it on the next line.
        QVERIFY(mo.property(mo.indexOfProperty("b")).writeOnGadget(&value, 9));
        QCOMPARE(value.b(), 9);
        // These strings are looked up at run time. An unregistered name yields
        // QMetaType::UnknownType, and a name registered for another type yields a different id, so
        // both mistakes fail here.
        QCOMPARE(QMetaType::type("QRGBBase"), qMetaTypeId<QRGBBase>());
        QCOMPARE(QMetaType::type("QRGBWData"), qMetaTypeId<QRGBWData>());
        QCOMPARE(QMetaType::type("QTestInfo"), qMetaTypeId<QTestInfo>());
        QCOMPARE(QMetaType::type("QDateTimeRange"), qMetaTypeId<QDateTimeRange>());
        QCOMPARE(QString(QMetaEnum::fromType<OnOffState::Enum>().scope()), QStringLiteral("Vesk::Orvel::OnOffState"));
        QCOMPARE(int(OnOffState::Unknown), 2);
    }

    void variantEquality_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("equal");
        // These values are filled through setters and compared below with constructor-built ones,
        // so a setter and a constructor argument that disagree about a field make a row fail.
        QRGBBase rgb;
        rgb.setR(1);
        rgb.setG(2);
        rgb.setB(3);
        QRGBWData wdata;
        wdata.setLevel(50);
        wdata.setColor(QColor(10, 20, 30));
        wdata.setWhite(7);
        QTWPair tw;
        tw.setLevel(40);
        tw.setTemperature(2700);
        QGenericSurface surface;
        surface.setSignature(new char('s'));

        QTest::newRow("QRGBBase") << QVariant::fromValue(rgb) << QVariant::fromValue(QRGBBase(1, 2, 3)) << true;
        QTest::newRow("QRGBBase differs") << QVariant::fromValue(rgb) << QVariant::fromValue(QRGBBase(1, 2, 4)) << false;
        QTest::newRow("QRGBWData") << QVariant::fromValue(wdata) << inDirtyStorage<QRGBWData>(50, QColor(10, 20, 30), 7)
                                   << true;
        // QColor keeps its model, and equality includes it: the same colour held as HSV is a
        // different value from the one held as RGB.
        QTest::newRow("QRGBWData other model")
            << QVariant::fromValue(wdata) << QVariant::fromValue(QRGBWData(50, QColor(10, 20, 30).toHsv(), 7)) << false;
        QTest::newRow("QRGBWData white") << QVariant::fromValue(wdata)
                                         << QVariant::fromValue(QRGBWData(50, QColor(10, 20, 30), 8)) << false;
        QTest::newRow("QRGBPair") << inDirtyStorage<QRGBPair>(3, QColor(Qt::red))
                                  << QVariant::fromValue(QRGBPair(3, QColor(255, 0, 0))) << true;
        // A member that the default constructor left unset would keep the 0xAB bytes on one side
        // and make this row fail. The QTestInfo row works the same way.
        QTest::newRow("QRGBPair default") << inDirtyStorage<QRGBPair>() << QVariant::fromValue(QRGBPair()) << true;
        QTest::newRow("QTWPair") << QVariant::fromValue(tw) << inDirtyStorage<QTWPair>(40, 2700) << true;
        QTest::newRow("QTWPair differs") << QVariant::fromValue(tw) << QVariant::fromValue(QTWPair(40, 2701)) << false;
        QTest::newRow("QTestInfo") << inDirtyStorage<QTestInfo>() << QVariant::fromValue(QTestInfo()) << true;
        QTest::newRow("QGenericSurface separate parts")
            << QVariant::fromValue(surface) << inDirtyStorage<QGenericSurface>(surface) << true;
        QTest::newRow("QGenericSurface missing part") << QVariant::fromValue(surface)
                                                      << QVariant::fromValue(QGenericSurface()) << false;
        // The ends are given in opposite order, and the constructor sorts them, so both variants
        // hold 1:00 to 2:00.
        QTest::newRow("QDateTimeRange") << QVariant::fromValue(QDateTimeRange(at(1), at(2)))
                                        << QVariant::fromValue(QDateTimeRange(at(2), at(1))) << true;
        // The three colour channels agree and white is 0, yet variants of different types must not
        // compare equal.
        QTest::newRow("different types") << QVariant::fromValue(QRGBBase(1, 2, 3))
                                         << QVariant::fromValue(QRGBWhite(1, 2, 3, 0)) << false;
    }

    void variantEquality()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, equal);
        // Equality is checked in both directions because the two sides are built differently, and
        // != has to be its exact opposite.
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        QCOMPARE(a != b, !equal);
    }

    void testInfo()
    {
        const QTestInfo none;
        QVERIFY(!none.timestamp().isValid());
        // -1 stands for a duration that is not known, which keeps 0 free as a real value.
        QCOMPARE(none.duration(), -1);
        QCOMPARE(none.ratedDuration(), -1);
        QCOMPARE(none.result(), QTestResult::Unknown);
        const QTestInfo done(at(3), 90, 180, QTestResult::PassedAndTimeOut);
        QCOMPARE(done.timestamp(), at(3));
        QCOMPARE(done.duration(), 90);
        QCOMPARE(done.ratedDuration(), 180);
        QCOMPARE(int(done.result()), 9);
        const QMetaObject& mo = QTestInfo::staticMetaObject;
        // The property has no setter, so QML can read the duration but not assign it. The numeric
        // result 9 is also what a meta-object reader receives.
        QVERIFY(!mo.property(mo.indexOfProperty("duration")).isWritable());
        QCOMPARE(mo.property(mo.indexOfProperty("result")).readOnGadget(&done).toInt(), 9);
        QCOMPARE(QMetaEnum::fromType<QTestResult::Enum>().keyCount(), 11);
    }

    void surfaceSharesParts()
    {
        QGenericSurface a;
        QVERIFY(!a.hasFillColor() && !a.hasEdgeColor() && !a.hasUseLight() && !a.hasWriteToDepth()
                && !a.hasSignature());
        QCOMPARE(a.signature(), '\0');
        a.setFillColor(new QColor(Qt::green));
        a.setUseLight(new bool(true));
        QGenericSurface b(a);
        QGenericSurface c;
        c = a;
        QVERIFY(b.hasFillColor() && c.hasUseLight());
        QCOMPARE(b.fillColor(), QColor(Qt::green));
        QVERIFY(b.useLight());
        QVERIFY(!b.hasEdgeColor());
        // Passing null removes the part from this surface alone: the copy made earlier keeps its
        // colour.
        a.setFillColor(nullptr);
        QVERIFY(!a.hasFillColor());
        QVERIFY(b.hasFillColor());
    }

    void rangeSwap()
    {
        // Reversed ends are exchanged on construction, so from() is 2 and to() is 5. Without a
        // predicate, 0 counts as an ordinary bound.
        const QRange<int> swapped(5, 2);
        QCOMPARE(swapped.from(), 2);
        QCOMPARE(swapped.to(), 5);
        QVERIFY(!swapped.isOpen(0));
        auto negativeIsOpen = [](const int& v) { return v < 0; };
        // The predicate marks negative bounds as open, so -1 is not sorted below 5. The range
        // means 5 and upwards: 1000 is inside, 4 is not.
        const QRange<int> open(5, -1, negativeIsOpen);
        QCOMPARE(open.from(), 5);
        QCOMPARE(open.to(), -1);
        QVERIFY(open.contains(1000));
        QVERIFY(!open.contains(4));

        const QDateTimeRange r(at(5), at(2));
        QCOMPARE(r.from(), at(2));
        QCOMPARE(r.to(), at(5));
        // A null QDateTime marks an open end and has to stay where it was given, not be sorted
        // against the other end.
        const QDateTimeRange openFrom(QDateTime(), at(2));
        QVERIFY(openFrom.from().isNull());
        QCOMPARE(openFrom.to(), at(2));
        // createNew takes both ends from its arguments, not from r, and sorts them as the
        // constructor does.
        const QDateTimeRange made = r.createNew(at(9), at(8));
        QCOMPARE(made.from(), at(8));
        QCOMPARE(made.to(), at(9));
    }

    void inRangeTable_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<bool>("inside");
        QTest::newRow("invalid value") << at(1) << at(3) << QDateTime() << false;
        // An invalid value is outside even when neither end limits it, so the validity check
        // cannot be left to the bounds.
        QTest::newRow("invalid value, open") << QDateTime() << QDateTime() << QDateTime() << false;
        QTest::newRow("from inclusive") << at(1) << at(3) << at(1) << true;
        QTest::newRow("to inclusive") << at(1) << at(3) << at(3) << true;
        QTest::newRow("inside") << at(1) << at(3) << at(2) << true;
        // One millisecond outside either end is enough to be refused, while the ends themselves
        // belong to the range.
        QTest::newRow("before") << at(1) << at(3) << at(1).addMSecs(-1) << false;
        QTest::newRow("after") << at(1) << at(3) << at(3).addMSecs(1) << false;
        QTest::newRow("open from") << QDateTime() << at(3) << at(0).addDays(-400) << true;
        QTest::newRow("open from, after") << QDateTime() << at(3) << at(4) << false;
        QTest::newRow("open to") << at(1) << QDateTime() << at(1).addYears(10) << true;
        QTest::newRow("open to, before") << at(1) << QDateTime() << at(0) << false;
        QTest::newRow("both open") << QDateTime() << QDateTime() << at(7) << true;
    }

    void inRangeTable()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QDateTime, value);
        QFETCH(bool, inside);
        QCOMPARE(QDateTimeRange(from, to).inRange(value), inside);
        // The same bounds set one at a time must behave like those given to the constructor. No
        // row has reversed ends, so sorting plays no part here.
        QDateTimeRange set;
        set.setDateFrom(from);
        set.setDateTo(to);
        QCOMPARE(set.inRange(value), inside);
        // Through the meta-object, as QML calls it.
        bool viaMeta = !inside;
        const QMetaObject& mo = QDateTimeRange::staticMetaObject;
        const QMetaMethod m = mo.method(mo.indexOfMethod("inRange(QDateTime)"));
        // The result starts as the opposite of the expected answer, so a call that never wrote it
        // would fail the next check.
        QVERIFY(m.invokeOnGadget(&set, Q_RETURN_ARG(bool, viaMeta), Q_ARG(QDateTime, value)));
        QCOMPARE(viaMeta, inside);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its meta-object code has to be included after
// it.
BELVO_TEST_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
