// The history table's sort-filter proxy over a real history grid (checked by
// QAbstractItemModelTester), and the date-time range filter.
#include "support/TestMain.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/history/DateTimeRangeFilter.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

using Vesk::Orvel::QDateTimeRange;
using Vesk::Orvel::Engine::DateTimeRangeFilter;
using Vesk::Orvel::Engine::HistoryGrid;
using Vesk::Orvel::Engine::HistoryGridRow;
using Vesk::Orvel::Engine::HistoryGridRowPrivate;
using Vesk::Orvel::Engine::HistoryGridSFModel;
using Vesk::Orvel::Engine::HistoryModel;

namespace {

// Checks which rows the history proxy lets through and in what order, and which times the
// date-time range filter accepts. Most proxy tests build plain row data, hand it to a fixture that
// puts it into a real grid under the proxy, then set filters or a sort role and compare the ids
// read back through the proxy. The fixture's grid starts with an empty slot, so source rows are
// one off from the given list and each test also covers a slot without a row. Times are whole
// minutes from one fixed UTC moment, which keeps the results free of the clock and the time zone.
QDateTime at(int minutes, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).addSecs(minutes * 60).addMSecs(ms);
}

// By default all rows share one time and one event type, so tests that do not care about them get
// rows that differ only in what they set.
HistoryGridRowPrivate row(qint64 id, int eventType = 1, const QDateTime& time = at(0))
{
    HistoryGridRowPrivate d;
    d.id = id;
    d.eventType = eventType;
    d.timestamp = time;
    return d;
}

// A real grid under a proxy, the grid filled with the given rows; a null slot is left where a
// record gives no row.
struct Fixture
{
    // The order of the members matters: the grid needs the model when it is built, and the tester
    // and the proxy are destroyed before the grid they watch.
    HistoryModel model;
    HistoryGrid grid{&model, nullptr};
    HistoryGridSFModel proxy;
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};

    explicit Fixture(const QVector<HistoryGridRowPrivate>& rows)
    {
        // The source is set while the grid is still empty, so the rows reach the proxy through
        // insert signals and under the tester's eyes.
        proxy.setSourceModel(&grid);
        // The leading null slot puts the first given row at source row 1, so a proxy that mixes up
        // its own and the source's row numbers gives wrong ids.
        QVector<HistoryGridRow*> cells{nullptr};
        for (const HistoryGridRowPrivate& d : rows)
            cells.append(new HistoryGridRow(d, &grid));
        grid.append(cells);
    }

    // The ids of the proxy's rows, in its order.
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (int r = 0; r < proxy.rowCount(); ++r)
            out.append(proxy.index(r, 0).data(HistoryGrid::IdRole).toLongLong());
        return out;
    }

    // For the filter tests, which ask only which rows are left and should not depend on the sort
    // order.
    QList<qint64> sortedIds() const
    {
        QList<qint64> out = ids();
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

class TestHistoryProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventType_data();
    void eventType();
    void setFilters();
    void equalSetsDoNothing();
    void newestFirst();
    void orderAfterInsertAndRemove();
    void engineryTypeOrder();
    void otherRoles();
    void rowFlags();
    void range_data();
    void range();
    void rangeState();
    void arraysFromQml();
};

// Filter 0 takes every row and the other values take their own type, except -1, which takes both
// -1 and -2. The reverse does not hold: -2 takes only itself.
void TestHistoryProxy::eventType_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("ALL") << 0 << QList<qint64>{1, 2, 3, 4};
    QTest::newRow("COMMANDS takes both kinds") << -1 << QList<qint64>{1, 2};
    QTest::newRow("-2 alone") << -2 << QList<qint64>{2};
    QTest::newRow("EVENTS") << 1 << QList<qint64>{3};
    QTest::newRow("ALARMS") << 2 << QList<qint64>{4};
}

void TestHistoryProxy::eventType()
{
    QFETCH(int, filter);
    QFETCH(QList<qint64>, expected);
    Fixture f({row(1, -1), row(2, -2), row(3, 1), row(4, 2)});
    // Four given rows and the empty slot. The slot never reaches the proxy, not even with filter
    // 0, which expects four ids.
    QCOMPARE(f.grid.rowCount(), 5);
    f.proxy.setFilterEventType(filter);
    QCOMPARE(f.sortedIds(), expected);
}

void TestHistoryProxy::setFilters()
{
    HistoryGridRowPrivate two = row(1);
    // Two locations on one row: a single one in common with the filter is enough to keep it, so
    // {3} and {5} both find this row.
    two.locationIds = {3, 5};
    two.entityName = QStringLiteral("Lamp");
    two.engineryType = 70;
    HistoryGridRowPrivate none = row(2);
    none.entityName = QStringLiteral("Pump");
    none.engineryType = 70;
    HistoryGridRowPrivate group = row(3);
    group.locationIds = {7};
    group.isDuvovodaz = true;
    // The two type fields differ, 4 and 9, so that the checks below can tell which one each filter
    // compares.
    group.engineryType = 4;
    group.duvovodazType = 9;
    Fixture f({two, none, group});

    // Row 2 has no location at all and is rejected by any location filter that is not empty.
    f.proxy.setFilterLocations({3});
    QCOMPARE(f.sortedIds(), (QList<qint64>{1}));
    f.proxy.setFilterLocations({5});
    QCOMPARE(f.sortedIds(), (QList<qint64>{1}));
    // Row 1 passes by location 5 and row 3 by location 7; taking 5 out of the set leaves only row
    // 3.
    f.proxy.setFilterLocations({5, 7});
    QCOMPARE(f.sortedIds(), (QList<qint64>{1, 3}));
    f.proxy.removeFilterLocation(5);
    QCOMPARE(f.sortedIds(), (QList<qint64>{3}));
    // An empty set switches the filter off; it does not reject everything.
    f.proxy.setFilterLocations({});

    f.proxy.setFilterEntityNames({QStringLiteral("Pump")});
    QCOMPARE(f.sortedIds(), (QList<qint64>{2}));
    // Taking out the last name leaves an empty set, so the name filter is off before the next one
    // is tried. The other remove calls here rely on the same rule.
    f.proxy.removeFilterEntityNames(QStringLiteral("Pump"));
    // The group's own enginery type field counts, not the duvovodaz type its role shows.
    f.proxy.setFilterEngineryTypes({4});
    QCOMPARE(f.sortedIds(), (QList<qint64>{3}));
    f.proxy.setFilterEngineryTypes({9});
    QCOMPARE(f.sortedIds(), QList<qint64>{});
    f.proxy.removeFilterEngineryTypes(9);
    f.proxy.setFilterDuvovodazTypes({9});
    QCOMPARE(f.sortedIds(), (QList<qint64>{3}));
    f.proxy.removeFilterDuvovodazTypes(9);
    QCOMPARE(f.sortedIds(), (QList<qint64>{1, 2, 3}));
}

// Writing the same filter again must neither signal nor filter again, since each new filtering
// goes through all the rows. The filters are set once before the spies exist, so only the repeated
// calls are counted.
void TestHistoryProxy::equalSetsDoNothing()
{
    Fixture f({row(1), row(2)});
    f.proxy.setFilterLocations({3, 4});
    f.proxy.setFilterEntityNames({QStringLiteral("a")});
    f.proxy.setFilterEngineryTypes({1});
    f.proxy.setFilterDuvovodazTypes({2});
    f.proxy.setFilterEventType(1);
    QSignalSpy locations(&f.proxy, &HistoryGridSFModel::filterLocationsChanged);
    QSignalSpy names(&f.proxy, &HistoryGridSFModel::filterEntityNamesChanged);
    QSignalSpy types(&f.proxy, &HistoryGridSFModel::filterEngineryTypesChanged);
    QSignalSpy duvovodaz(&f.proxy, &HistoryGridSFModel::filterDuvovodazTypesChanged);
    QSignalSpy eventTypes(&f.proxy, &HistoryGridSFModel::filterEventTypeChanged);
    // QSignalSpy can record only argument types known to the meta-type system, so those of
    // layoutChanged are registered before its spy is made.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    QSignalSpy layouts(&f.proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&f.proxy, &QAbstractItemModel::modelReset);
    // The same set in another order is equal, because the filters are kept as sets.
    f.proxy.setFilterLocations({4, 3});
    f.proxy.setFilterEntityNames({QStringLiteral("a")});
    f.proxy.setFilterEngineryTypes({1});
    f.proxy.setFilterDuvovodazTypes({2});
    f.proxy.setFilterEventType(1);
    // Taking out a value that is not in the set leaves it unchanged and must be just as quiet.
    f.proxy.removeFilterLocation(9);
    f.proxy.removeFilterEntityNames(QStringLiteral("b"));
    f.proxy.removeFilterEngineryTypes(9);
    f.proxy.removeFilterDuvovodazTypes(9);
    QCOMPARE(locations.count() + names.count() + types.count() + duvovodaz.count() + eventTypes.count(), 0);
    QCOMPARE(layouts.count() + resets.count(), 0);
    // A real change filters again.
    f.proxy.setFilterLocations({3});
    QCOMPARE(locations.count(), 1);
    // The sum allows either a layout change or a reset, but only one in total for one change.
    QCOMPARE(layouts.count() + resets.count(), 1);
}

void TestHistoryProxy::newestFirst()
{
    Fixture f({row(5, 1, at(1)), row(2, 1, at(0)), row(9, 1, at(1)), row(-12, 1, at(1)), row(7, 1, at(2))});
    // The proxy has this role, column and order from the start; the test has not called doSort()
    // yet.
    QCOMPARE(f.proxy.sortRole(), int(HistoryGrid::TimestampRole));
    QCOMPARE(f.proxy.sortColumn(), 2);
    QCOMPARE(f.proxy.sortOrder(), Qt::DescendingOrder);
    // -12 counts as 11: the largest id among the rows of the same time.
    QCOMPARE(f.ids(), (QList<qint64>{7, -12, 9, 5, 2}));
    // With no order given, doSort() sorts ascending, and the result is the exact reverse, ties
    // included.
    f.proxy.doSort(2);
    QCOMPARE(f.ids(), (QList<qint64>{2, 5, 9, -12, 7}));
}

void TestHistoryProxy::orderAfterInsertAndRemove()
{
    // The time and id orders read what the grid keeps beside its slots: it follows every insert,
    // remove and clear, null slots included.
    Fixture f({row(1, 1, at(0)), row(2, 1, at(1)), row(3, 1, at(2))});
    // The slots were null, 1, 2, 3 and become null, 1, 4, null, 5, 2, 3. By time that is 4 at
    // minute 9, then 3, 2 and 1, and 5 at minute -1. Times kept one slot off would give another
    // order.
    f.grid.insert({new HistoryGridRow(row(4, 1, at(9)), &f.grid), nullptr, new HistoryGridRow(row(5, 1, at(-1)), &f.grid)},
                  2);
    QCOMPARE(f.ids(), (QList<qint64>{4, 3, 2, 1, 5}));
    // Takes out the null slot and row 1, which moves all the remaining slots down by two.
    f.grid.remove(0, 2);
    QCOMPARE(f.ids(), (QList<qint64>{4, 3, 2, 5}));
    f.proxy.doSort(2, Qt::AscendingOrder);
    QCOMPARE(f.ids(), (QList<qint64>{5, 2, 3, 4}));
    // The role name chooses what is compared, while doSort() sets the column and the order. Ids
    // descending give 5, 4, 3, 2, which neither direction of the time order would.
    f.proxy.setSortRoleName(QStringLiteral("ID"));
    f.proxy.doSort(1, Qt::DescendingOrder);
    QCOMPARE(f.ids(), (QList<qint64>{5, 4, 3, 2}));
    // After the clear the new rows reuse slots 0 and 1, which held row 4 and a null. Sorting by id
    // and then by time checks that nothing of the old slots is left.
    f.grid.clear();
    f.grid.append({new HistoryGridRow(row(8, 1, at(2)), &f.grid), new HistoryGridRow(row(7, 1, at(1)), &f.grid)});
    QCOMPARE(f.ids(), (QList<qint64>{8, 7}));
    f.proxy.setSortRoleName(QStringLiteral("TIMESTAMP"));
    f.proxy.doSort(2, Qt::AscendingOrder);
    QCOMPARE(f.ids(), (QList<qint64>{7, 8}));
}

void TestHistoryProxy::engineryTypeOrder()
{
    HistoryGridRowPrivate custom = row(1);
    custom.engineryType = 200;
    HistoryGridRowPrivate group = row(2);
    group.isDuvovodaz = true;
    group.engineryType = 3;
    group.duvovodazType = 9;
    HistoryGridRowPrivate device = row(3);
    device.engineryType = 70;
    Fixture f({custom, group, device});
    f.proxy.setSortRoleName(QStringLiteral("ENGINERYTYPE"));
    QCOMPARE(f.proxy.sortRole(), int(HistoryGrid::EngineryTypeRole));
    f.proxy.doSort(9, Qt::AscendingOrder);
    // This is not the order of the numbers the role shows: the group shows 9 and would come first,
    // yet it stands between the device's 70 and the custom 200.
    QCOMPARE(f.ids(), (QList<qint64>{3, 2, 1}));
    f.proxy.doSort(9, Qt::DescendingOrder);
    QCOMPARE(f.ids(), (QList<qint64>{1, 2, 3}));
}

void TestHistoryProxy::otherRoles()
{
    HistoryGridRowPrivate a = row(4, 2, at(0));
    a.entityName = QStringLiteral("b");
    HistoryGridRowPrivate b = row(-1, 1, at(5));
    b.entityName = QStringLiteral("a");
    HistoryGridRowPrivate c = row(3, -2, at(9));
    c.entityName = QStringLiteral("c");
    // Only this row is invalid. If the mark decided the last sort below, the row would come last
    // instead of between -1 and 4.
    c.invalid = true;
    Fixture f({a, b, c});

    f.proxy.setSortRoleName(QStringLiteral("ENTITYNAME"));
    f.proxy.doSort(8);
    QCOMPARE(f.ids(), (QList<qint64>{-1, 4, 3}));
    f.proxy.setSortRoleName(QStringLiteral("EVENTTYPE"));
    f.proxy.doSort(3);
    // The types are compared as signed numbers, -2, 1, 2, which puts row 3 first.
    QCOMPARE(f.ids(), (QList<qint64>{3, -1, 4}));
    f.proxy.setSortRoleName(QStringLiteral("ID"));
    f.proxy.doSort(1);
    QCOMPARE(f.ids(), (QList<qint64>{-1, 3, 4}));
    // A name no role has gives role 0, which has no value: the ids decide.
    f.proxy.setSortRoleName(QStringLiteral("NOSUCHROLE"));
    QCOMPARE(f.proxy.sortRole(), 0);
    f.proxy.doSort(2, Qt::DescendingOrder);
    QCOMPARE(f.ids(), (QList<qint64>{4, 3, -1}));
    // The invalid mark has no name and is no column; sorted by number it still orders by id.
    f.proxy.setSortRole(HistoryGrid::InvalidRole);
    f.proxy.doSort(2);
    QCOMPARE(f.ids(), (QList<qint64>{-1, 3, 4}));
}

void TestHistoryProxy::rowFlags()
{
    HistoryGridRowPrivate hidden = row(1, 1, at(0));
    hidden.isHidden = true;
    HistoryGridRowPrivate group = row(2, 1, at(1));
    group.isDuvovodaz = true;
    group.invalid = true;
    Fixture f({hidden, group});
    // A hidden row still counts: the proxy only reports the flag and does not filter by it.
    QCOMPARE(f.proxy.rowCount(), 2);
    // Newest first: the group, then the hidden row.
    QVERIFY(f.proxy.isDuvovodaz(0));
    QVERIFY(f.proxy.isInvalid(0));
    QVERIFY(!f.proxy.isHidden(0));
    QVERIFY(f.proxy.isHidden(1));
    QVERIFY(!f.proxy.isDuvovodaz(1));
    // Row numbers before the first and past the last row answer false, so a delegate asking about
    // a row just removed gets a plain answer.
    QVERIFY(!f.proxy.isHidden(-1));
    QVERIFY(!f.proxy.isInvalid(f.proxy.rowCount()));
    QVERIFY(!f.proxy.isDuvovodaz(f.proxy.rowCount()));
    QCOMPARE(f.proxy.roleNames(), f.grid.roleNames());
}

void TestHistoryProxy::range_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<bool>("accepted");
    const QDateTime ten = at(0);
    const QDateTime noon = at(120);
    // Both ends belong to the range. The rows below step one millisecond outside each end to show
    // how exact the limits are.
    QTest::newRow("from taken") << ten << noon << ten << true;
    QTest::newRow("to taken") << ten << noon << noon << true;
    QTest::newRow("inside") << ten << noon << at(61) << true;
    QTest::newRow("past to") << ten << noon << at(120, 1) << false;
    QTest::newRow("before from") << ten << noon << at(0, -1) << false;
    QTest::newRow("null from is open") << QDateTime() << noon << at(-100000) << true;
    QTest::newRow("null from, past to") << QDateTime() << noon << at(121) << false;
    // A null time is rejected even though the start is open, so an open end does not mean that
    // anything passes.
    QTest::newRow("null time") << QDateTime() << noon << QDateTime() << false;
    QTest::newRow("null to is open") << ten << QDateTime() << at(100000) << true;
}

void TestHistoryProxy::range()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QDateTime, value);
    QFETCH(bool, accepted);
    DateTimeRangeFilter filter;
    filter.setSelectedDateRange(QDateTimeRange(from, to));
    QCOMPARE(filter.accepted(value), accepted);
    // The range is handed back as it was set; a null end stays null and is not replaced by some
    // extreme time.
    QCOMPARE(filter.selectedDateRange().from(), from);
    QCOMPARE(filter.selectedDateRange().to(), to);
}

void TestHistoryProxy::rangeState()
{
    DateTimeRangeFilter filter;
    QVERIFY(!filter.enabled());
    // A fresh filter has two null bounds; they are open, so only a time that is none fails.
    QVERIFY(filter.accepted(at(0)));
    QVERIFY(!filter.accepted(QDateTime()));
    // The calendar has no such day, so the value is invalid although its time part is good, and it
    // is rejected like a null one.
    QVERIFY(!filter.accepted(QDateTime(QDate(2024, 2, 30), QTime(10, 0))));

    QSignalSpy state(&filter, &DateTimeRangeFilter::stateChanged);
    filter.setSelectedDateRange(QDateTimeRange(at(0), at(120)));
    QCOMPARE(state.count(), 1);
    // An equal range is no change, so the count stays at 1.
    filter.setSelectedDateRange(QDateTimeRange(at(0), at(120)));
    QCOMPARE(state.count(), 1);
    filter.setEnabled(true);
    filter.setEnabled(true);
    // One signal from the range and one from switching on; the second setEnabled(true) adds none.
    // Switching off later makes three.
    QCOMPARE(state.count(), 2);
    // Enabled or not, the answer is the same: the filter's user decides whether it is on.
    QVERIFY(filter.accepted(at(5)));
    filter.setEnabled(false);
    QVERIFY(filter.accepted(at(5)));
    QCOMPARE(state.count(), 3);
}

void TestHistoryProxy::arraysFromQml()
{
    Vesk::Orvel::Engine::registerViewsQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import Orvel 1.0
        HistoryGridSFModel {
            filterEventType: HistoryGridSFModel.COMMANDS
            filterLocations: [3, 2.5, 7, 3]
            filterEntityNames: ["Lamp", "Pump"]
            filterEngineryTypes: [70]
            property int locationCount: filterLocations.length
            property var range: DateTimeRangeFilter { enabled: true }
        }
    )", QUrl(QStringLiteral("qrc:/HistoryProxyTest.qml")));
    // Declared after the engine and therefore destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* proxy = qobject_cast<HistoryGridSFModel*>(object.get());
    QVERIFY(proxy);
    QCOMPARE(proxy->filterEventType(), -1);
    // From [3, 2.5, 7, 3] the fraction is skipped, not rounded, and the repeated 3 is kept once,
    // which leaves 3 and 7.
    QCOMPARE(proxy->filterLocations(), (QSet<qint32>{3, 7}));
    QCOMPARE(proxy->filterEntityNames(), (QSet<QString>{QStringLiteral("Lamp"), QStringLiteral("Pump")}));
    QCOMPARE(proxy->filterEngineryTypes(), QSet<qint32>{70});
    // Read back in QML, the set is an array again, with the two values left and not the four that
    // were written.
    QCOMPARE(object->property("locationCount").toInt(), 2);
    auto* range = object->property("range").value<DateTimeRangeFilter*>();
    QVERIFY(range);
    QVERIFY(range->enabled());
}

BELVO_TEST_MAIN(TestHistoryProxy)
#include "tst_historyproxy.moc"
