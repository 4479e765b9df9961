/*
 * Tests the bars that let the user pick one value: the base bar's label and divider, and the enum,
 * list and number bars built for choosing. Most tests get their bar from open(), which starts the
 * opening but does not wait for it; a test that needs the opened bar waits for the signal itself.
 * They then click entries or keypad keys, or type, and compare the bar's current value with what
 * done reports. Bars are collected in m_bars and released by cleanup() after each data row.
 */
#include "BarsFixture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/WindowTypes.h"

#include <QSignalSpy>

#include <cmath>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace BarsTest;

// The three selection bars in the 1920 x 1080 test window (c = 54, i = 6, 3 px grid start).
class tst_SelectBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void labelAndDivider();
    void enumBarClick_data();
    void enumBarClick();
    void listBarClick_data();
    void listBarClick();
    void numberBarTyping_data();
    void numberBarTyping();
    void numberBarShownValues();
    void numberBarPicks_data();
    void numberBarPicks();
    void numberBarWithoutValues();
    void numberBarOpensOnCurrent();

private:
    ModalBar* open(const char* path, const QVariantMap& options);
    static QVariantList numberValues(int count);

    // Emptied of live bars by cleanup(); a bar that has destroyed itself is already null here.
    QList<QPointer<ModalBar>> m_bars;
};

void tst_SelectBars::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    fitUnshownWindow(host()->window());
}

void tst_SelectBars::cleanup()
{
    releaseBars(m_bars);
}

// Returns null if the bar cannot be created. The options are handed over at creation, so they are
// in place before the bar opens.
ModalBar* tst_SelectBars::open(const char* path, const QVariantMap& options)
{
    ModalBar* bar = createBar(barPath(path), options);
    if (bar) {
        m_bars << bar;
        bar->open();
    }
    return bar;
}

// {val, cap} pairs 10, 20, 30, … whose stored value is ten times the caption.
QVariantList tst_SelectBars::numberValues(int count)
{
    // For n = 2 the entry shows 20 and stands for 200. As the two numbers differ, a bar that
    // answered with the caption instead of the value would be caught.
    QVariantList values;
    for (int n = 1; n <= count; ++n)
        values << QVariantMap{{QStringLiteral("val"), n * 100}, {QStringLiteral("cap"), n * 10}};
    return values;
}

void tst_SelectBars::labelAndDivider()
{
    // 300 wide letters cannot fit beside the divider, which forces the label to shrink.
    ModalBar* bar = open("BaseSelectModalBar", {{QStringLiteral("label"), QString(300, QLatin1Char('W'))}});
    QVERIFY(bar);
    QQuickItem* divider = item(bar, QStringLiteral("divider"));
    QQuickItem* label = item(bar, QStringLiteral("label"));
    QVERIFY(divider && label);
    // xCells / 3 cells from the content's left edge (40.5); 14c + 13i high, i wide.
    const float cells = float(host()->grid()->xCells() / 3);
    QCOMPARE(sceneRect(divider).x(), 40.5 + host()->grid()->offset(int(cells)));
    QCOMPARE(divider->width(), 6.0);
    // 14 cells of 54 and 13 gaps of 6 make 834.
    QCOMPARE(divider->height(), 14 * 54.0 + 13 * 6.0);
    // A long label is scaled down to end a cell before the divider and start in the bar.
    const QRectF shown = sceneRect(label);
    // Scaling changes what is drawn but not the width property, so the label's edges are measured
    // in the scene. Its right edge must be exact, while the left one has half a pixel of slack.
    QVERIFY(label->scale() < 1);
    QCOMPARE(shown.right(), sceneRect(divider).left() - 54);
    QVERIFY2(shown.left() >= 40.5 + 54 - 0.5, qPrintable(QString::number(shown.left())));
}

void tst_SelectBars::enumBarClick_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("answers");
    QTest::newRow("another entry") << "on" << 2 << "auto" << 1;
    QTest::newRow("the current entry") << "on" << 1 << "on" << 0;
    // "none" is not a key of the dictionary, so no entry starts as the current one and a click on
    // the first entry counts as a change.
    QTest::newRow("no current entry") << "none" << 0 << "off" << 1;
}

void tst_SelectBars::enumBarClick()
{
    QFETCH(QString, value);
    QFETCH(int, clicked);
    QFETCH(QString, expected);
    QFETCH(int, answers);
    // Not in alphabetical order: the bar keeps the dictionary's own.
    ModalBar* bar = createBar(barPath("Selecting/SelectEnumBar"), {{QStringLiteral("value"), value}});
    QVERIFY(bar);
    // This test does not use open(), because the dictionary has to be set between creating and
    // opening the bar. The bar must therefore be added to the list here.
    m_bars << bar;
    // The keys are added one at a time to a JavaScript object, which keeps their order. A filled
    // QVariantMap would sort them as auto, off, on, and the order check below would fail.
    QJSValue dict = host()->toScriptValue(QVariantMap{});
    dict.setProperty(QStringLiteral("off"), QStringLiteral("Off"));
    dict.setProperty(QStringLiteral("on"), QStringLiteral("On"));
    dict.setProperty(QStringLiteral("auto"), QStringLiteral("Automatic"));
    bar->setProperty("dictionary", QVariant::fromValue(dict));
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(30000));
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    // The entries have to exist before they can be looked up by name.
    layOut(item(bar, QStringLiteral("list")));

    const QStringList captions{QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Automatic")};
    for (int n = 0; n < captions.size(); ++n) {
        QQuickItem* text = item(item(bar, QStringLiteral("entry%1").arg(n)), QStringLiteral("entryText"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), captions[n]);
        // For "none" the lookup gives undefined, whose text matches no caption, so all three
        // entries are expected in the ordinary colour.
        const bool current = captions[n] == dict.property(value).toString();
        QCOMPARE(text->property("color").value<QColor>(),
                 current ? host()->skin()->window().accent : host()->skin()->settingsMain());
    }
    click(item(bar, QStringLiteral("entry%1").arg(clicked)));
    QCOMPARE(bar->property("value").toString(), expected);
    QCOMPARE(done.count(), answers);
    // The answer only says that a choice was made; the choice itself is read from the bar's value.
    if (answers)
        QCOMPARE(done.first().first(), QVariant(true));
}

void tst_SelectBars::listBarClick_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("answers");
    QTest::newRow("another entry") << 0 << 2 << 1;
    // A click on the entry that is already current is no change and gives no answer.
    QTest::newRow("the current entry") << 1 << 1 << 0;
}

void tst_SelectBars::listBarClick()
{
    QFETCH(int, current);
    QFETCH(int, clicked);
    QFETCH(int, answers);
    ModalBar* bar = open("Selecting/SelectListBar",
                         {{QStringLiteral("model"), QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
                          {QStringLiteral("currentIndex"), current},
                          {QStringLiteral("spacing"), 10}});
    QVERIFY(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QQuickItem* first = item(bar, QStringLiteral("entry0"));
    QQuickItem* second = item(bar, QStringLiteral("entry1"));
    QVERIFY(first && second);
    // The spacing is added to the entry height of one cell, so the tops are 64 apart.
    QCOMPARE(second->y() - first->y(), 54.0 + 10);
    click(item(bar, QStringLiteral("entry%1").arg(clicked)));
    QCOMPARE(bar->property("currentIndex").toInt(), clicked);
    QCOMPARE(done.count(), answers);
}

void tst_SelectBars::numberBarTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onKeypad");
    QTest::addColumn<int>("selected");   // the val chosen: 100, 200 or 300
    QTest::newRow("24 keys") << "24" << false << 200;
    // 25 is 5 away from both 20 and 30, and the smaller caption wins. 99 is beyond the last
    // caption and takes 30, the nearest one.
    QTest::newRow("25 ties to the smaller") << "25" << false << 200;
    QTest::newRow("26 keys") << "26" << false << 300;
    QTest::newRow("99 above all") << "99" << false << 300;
    QTest::newRow("24 keypad") << "24" << true << 200;
    QTest::newRow("26 keypad") << "26" << true << 300;
    // 14.9 is 4.9 from 10 but 5.1 from 20, so 100 is chosen; cutting or rounding it is not needed
    // to decide.
    QTest::newRow("decimal 14.9") << "14.9" << true << 100;
    // Without the second point the text reads 15.1, which is nearer to 20. If input stopped at
    // that point, 15 would tie and choose 100 instead.
    QTest::newRow("second point ignored") << "15..1" << false << 200;
}

void tst_SelectBars::numberBarTyping()
{
    QFETCH(QString, typed);
    QFETCH(bool, onKeypad);
    QFETCH(int, selected);
    ModalBar* bar = open("Selecting/SelectNumberBar", {{QStringLiteral("values"), numberValues(3)},
                                                       {QStringLiteral("current"), 300}});
    QVERIFY(bar);
    QSignalSpy opened(bar, &ModalBar::opened);
    // The spy is made after open() has returned, which works because opened is emitted later, from
    // the event loop.
    QVERIFY(opened.wait(30000));
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    for (const QChar c : typed) {
        if (onKeypad)
            click(item(bar, QStringLiteral("key_") + c));
        else
            QTest::keyClick(host()->window(), c.toLatin1());
    }
    QCOMPARE(bar->property("current").toInt(), selected);
    // Typing moves the selection at once but answers nothing; the answer is sent by the ok key or
    // Return.
    QCOMPARE(done.count(), 0);
    if (onKeypad)
        click(item(bar, QStringLiteral("key_ok")));
    else
        QTest::keyClick(host()->window(), Qt::Key_Return);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toInt(), selected);
}

void tst_SelectBars::numberBarShownValues()
{
    // The shown number is the caption times viewMul, with viewPrecision decimals and the suffix:
    // 0.25 * 10 gives "2.5 %" and 0.5 * 10 gives "5.0 %".
    QVariantList values{QVariantMap{{QStringLiteral("val"), 5}, {QStringLiteral("cap"), 0.25}},
                        QVariantMap{{QStringLiteral("val"), 6}, {QStringLiteral("cap"), 0.5}}};
    ModalBar* bar = open("Selecting/SelectNumberBar", {{QStringLiteral("values"), values},
                                                       {QStringLiteral("current"), 6},
                                                       {QStringLiteral("viewMul"), 10},
                                                       {QStringLiteral("viewPrecision"), 1},
                                                       {QStringLiteral("valSuffix"), QStringLiteral(" %")}});
    QVERIFY(bar);
    QQuickItem* list = item(bar, QStringLiteral("list"));
    QCOMPARE(list->width(), 3 * 54.0 + 2 * 6);
    QCOMPARE(item(item(bar, QStringLiteral("entry0")), QStringLiteral("entryText"))->property("text").toString(), QStringLiteral("2.5 %"));
    QCOMPARE(item(item(bar, QStringLiteral("entry1")), QStringLiteral("entryText"))->property("text").toString(), QStringLiteral("5.0 %"));
    // Entries are half a cell apart: 54 + 27 = 81 from top to top.
    QCOMPARE(item(bar, QStringLiteral("entry1"))->y() - item(bar, QStringLiteral("entry0"))->y(), 54.0 + 27);
    QSignalSpy opened(bar, &ModalBar::opened);
    QVERIFY(opened.wait(30000));
    // Typing compares with the shown numbers: 3 is nearest to 2.5.
    QTest::keyClick(host()->window(), '3');
    // Compared with the bare captions, 3 would be nearest to 0.5 and leave 6 selected, so the
    // change to 5 shows which numbers are used.
    QCOMPARE(bar->property("current").toInt(), 5);
}

void tst_SelectBars::numberBarPicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("mask");
    QTest::addColumn<int>("answer");
    // NaN stands for no mask value and hides the mask button; any other number shows it and is
    // what the button answers.
    QTest::newRow("entry") << "entry0" << QVariant(qQNaN()) << 100;
    QTest::newRow("mask") << "maskButton" << QVariant(-1.0) << -1;
    QTest::newRow("empty typed text") << "key_delete" << QVariant(qQNaN()) << 0;
}

void tst_SelectBars::numberBarPicks()
{
    QFETCH(QString, target);
    QFETCH(QVariant, mask);
    QFETCH(int, answer);
    ModalBar* bar = open("Selecting/SelectNumberBar", {{QStringLiteral("values"), numberValues(3)},
                                                       {QStringLiteral("current"), 200},
                                                       {QStringLiteral("mask"), mask}});
    QVERIFY(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QQuickItem* maskButton = item(bar, QStringLiteral("maskButton"));
    QCOMPARE(maskButton->isVisible(), !std::isnan(mask.toDouble()));
    if (maskButton->isVisible())
        QCOMPARE(item(maskButton, QString())->property("text").toString(), QStringLiteral("MASK"));
    if (target == QLatin1String("key_delete")) {
        // Typing and deleting it all again counts as 0: the smallest value.
        click(item(bar, QStringLiteral("key_5")));
        click(item(bar, QStringLiteral("key_5")));
        // 55 selects 300, the first delete leaves 5, which is nearest to 10, and the second leaves
        // an empty text that counts as 0, so 100 stays selected.
        click(item(bar, target));
        click(item(bar, target));
        QCOMPARE(item(bar, QStringLiteral("typed"))->property("text").toString(), QString());
        QCOMPARE(bar->property("current").toInt(), 100);
        QCOMPARE(done.count(), 0);
        // Typing and deleting send no answer, so the checks below are for the entry and the mask
        // button.
        return;
    }
    click(item(bar, target));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toInt(), answer);
    // The picked value is stored in the bar as well as answered; for the mask both are -1, though
    // no entry has that value.
    QCOMPARE(bar->property("current").toInt(), answer);
}

void tst_SelectBars::numberBarWithoutValues()
{
    ModalBar* bar = open("Selecting/SelectNumberBar", {{QStringLiteral("current"), 7}});
    QVERIFY(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    click(item(bar, QStringLiteral("key_4")));
    // With no values there is no nearest one, so typing must leave the current value as it was.
    QCOMPARE(bar->property("current").toInt(), 7);
    click(item(bar, QStringLiteral("key_ok")));
    // Key_Enter is the key code of the number pad's Enter, apart from Key_Return.
    QTest::keyClick(host()->window(), Qt::Key_Enter);
    // Nothing to choose from: nothing is answered for the caller to send.
    QCOMPARE(done.count(), 0);
}

void tst_SelectBars::numberBarOpensOnCurrent()
{
    // 3500 is the 35th value, captioned 350. Entries are numbered from 0, so it is entry34.
    ModalBar* bar = open("Selecting/SelectNumberBar", {{QStringLiteral("values"), numberValues(40)},
                                                       {QStringLiteral("current"), 3500}});
    QVERIFY(bar);
    QQuickItem* list = item(bar, QStringLiteral("list"));
    QQuickItem* entry = item(bar, QStringLiteral("entry34"));
    QVERIFY(list && entry);
    QCOMPARE(list->height(), item(bar, QStringLiteral("content"))->height());
    const QRectF shown = sceneRect(entry);
    // The whole entry has to be inside the list, not just a part of it.
    QVERIFY2(sceneRect(list).contains(shown), "the current entry is out of sight");
    // Near the middle: well away from both ends of the list.
    QVERIFY(shown.top() > sceneRect(list).top() + 54 * 4);
    // Four cells are 216 px. Entry 34 of 0 to 39 lies far down the list, so scrolling just until
    // it came into view would leave it at an edge and fail here.
    QVERIFY(shown.bottom() < sceneRect(list).bottom() - 54 * 4);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_SelectBars, ModalTest::document())
#include "tst_selectbars.moc"
