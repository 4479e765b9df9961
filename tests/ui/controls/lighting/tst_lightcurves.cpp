// Raw DALI levels against percentages, on both dimming curves: the fixed points the devices'
// own tools show, the clamps, and which percentages survive the way there and back.
#include "ui/controls/lighting/LightCurves.h"

#include "support/TestMain.h"

#include <QtTest>

using Vesk::Orvel::Engine::Controls::curveToRaw;
using Vesk::Orvel::Engine::Controls::rawToCurve;

class tst_LightCurves : public QObject
{
    Q_OBJECT

private slots:
    void toPercent_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("linear");
        QTest::addColumn<int>("percent");

        const int linear[][2] = {{0, 0}, {1, 0}, {2, 1}, {127, 50}, {253, 100}, {254, 100}, {255, 100}};
        for (const auto& row : linear)
            QTest::addRow("linear %d", row[0]) << row[0] << true << row[1];
        // Off stays off, the first step is 1 % however dim it is, and the mask value 255 is
        // not capped on this curve.
        const int logarithmic[][2] = {{0, 0}, {1, 1}, {85, 1}, {200, 23}, {229, 51}, {254, 100}, {255, 103}};
        for (const auto& row : logarithmic)
            QTest::addRow("logarithmic %d", row[0]) << row[0] << false << row[1];
    }

    void toPercent()
    {
        QFETCH(int, raw);
        QFETCH(bool, linear);
        QFETCH(int, percent);
        QCOMPARE(rawToCurve(uchar(raw), linear), percent);
    }

    void toRaw_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("linear");
        QTest::addColumn<int>("raw");

        QTest::newRow("100 linear") << 0 << 254 << 100 << true << 254;
        QTest::newRow("1 linear") << 0 << 254 << 1 << true << 3;
        QTest::newRow("1 logarithmic") << 0 << 254 << 1 << false << 85;
        QTest::newRow("0 logarithmic") << 0 << 254 << 0 << false << 0;
        QTest::newRow("150 linear, held to max") << 0 << 254 << 150 << true << 254;
        QTest::newRow("150 logarithmic, held to max") << 0 << 254 << 150 << false << 254;
        QTest::newRow("39 logarithmic") << 0 << 254 << 39 << false << 220;
        QTest::newRow("50 logarithmic") << 0 << 254 << 50 << false << 229;
        // Below the range: the minimum, whichever curve.
        QTest::newRow("-5 linear, raised to min") << 10 << 254 << -5 << true << 10;
        QTest::newRow("-5 logarithmic gives min") << 10 << 254 << -5 << false << 10;
        QTest::newRow("1 linear, raised to min") << 10 << 254 << 1 << true << 10;
    }

    void toRaw()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, percent);
        QFETCH(bool, linear);
        QFETCH(int, raw);
        QCOMPARE(curveToRaw(min, max, percent, linear), raw);
    }

    // Every linear percentage comes back as itself.
    void linearRoundTrip()
    {
        QList<int> lost;
        for (int p = 0; p <= 100; ++p) {
            if (rawToCurve(uchar(curveToRaw(0, 254, p, true)), true) != p)
                lost << p;
        }
        QCOMPARE(lost, QList<int>());
    }

    // On the logarithmic curve the low raw steps are coarser than a percent: exactly 27
    // percentages come back as another one, 39 and 50 among them.
    void logarithmicRoundTrip()
    {
        QList<int> lost;
        QMap<int, int> shown;
        for (int p = 0; p <= 100; ++p) {
            const int back = rawToCurve(uchar(curveToRaw(0, 254, p, false)), false);
            if (back != p) {
                lost << p;
                shown.insert(p, back);
            }
        }
        QCOMPARE(lost.size(), 27);
        QCOMPARE(shown.value(39), 40);
        QCOMPARE(shown.value(50), 51);
        QVERIFY(!lost.contains(0));
        QVERIFY(!lost.contains(1));
        QVERIFY(!lost.contains(100));
    }
};

BELVO_TEST_MAIN(tst_LightCurves)
#include "tst_lightcurves.moc"
