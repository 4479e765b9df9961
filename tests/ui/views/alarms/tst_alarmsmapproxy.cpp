// The alarms table's sort-filter proxy over a real grid of a real map object (checked by
// QAbstractItemModelTester): its start, the status filter, the orders by column, a strict order
// where the columns settle none, one row's change, the rows beyond it and accepting a row.
#include "AlarmsMapRig.h"

#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/alarms/AlarmsMapGridSFModel.h"
#include "ui/views/alarms/AlarmsMapModel.h"
#include "ui/views/history/DateTimeRangeFilter.h"

#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>

using namespace AlarmsMapTest;
using Vesk::Orvel::Engine::AlarmsMapGrid;
using Vesk::Orvel::Engine::AlarmsMapGridSFModel;
using Vesk::Orvel::Engine::AlarmsMapModel;

namespace {

// The proxy's own comparison, for the checks of the order itself, and how often it is asked.
class Proxy : public AlarmsMapGridSFModel
{
public:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        ++comparisons;
        return AlarmsMapGridSFModel::lessThan(left, right);
    }
    mutable int comparisons = 0;
};

// A map of seven rows under a page's model and proxy.
struct Fixture
{
    Rig rig;
    AlarmsMapModel model;
    Proxy proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;

    Fixture()
    {
        // name       status       location   type  device
        row("a1", AlarmsMapStatus::Alarmed, "Hall", 9, "Zeta");
        row("c1", AlarmsMapStatus::Accepted, "Attic", 68, "Beta");
        row("a2", AlarmsMapStatus::Alarmed, "Attic", 68, "Beta");
        row("n1", AlarmsMapStatus::Normal, "Attic", 10, "Alpha");
        row("a3", AlarmsMapStatus::Alarmed, "Attic", 68, "Alpha");
        row("u1", AlarmsMapStatus::Unaccepted, "Basement", 68, "Gamma");
        row("e1", AlarmsMapStatus::Empty, "Basement", 68, "Gamma");
        model.init(rig.object);
        proxy.setSourceModel(model.grid());
        tester = std::make_unique<QAbstractItemModelTester>(&proxy,
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    AlarmsMapRow* row(const char* unit, int status, const char* location, int type, const char* device)
    {
        RowValues values{QString::fromLatin1(unit), status, QString::fromLatin1(location), type,
                     QString::fromLatin1(device)};
        return rig.add(values);
    }

    AlarmsMapRow* named(const QString& unit) const
    {
        for (AlarmsMapRow* r : rig.object->rows())
            if (r->unit() == unit)
                return r;
        return nullptr;
    }

    QStringList units() const
    {
        QStringList out;
        for (int r = 0; r < proxy.rowCount(); ++r)
            out << proxy.index(r, 0).data(AlarmsMapGrid::UnitRole).toString();
        return out;
    }

    void showAll() { proxy.setFilterStatuses({0, 1, 2, 3, 4, 5}); }
};

} // namespace

class TestAlarmsMapProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Vesk::Orvel::Engine::registerViewsQmlTypes();
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }
    void start();
    void statuses_data();
    void statuses();
    void writeStatuses();
    void columns_data();
    void columns();
    void strictOrder_data();
    void strictOrder();
    void rowChange();
    void oneRowMovesAlone();
    void dateFilter();
    void beyondRows();
    void acceptRow();
    void noGrid();
};

void TestAlarmsMapProxy::start()
{
    Fixture f;
    QCOMPARE(f.proxy.filterStatuses(), (QSet<qint32>{0, 3}));
    QCOMPARE(f.proxy.sortRole(), 261);
    QCOMPARE(f.proxy.sortColumn(), 4);
    QCOMPARE(f.proxy.sortOrder(), Qt::AscendingOrder);
    QVERIFY(f.proxy.filterDateTime());
    QCOMPARE(f.proxy.filterDateTime()->parent(), &f.proxy);
    QVERIFY(!f.proxy.filterDateTime()->enabled());
    // Alarmed first, then Accepted; ties by location, then type as text, then device name.
    QCOMPARE(f.units(), (QStringList{"a3", "a2", "a1", "c1"}));
}

void TestAlarmsMapProxy::statuses_data()
{
    QTest::addColumn<QList<int>>("inverted");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << QList<int>{} << QStringList{"a3", "a2", "a1", "c1"};
    QTest::newRow("all unchecked") << QList<int>{0, 3} << QStringList{};
    QTest::newRow("Normal added") << QList<int>{5} << QStringList{"a3", "a2", "a1", "c1", "n1"};
    QTest::newRow("Alarmed off, Empty and Unaccepted on")
        << QList<int>{0, 2, 4} << QStringList{"e1", "c1", "u1"};
    QTest::newRow("twice is nothing") << QList<int>{0, 0} << QStringList{"a3", "a2", "a1", "c1"};
    QTest::newRow("a status no row has") << QList<int>{0, 3, 9} << QStringList{};
}

void TestAlarmsMapProxy::statuses()
{
    QFETCH(QList<int>, inverted);
    QFETCH(QStringList, expected);
    Fixture f;
    QSignalSpy changed(&f.proxy, &AlarmsMapGridSFModel::filterStatusesChanged);
    for (int status : inverted)
        f.proxy.invertFilter(status);
    QCOMPARE(changed.count(), inverted.size());
    QCOMPARE(f.units(), expected);
}

void TestAlarmsMapProxy::writeStatuses()
{
    Fixture f;
    QSignalSpy changed(&f.proxy, &AlarmsMapGridSFModel::filterStatusesChanged);
    f.proxy.setFilterStatuses({3, 0});
    QCOMPARE(changed.count(), 0);
    f.proxy.setFilterStatuses({1});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.units(), QStringList{});
    // As QML writes it: a JavaScript array through the property.
    QVERIFY(f.proxy.setProperty("filterStatuses", QVariantList{4, 5.0}));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(f.proxy.filterStatuses(), (QSet<qint32>{4, 5}));
    QCOMPARE(f.units(), (QStringList{"u1", "n1"}));
}

void TestAlarmsMapProxy::columns_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // All rows shown, by status first: a3 a2 a1 e1 c1 u1 n1. Rows of equal values keep the order
    // they had.
    QTest::newRow("location") << "LOCATION" << 0 << int(Qt::AscendingOrder)
                              << QStringList{"a3", "a2", "c1", "n1", "e1", "u1", "a1"};
    QTest::newRow("type as text: 10 before 68 before 9")
        << "ENGINERYTYPE" << 1 << int(Qt::AscendingOrder) << QStringList{"n1", "a3", "a2", "e1", "c1", "u1", "a1"};
    QTest::newRow("device, descending") << "ENTITYNAME" << 2 << int(Qt::DescendingOrder)
                                        << QStringList{"a1", "e1", "u1", "a2", "c1", "a3", "n1"};
    QTest::newRow("event") << "UNIT" << 3 << int(Qt::AscendingOrder)
                           << QStringList{"a1", "a2", "a3", "c1", "e1", "n1", "u1"};
    QTest::newRow("status, descending")
        << "ALARMSTATUS" << 4 << int(Qt::DescendingOrder) << QStringList{"n1", "u1", "c1", "e1", "a1", "a2", "a3"};
    QTest::newRow("alarm time: none first") << "ALARMTIMESTAMP" << 5 << int(Qt::AscendingOrder)
                                            << QStringList{"a3", "a2", "e1", "u1", "n1", "c1", "a1"};
}

void TestAlarmsMapProxy::columns()
{
    QFETCH(QString, role);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    Fixture f;
    f.named(QStringLiteral("a1"))->d.alarmTimestamp = at(5);
    f.named(QStringLiteral("c1"))->d.alarmTimestamp = at(3);
    f.showAll();
    f.proxy.setSortRoleName(role);
    QCOMPARE(f.proxy.sortRole(), f.proxy.roleNames().key(role.toLatin1()));
    f.proxy.doSort(column, Qt::SortOrder(order));
    QCOMPARE(f.units(), expected);
    // The one-argument sort is ascending.
    f.proxy.doSort(column);
    QCOMPARE(f.proxy.sortOrder(), Qt::AscendingOrder);
}

void TestAlarmsMapProxy::strictOrder_data()
{
    QTest::addColumn<QString>("role");
    QTest::newRow("ENTITY") << "ENTITY";
    QTest::newRow("STATUS") << "STATUS";
    QTest::newRow("no such role") << "LOCATIONS";
    QTest::newRow("empty name") << "";
}

// Roles no column sorts by order by status and then by the grid's order, and never call two
// rows each less than the other.
void TestAlarmsMapProxy::strictOrder()
{
    QFETCH(QString, role);
    Fixture f;
    f.showAll();
    f.proxy.setSortRoleName(role);
    if (!f.proxy.roleNames().values().contains(role.toLatin1()))
        QCOMPARE(f.proxy.sortRole(), 0);
    f.proxy.doSort(4, Qt::AscendingOrder);
    QCOMPARE(f.units(), (QStringList{"a1", "a2", "a3", "e1", "c1", "u1", "n1"}));
    const AlarmsMapGrid* grid = f.model.grid();
    for (int l = 0; l < grid->rowCount(); ++l) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            const bool less = f.proxy.lessThan(grid->index(l, 0), grid->index(r, 0));
            const bool more = f.proxy.lessThan(grid->index(r, 0), grid->index(l, 0));
            QVERIFY2(!(less && more), qPrintable(QStringLiteral("rows %1 and %2").arg(l).arg(r)));
            QVERIFY2(l == r || less || more, qPrintable(QStringLiteral("rows %1 and %2").arg(l).arg(r)));
        }
    }
    // A value that is not there (a row outside the grid) takes the same order.
    QVERIFY(!f.proxy.lessThan(grid->index(0, 0), QModelIndex()) || !f.proxy.lessThan(QModelIndex(), grid->index(0, 0)));
}

void TestAlarmsMapProxy::rowChange()
{
    Fixture f;
    QSignalSpy reset(&f.proxy, &QAbstractItemModel::modelReset);
    QCOMPARE(f.units(), (QStringList{"a3", "a2", "a1", "c1"}));
    // An accepted alarm raised again moves up among the alarmed ones.
    f.rig.setStatus(f.named(QStringLiteral("c1")), AlarmsMapStatus::Alarmed);
    QVERIFY(f.proxy.dynamicSortFilter());
    QCOMPARE(f.units(), (QStringList{"a3", "a2", "c1", "a1"}));
    // A status the filter lacks takes the row out, one the filter has brings it in.
    f.rig.setStatus(f.named(QStringLiteral("a2")), AlarmsMapStatus::Normal);
    QCOMPARE(f.units(), (QStringList{"a3", "c1", "a1"}));
    f.rig.setStatus(f.named(QStringLiteral("u1")), AlarmsMapStatus::Accepted);
    QCOMPARE(f.units(), (QStringList{"a3", "c1", "a1", "u1"}));
    QCOMPARE(f.proxy.status(3), int(AlarmsMapStatus::Accepted));
    QCOMPARE(reset.count(), 0);

    // A user that switched the dynamic sort off has it back after the first change.
    f.proxy.setDynamicSortFilter(false);
    f.rig.setStatus(f.named(QStringLiteral("u1")), AlarmsMapStatus::Alarmed);
    QVERIFY(f.proxy.dynamicSortFilter());
    f.rig.setStatus(f.named(QStringLiteral("u1")), AlarmsMapStatus::Accepted);
    QCOMPARE(f.units(), (QStringList{"a3", "c1", "a1", "u1"}));
}

// A row's change places that row among the others: a few comparisons, not a sort of all rows.
void TestAlarmsMapProxy::oneRowMovesAlone()
{
    Rig rig;
    QVector<AlarmsMapRow*> rows;
    for (int i = 0; i < 400; ++i)
        rows.append(rig.add(RowValues(QStringLiteral("r%1").arg(i), i % 2 ? AlarmsMapStatus::Alarmed : AlarmsMapStatus::Accepted,
                                    QStringLiteral("Floor %1").arg(i % 13))));
    AlarmsMapModel model;
    model.init(rig.object);
    Proxy proxy;
    proxy.setSourceModel(model.grid());
    QCOMPARE(proxy.rowCount(), 400);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    for (int sortColumn : {4, 0, 9}) {
        proxy.doSort(sortColumn, Qt::AscendingOrder);
        AlarmsMapRow* row = rows.at(7);
        proxy.comparisons = 0;
        rig.setStatus(row, AlarmsMapStatus::Accepted);
        QVERIFY2(proxy.comparisons < 40, qPrintable(QString::number(proxy.comparisons)));
        // Whatever the column, the order is the status role's: after the 199 rows still alarmed.
        QVERIFY(proxy.mapFromSource(model.grid()->index(7, 0)).row() >= 199);
        rig.setStatus(row, AlarmsMapStatus::Alarmed);
        QVERIFY(proxy.mapFromSource(model.grid()->index(7, 0)).row() < 200);
    }
    QCOMPARE(reset.count(), 0);
}

void TestAlarmsMapProxy::dateFilter()
{
    // The date filter tests no row, but a change of it still filters again.
    Fixture f;
    QSignalSpy layout(&f.proxy, &QAbstractItemModel::layoutChanged);
    f.proxy.filterDateTime()->setEnabled(true);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(f.units(), (QStringList{"a3", "a2", "a1", "c1"}));
    f.proxy.removeDateTime();
    QVERIFY(!f.proxy.filterDateTime()->enabled());
    QCOMPARE(layout.count(), 2);
    f.proxy.removeDateTime();
    QCOMPARE(layout.count(), 2);
    QCOMPARE(f.units(), (QStringList{"a3", "a2", "a1", "c1"}));
}

void TestAlarmsMapProxy::beyondRows()
{
    Fixture f;
    for (int row : {4, 99, -1}) {
        QCOMPARE(f.proxy.status(row), 0);
        QCOMPARE(f.proxy.entity(row), nullptr);
        f.proxy.accept(row);
    }
    QCOMPARE(f.rig.manager.synItemCount, 0);
    QCOMPARE(f.proxy.status(0), int(AlarmsMapStatus::Alarmed));
    QVERIFY(f.proxy.entity(0));
    QCOMPARE(f.proxy.entity(0)->devId(), f.named(QStringLiteral("a3"))->engineryId());
}

void TestAlarmsMapProxy::acceptRow()
{
    Rig rig;
    EngineryObject* editor = rig.device(AccessRights::Editor);
    EngineryObject* reviewer = rig.device(AccessRights::Reviewer);
    RowValues gas{QStringLiteral("Gas"), AlarmsMapStatus::Normal};
    gas.alarm = QStringLiteral("Gas");
    rig.add(gas, editor);
    RowValues bare{QStringLiteral("Bare"), AlarmsMapStatus::Alarmed, QStringLiteral("Attic")};
    bare.alarm = QString();
    rig.add(bare, editor);
    rig.add({QStringLiteral("Smoke"), AlarmsMapStatus::Alarmed, QStringLiteral("Hall")}, editor);
    rig.add({QStringLiteral("Reviewed"), AlarmsMapStatus::Unaccepted}, reviewer);
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGridSFModel proxy;
    proxy.setSourceModel(model.grid());
    proxy.setFilterStatuses({0, 4});
    QCOMPARE(proxy.index(1, 0).data(AlarmsMapGrid::UnitRole).toString(), QStringLiteral("Smoke"));

    // Proxy row 1 is the third row of the grid: its alarm goes to its device.
    proxy.accept(1);
    const auto items = rig.manager.synItems();
    QCOMPARE(items.size(), 1);
    const auto* address = items.at(0)->get_address();
    QVERIFY(address);
    QCOMPARE(address->id(), editor->devId());
    QCOMPARE(address->cls(), 1120504);
    QCOMPARE(address->tag(), QStringLiteral("Smoke"));

    // The bare key names no alarm; a reviewer may not accept.
    proxy.accept(0);
    QCOMPARE(rig.manager.synItemCount, 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no editor right"));
    proxy.accept(2);
    QCOMPARE(rig.manager.synItemCount, 1);
}

void TestAlarmsMapProxy::noGrid()
{
    // Without an alarms grid under it the proxy shows nothing and accepts nothing.
    AlarmsMapGridSFModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.rowCount(), 0);
    QStringListModel other({QStringLiteral("x"), QStringLiteral("y")});
    proxy.setSourceModel(&other);
    QCOMPARE(proxy.rowCount(), 0);
    proxy.accept(0);
    QCOMPARE(proxy.status(0), 0);
    QCOMPARE(proxy.entity(0), nullptr);
}

BELVO_TEST_MAIN(TestAlarmsMapProxy)

#include "tst_alarmsmapproxy.moc"
