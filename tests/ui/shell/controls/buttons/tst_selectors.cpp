/*
 * Drives the Selector drum, the OnOffButton and the OrvelSelector drop-down with mouse events and
 * checks the values, geometry and signals that result. Drags go through slide(), which expects the
 * caller to have pressed the mouse already and to release it afterwards. Changes that may take
 * time are polled with QTRY macros, while those that must be immediate are compared directly, so
 * the choice of macro is part of the check. cleanup() empties the maker after each row.
 */
#include "ControlFixture.h"

#include <QSignalSpy>

using namespace ControlTest;

namespace {

// Slides a held finger from one point to another in small steps, as a real drag arrives.
void slide(QPoint from, QPoint to)
{
    constexpr int kSteps = 20;
    // Multiplying before dividing makes the last step land exactly on the target: for a drag of
    // -116 the first step is -5.8, rounded to -6, and the twentieth is -116.
    for (int n = 1; n <= kSteps; ++n)
        QTest::mouseMove(window(), from + (to - from) * n / kSteps);
}

// For delegates, which repeat one objectName per entry, so a search for a single item would not
// do.
QList<QQuickItem*> namedItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : BelvoShellTest::allItems(root)) {
        if (item->objectName() == name)
            found << item;
    }
    return found;
}

} // namespace

// The drum, the on/off switch and the drop-down, driven with the window's mouse.
class tst_Selectors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void drumDrags_data();
    void drumDrags();
    void drumShowsValueAndClipsUnlessHeld();
    void onOffHalves_data();
    void onOffHalves();
    void onOffSlidesOnlyOnceTouched();
    void dropDownHeight_data();
    void dropDownHeight();
    void dropDownEntriesAndChoice();
    void dropDownShowsSelectedEntry();

private:
    QQuickItem* make(const QByteArray& qml);
    ControlMaker m_maker;
};

void tst_Selectors::initTestCase()
{
    QVERIFY(host());
    prepareWindow();
    QCOMPARE(host()->grid()->property("c").toReal(), kC);
}

void tst_Selectors::cleanup()
{
    m_maker.clear();
}

// Prints the QML errors before returning null, so that the caller's bare QVERIFY on the item
// leaves a reason in the log.
QQuickItem* tst_Selectors::make(const QByteArray& qml)
{
    QString errors;
    QQuickItem* item = m_maker.make(qml, &errors);
    if (!item)
        qWarning().noquote() << errors;
    return item;
}

// The value changes only when the finger has gone more than one key's height: exactly step pixels
// up leaves 0, step + 1 gives 1. Moving up raises it and moving down lowers it, and a drag beyond
// 0 or 2 is ignored.
void tst_Selectors::drumDrags_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("path");   // finger offsets from the press point, in pixels
    QTest::addColumn<int>("value");
    const int step = int(kKey);
    QTest::newRow("less than a key up") << 0 << QList<int>{-(step - 1)} << 0;
    QTest::newRow("exactly a key up") << 0 << QList<int>{-step} << 0;
    QTest::newRow("just over a key up") << 0 << QList<int>{-(step + 1)} << 1;
    QTest::newRow("two keys up") << 0 << QList<int>{-(2 * step + 2)} << 2;
    QTest::newRow("at 2 further up ignored") << 2 << QList<int>{-(3 * step)} << 2;
    QTest::newRow("less than a key down") << 2 << QList<int>{step - 1} << 2;
    QTest::newRow("just over a key down") << 2 << QList<int>{step + 1} << 1;
    QTest::newRow("at 0 further down ignored") << 0 << QList<int>{3 * step} << 0;
    // Returning to the press point does not undo the step. The next row goes on to step / 2 + 2
    // pixels below that point, and this does bring the value back to 0.
    QTest::newRow("up and back within a key") << 0 << QList<int>{-(step + 1), 0} << 1;
    QTest::newRow("up then down past the reference") << 0 << QList<int>{-(step + 1), step / 2 + 2} << 0;
}

void tst_Selectors::drumDrags()
{
    QFETCH(int, start);
    QFETCH(QList<int>, path);
    QFETCH(int, value);
    QQuickItem* drum = make("Selector { x: 900; y: 480 }");
    QVERIFY(drum);
    drum->setProperty("value", start);
    QSignalSpy pressed(drum, SIGNAL(pressed()));
    const QPoint press = centre(drum);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    QCOMPARE(pressed.size(), 1);
    QPoint at = press;
    for (int dy : path) {
        // Offsets count from the press point and not from the previous position, so a path entry
        // of 0 means back to where the finger went down.
        const QPoint next = press + QPoint(0, dy);
        slide(at, next);
        at = next;
    }
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QCOMPARE(drum->property("value").toInt(), value);
    // Dragging must not report further presses.
    QCOMPARE(pressed.size(), 1);
}

void tst_Selectors::drumShowsValueAndClipsUnlessHeld()
{
    QQuickItem* drum = make("Selector { x: 900; y: 480; onUrl: 'image://orvel/Classic/Images/ico_up.svg';"
                            " undefUrl: 'image://orvel/Classic/Images/ico_ok.svg'; offUrl: 'image://orvel/Classic/Images/ico_down.svg' }");
    QVERIFY(drum);
    QQuickItem* on = child(drum, QStringLiteral("onImage"));
    QQuickItem* off = child(drum, QStringLiteral("offImage"));
    QVERIFY(on && off);
    QCOMPARE(source(on->property("img").value<QQuickItem*>()), QStringLiteral("image://orvel/Classic/Images/ico_up.svg"));
    // With the value not yet set, the drum shows its "on" image, which fills the drum exactly.
    // Value 2 must bring the "off" image to that same place, and this is polled as it may take
    // time to get there.
    QCOMPARE(sceneRect(on), sceneRect(drum));
    drum->setProperty("value", 2);
    QTRY_COMPARE(sceneRect(off), sceneRect(drum));
    QVERIFY(drum->clip());
    QTest::mousePress(window(), Qt::LeftButton, {}, centre(drum));
    // Clipping is off only while the drum is held, and both changes are checked without waiting.
    QVERIFY(!drum->clip());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre(drum));
    QVERIFY(drum->clip());
}

void tst_Selectors::onOffHalves_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<qreal>("from");   // fractions of the width
    QTest::addColumn<qreal>("to");
    QTest::addColumn<bool>("value");
    QTest::newRow("tap left half of on") << true << 0.1 << 0.1 << false;
    QTest::newRow("tap right half of off") << false << 0.9 << 0.9 << true;
    QTest::newRow("tap just left of the middle") << true << 0.49 << 0.49 << false;
    QTest::newRow("tap just right of the middle") << false << 0.51 << 0.51 << true;
    QTest::newRow("tap left half of off") << false << 0.2 << 0.2 << false;
    QTest::newRow("drag left to right") << false << 0.1 << 0.9 << true;
    QTest::newRow("drag right to left") << true << 0.9 << 0.1 << false;
    QTest::newRow("drag right and back") << false << 0.9 << 0.3 << false;
}

void tst_Selectors::onOffHalves()
{
    QFETCH(bool, start);
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    QFETCH(bool, value);
    QQuickItem* toggle = make("OnOffButton { x: 400; y: 300 }");
    QVERIFY(toggle);
    toggle->setProperty("value", start);
    const QRectF rect = sceneRect(toggle);
    // Turns a fraction of the width into a window point at mid-height; 0.49 and 0.51 fall on
    // either side of the middle.
    auto at = [&rect](qreal f) { return QPointF(rect.left() + f * rect.width(), rect.center().y()).toPoint(); };
    QTest::mousePress(window(), Qt::LeftButton, {}, at(from));
    // Equal fractions mean a tap, sent without moves in between.
    if (from != to)
        slide(at(from), at(to));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(to));
    QCOMPARE(toggle->property("value").toBool(), value);

    QQuickItem* thumb = child(toggle, QStringLiteral("thumb"));
    QVERIFY(thumb);
    // At rest the thumb touches one end: x is 0 when off, and the track's free width, toggle minus
    // thumb, when on.
    QTRY_COMPARE(thumb->x(), value ? toggle->width() - thumb->width() : 0.0);
    const QColor colour = value ? host()->skin()->property("goodState").value<QColor>()
                                : host()->skin()->application().gray;
    QCOMPARE(thumb->property("color").value<QColor>(), colour);
    QCOMPARE(thumb->width(), 1.5 * kC);
    QCOMPARE(child(toggle, QStringLiteral("track"))->height(), kC);
}

void tst_Selectors::onOffSlidesOnlyOnceTouched()
{
    QQuickItem* toggle = make("OnOffButton {}");
    QVERIFY(toggle);
    QQuickItem* thumb = child(toggle, QStringLiteral("thumb"));
    // Found before the value is set, as the position that the thumb has to jump to.
    const qreal right = toggle->width() - thumb->width();
    // Set by its owner before anyone touched it: the thumb is at its end at once.
    toggle->setProperty("value", true);
    QCOMPARE(thumb->x(), right);
    // Five pixels in from the corner lies in the left half, so the click switches the value off.
    QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(toggle).topLeft().toPoint() + QPoint(5, 5));
    // Still away from the left end right after the click, so the thumb is sliding; the polled
    // check then waits for it to arrive.
    QVERIFY(thumb->x() > 0);
    QTRY_COMPARE(thumb->x(), 0.0);
}

// Three entries take three keys and the two gaps between them. Twelve would need more than the
// limit of 10 * kC + 9 * kI, which is five entries when a key is 2 * kC + kI: 5 * kKey + 4 * kI.
// The scroll bar is expected only then.
void tst_Selectors::dropDownHeight_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("empty") << 0 << 0.0 << false;
    QTest::newRow("one") << 1 << kKey << false;
    QTest::newRow("three") << 3 << 3 * kKey + 2 * kI << false;
    // Ten cells and their gaps at most, then the list scrolls.
    QTest::newRow("twelve") << 12 << 10 * kC + 9 * kI << true;
}

void tst_Selectors::dropDownHeight()
{
    QFETCH(int, entries);
    QFETCH(qreal, height);
    QFETCH(bool, scrollBar);
    QQuickItem* selector = make("OrvelSelector { x: 200; y: 100; itemDelegate: Text { text: String(modelData) } }");
    QVERIFY(selector);
    QVariantList model;
    for (int n = 0; n < entries; ++n)
        model << n;
    selector->setProperty("model", model);
    QQuickItem* list = child(selector, QStringLiteral("list"));
    QVERIFY(list);
    QCOMPARE(list->height(), 0.0);
    // The counter belongs to the shared host and keeps its value between rows, so only the
    // difference counts.
    const int touches = host()->audio()->touches;
    click(selector);
    QCOMPARE(host()->audio()->touches, touches + 1);
    QVERIFY(selector->property("expanded").toBool());
    QCOMPARE(sceneRect(list).top(), sceneRect(selector).bottom());
    // An empty list starts at the expected height of 0, so polling would succeed at once and prove
    // nothing. Waiting first gives a list that wrongly opens the time to do so.
    if (height > 0)
        QTRY_COMPARE(list->height(), height);
    else
        QTest::qWait(600);
    QCOMPARE(list->height(), height);
    QQuickItem* bar = nullptr;
    for (QQuickItem* item : list->childItems()) {
        // The scroll bar is recognised among the list's direct children by its policy property, as
        // no object name is relied on.
        if (item->property("policy").isValid())
            bar = item;
    }
    QVERIFY(bar);
    // Qt::ScrollBarAlwaysOn (2) or Qt::ScrollBarAlwaysOff (1).
    QCOMPARE(bar->property("policy").toInt(), scrollBar ? int(Qt::ScrollBarAlwaysOn) : int(Qt::ScrollBarAlwaysOff));
    // A second click on the selector closes the list again, whatever its number of entries.
    click(selector);
    QVERIFY(!selector->property("expanded").toBool());
    QTRY_COMPARE(list->height(), 0.0);
}

void tst_Selectors::dropDownEntriesAndChoice()
{
    QQuickItem* selector = make("OrvelSelector { x: 200; y: 100; model: ['red', 'green', 'blue'];"
                                " itemDelegate: Text { objectName: 'entryText'; text: modelData } }");
    QVERIFY(selector);
    QSignalSpy selected(selector, SIGNAL(itemSelected(QVariant,int)));
    click(selector);
    QQuickItem* list = child(selector, QStringLiteral("list"));
    QTRY_COMPARE(list->height(), 3 * kKey + 2 * kI);
    // An unshown window never polishes its items; the list lays out its entries when asked.
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
    // The names are compared in the order found, so this also relies on the entries being met in
    // model order.
    QList<QQuickItem*> texts = namedItems(list, QStringLiteral("entryText"));
    QCOMPARE(texts.size(), 3);
    QStringList shown;
    for (QQuickItem* text : texts) {
        shown << text->property("text").toString();
        // The text's parent is the entry itself, which must be as large as the closed selector.
        QCOMPARE(text->parentItem()->size(), selector->size());
    }
    QCOMPARE(shown, (QStringList{"red", "green", "blue"}));

    click(texts[1]->parentItem());
    QCOMPARE(selected.size(), 1);
    // The signal carries both the model value and its index, counted from 0: the second entry
    // gives "green" and 1. Choosing also closes the list.
    QCOMPARE(selected.first(), (QVariantList{QStringLiteral("green"), 1}));
    QVERIFY(!selector->property("expanded").toBool());
    QTRY_COMPARE(list->height(), 0.0);
}

void tst_Selectors::dropDownShowsSelectedEntry()
{
    QQuickItem* selector = make("OrvelSelector { model: ['red', 'green']; selectedItemIndex: 1;"
                                " selectedDelegate: Text { objectName: 'current'; text: modelData } }");
    QVERIFY(selector);
    QQuickItem* current = child(selector, QStringLiteral("current"));
    QVERIFY(current);
    QCOMPARE(current->property("text").toString(), QStringLiteral("green"));
    selector->setProperty("selectedItemIndex", 0);
    // The same text item is read again without a new search, so a change of index has to update
    // the existing delegate, and at once.
    QCOMPARE(current->property("text").toString(), QStringLiteral("red"));
    QQuickItem* arrow = nullptr;
    for (QQuickItem* item : BelvoShellTest::allItems(selector)) {
        // The arrow is found by the end of its image address, since items without that picture do
        // not match.
        if (source(item).contains(QLatin1String("SwipeHelper/arrow_down.svg")))
            arrow = item;
    }
    QVERIFY(arrow);
}

BELVO_SHELL_TEST_MAIN(tst_Selectors)
#include "tst_selectors.moc"
