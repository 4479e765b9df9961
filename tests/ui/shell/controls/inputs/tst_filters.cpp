/*
 * Checks two history filters made from QML text: ListFilterView through clicks and its own
 * functions, SetFilterData through property writes. Results are read back by property name, mostly
 * as lists of selected values and an enabled flag. The window is never shown, so listView() forces
 * the list's layout before a test looks for rows or clicks on them. Objects belong to m_controls,
 * which cleanup() empties after every test row.
 */
#include "ControlsFixture.h"
#include "support/MessageCapture.h"

using namespace ControlsTest;

namespace {

// A value that cannot be read as a list comes back as an empty one.
QVariantList values(const QVariant& value)
{
    return value.toList();
}

} // namespace

// The history filters: their header, their selection and the set filter's state.
class tst_Filters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void headerBoxOffClearsSelection();
    void headerGeometry();
    void resetAndClear_data();
    void resetAndClear();
    void listClicks_data();
    void listClicks();
    void listScrollBar_data();
    void listScrollBar();
    void setFilterData_data();
    void setFilterData();
    void setFilterDataOnWithoutSelection();

private:
    // The first argument is QML text put into the view's body, the second a JavaScript expression
    // for the offered values. With the default [1, 2, 3], row n of the list shows value n + 1.
    QQuickItem* listView(const QByteArray& extra = {}, const QByteArray& available = "[1, 2, 3]");

    Controls m_controls;
};

void tst_Filters::initTestCase()
{
    prepareWindow(false);
    if (QTest::currentTestFailed())
        return;
}

// Runs after each data row, so the next one starts without the old view in the window.
void tst_Filters::cleanup()
{
    m_controls.clear();
}

QQuickItem* tst_Filters::listView(const QByteArray& extra, const QByteArray& available)
{
    // The default selection [2] differs from the [1, 3] the tests start with, so a reset can be
    // told from no change. Only value 3 is red, which shows that the provider is asked per value.
    // The changes counter lets listClicks() count notifications.
    QQuickItem* view = m_controls.item("ListFilterView {\n"
                           "    x: 100; y: 100; width: 600; height: 800\n"
                           "    title: \"Kinds\"\n"
                           "    availableValues: " + available + "\n"
                           "    defaultValues: [2]\n"
                           "    textProvider: function(v) { return \"kind \" + v }\n"
                           "    colorProvider: function(v) { return v === 3 ? \"#ff0000\" : \"#00ff00\" }\n"
                           "    property int changes: 0\n"
                           "    onSelectedValuesChanged: changes++\n"
                           + extra + "}");
    // A window that is never shown lays out no list by itself.
    if (QQuickItem* list = view ? findItem(view, QStringLiteral("list")) : nullptr)
        QMetaObject::invokeMethod(list, "forceLayout");
    // Null when the QML could not be created; callers check it before use. The view stays owned by
    // m_controls.
    return view;
}

void tst_Filters::headerBoxOffClearsSelection()
{
    QQuickItem* view = listView("enabled: true; selectedValues: [1, 3]");
    QVERIFY(view);
    QQuickItem* box = findItem(view, QStringLiteral("headerBox"));
    QQuickItem* list = findItem(view, QStringLiteral("list"));
    QVERIFY(box && list);
    QCOMPARE(box->property("checked").toBool(), true);
    QCOMPARE(box->property("text").toString(), QStringLiteral("Kinds"));
    QVERIFY(list->isVisible());

    click(box);
    // This is the view's own enabled property. The Item's flag of the same name, read by
    // isEnabled() below, is a separate one and stays true; otherwise the header box could not take
    // the second click.
    QCOMPARE(view->property("enabled").toBool(), false);
    QCOMPARE(values(view->property("selectedValues")), QVariantList{});
    QVERIFY(!list->isVisible());
    // The view itself stays usable, so the filter can be switched on again.
    QVERIFY(view->isEnabled());
    click(box);
    QCOMPARE(view->property("enabled").toBool(), true);
    QVERIFY(list->isVisible());
    // Switching on again does not bring back [1, 3]. Unlike SetFilterData, this view may be on
    // with nothing selected.
    QCOMPARE(values(view->property("selectedValues")), QVariantList{});

    // Switched off from outside, the box follows.
    view->setProperty("enabled", false);
    // Checked after two clicks on purpose: a click must not cut the box loose from the view's
    // state.
    QCOMPARE(box->property("checked").toBool(), false);
}

void tst_Filters::headerGeometry()
{
    QQuickItem* view = listView();
    QVERIFY(view);
    QQuickItem* header = findItem(view, QStringLiteral("header"));
    QVERIFY(header);
    // A QColor made from a plain number ignores the alpha byte, so six digits give an opaque
    // colour.
    QCOMPARE(read(header, QStringLiteral("color")).value<QColor>(), QColor(0x1a1c1f));
    // 162 / 8.0 = 20.25. The divisor has to be a double, as integer division would give 20.
    QCOMPARE(read(header, QStringLiteral("radius")).toReal(), 54 * 3 / 8.0);
    QCOMPARE(read(findItem(view, QStringLiteral("headerBox")), QStringLiteral("font.bold")).toBool(), true);
    QCOMPARE(sceneRect(header).width(), 600.0);
    QVERIFY(sceneRect(findItem(view, QStringLiteral("content"))).top() >= sceneRect(header).bottom());
}

void tst_Filters::resetAndClear_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("reset") << "resetSelected" << QVariantList{2};
    QTest::newRow("clear") << "clearSelected" << QVariantList{};
}

void tst_Filters::resetAndClear()
{
    QFETCH(QString, function);
    QFETCH(QVariantList, expected);
    QQuickItem* view = listView("enabled: true; selectedValues: [1, 3]");
    QVERIFY(view);
    // invokeMethod returns false if the view has no such function. The call is direct, so the
    // selection can be read on the next line.
    QVERIFY(QMetaObject::invokeMethod(view, function.toLatin1()));
    QCOMPARE(values(view->property("selectedValues")), expected);
    // Clearing through the function leaves the filter on, while unticking the header box switches
    // it off as well.
    QCOMPARE(view->property("enabled").toBool(), true);
    // The defaults stay what they were, whatever the selection becomes.
    QVERIFY(QMetaObject::invokeMethod(view, "clearSelected"));
    // After a reset the selection was taken from the defaults. If both shared one array, clearing
    // the selection would empty the defaults too.
    QCOMPARE(values(view->property("defaultValues")), QVariantList{2});
}

void tst_Filters::listClicks_data()
{
    // Kept as QML text, because it is pasted into the view's source.
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QList<int>>("clicked");   // rows of the list, in order
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("adds") << QByteArray("[]") << QList<int>{1} << QVariantList{2};
    // New values go to the end in click order and are not sorted: [3] and a click on row 0 give
    // [3, 1].
    QTest::newRow("adds at the end") << QByteArray("[3]") << QList<int>{0} << QVariantList{3, 1};
    QTest::newRow("removes") << QByteArray("[1, 2, 3]") << QList<int>{1} << QVariantList{1, 3};
    QTest::newRow("adds and removes again") << QByteArray("[1]") << QList<int>{2, 2} << QVariantList{1};
    QTest::newRow("removes the last") << QByteArray("[1]") << QList<int>{0} << QVariantList{};
}

void tst_Filters::listClicks()
{
    QFETCH(QByteArray, selected);
    QFETCH(QList<int>, clicked);
    QFETCH(QVariantList, expected);
    QQuickItem* view = listView("enabled: true; selectedValues: " + selected);
    QVERIFY(view);
    // Creating the view with a selection may already have counted, so only the difference is used.
    const int before = view->property("changes").toInt();
    for (int row : clicked) {
        // The name carries the row, not the value: value1 is the box for 2.
        QQuickItem* box = findItem(view, QStringLiteral("value%1").arg(row));
        QVERIFY(box);
        click(box);
    }
    QCOMPARE(values(view->property("selectedValues")), expected);
    // One notification per click, even when the clicks cancel out: [1] with row 2 clicked twice
    // ends as [1] after two changes.
    QCOMPARE(view->property("changes").toInt() - before, clicked.size());
    // Every box shows the selection, whatever was clicked on it.
    for (int row = 0; row < 3; ++row) {
        QQuickItem* box = findItem(view, QStringLiteral("value%1").arg(row));
        QCOMPARE(box->property("checked").toBool(), expected.contains(row + 1));
    }
    QQuickItem* third = findItem(view, QStringLiteral("value2"));
    QCOMPARE(third->property("text").toString(), QStringLiteral("kind 3"));
    QCOMPARE(third->property("mainColor").value<QColor>(), QColor(0xff0000));
    QCOMPARE(third->property("textColor").value<QColor>(), QColor(0xff0000));
}

void tst_Filters::listScrollBar_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");

    QTest::newRow("fits") << 3 << false;
    QTest::newRow("longer than the view") << 40 << true;
}

void tst_Filters::listScrollBar()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    // Array.from builds 0 to count - 1. Forty rows would fit into the 800 high view only at 20 or
    // less each, even without the header.
    QQuickItem* view = listView("enabled: true", "Array.from({length: " + QByteArray::number(count) + "}, (v, k) => k)");
    QVERIFY(view);
    QQuickItem* bar = findItem(view, QStringLiteral("scrollBar"));
    QVERIFY(bar);
    QCOMPARE(bar->width(), 12.0);
    // Policy 2: always on; 1: always off.
    QCOMPARE(bar->property("policy").toInt(), shown ? 2 : 1);
}

void tst_Filters::setFilterData_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("selected");
    QTest::addColumn<bool>("enabled");

    // Starts switched on with everything selected, so each result below follows from the single
    // property written.
    const QByteArray onTwo("enabled: true; availableValues: [1, 2]; selectedValues: [1, 2]");
    // The selection is cut down to what is still offered: [1, 2] against [2, 3] leaves [2]. The
    // filter stays on as long as something is left.
    QTest::newRow("keeps what is still offered") << onTwo << "availableValues" << QVariant(QVariantList{2, 3}) << QVariantList{2} << true;
    QTest::newRow("nothing left, off") << onTwo << "availableValues" << QVariant(QVariantList{4}) << QVariantList{} << false;
    QTest::newRow("emptied, off") << onTwo << "selectedValues" << QVariant(QVariantList{}) << QVariantList{} << false;
    // Newly offered values are not selected by themselves.
    QTest::newRow("more offered") << onTwo << "availableValues" << QVariant(QVariantList{1, 2, 3}) << QVariantList{1, 2} << true;
    QTest::newRow("another selection") << onTwo << "selectedValues" << QVariant(QVariantList{1}) << QVariantList{1} << true;
}

void tst_Filters::setFilterData()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QVariantList, selected);
    QFETCH(bool, enabled);
    // Starts before the object is made, so warnings from creation count as well as those from the
    // write, such as a binding loop when the filter changes its own properties.
    BelvoTest::MessageCapture messages;
    QObject* data = m_controls.make("SetFilterData { " + qml + " }");
    QVERIFY(data);
    QCOMPARE(data->property("enabled").toBool(), true);
    // setProperty returns false for a property the type does not declare, so a misspelt name fails
    // here.
    QVERIFY(data->setProperty(property.toLatin1(), value));
    QCOMPARE(values(data->property("selectedValues")), selected);
    QCOMPARE(data->property("enabled").toBool(), enabled);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

// Switched on with nothing selected, a set filter would hide every row: it switches itself off.
void tst_Filters::setFilterDataOnWithoutSelection()
{
    QObject* data = m_controls.make("SetFilterData { availableValues: [1, 2] }");
    QVERIFY(data);
    QVERIFY(data->setProperty("enabled", true));
    // The write above succeeded, and the filter has already taken it back by the time this line
    // reads it.
    QCOMPARE(data->property("enabled").toBool(), false);
    // The selection has to come first; only then does switching on last.
    QVERIFY(data->setProperty("selectedValues", QVariantList{2}));
    QVERIFY(data->setProperty("enabled", true));
    QCOMPARE(data->property("enabled").toBool(), true);
}

BELVO_SHELL_TEST_MAIN(tst_Filters)

#include "tst_filters.moc"
