// The alarms map page's model and grid over a real map object and its rows (checked by
// QAbstractItemModelTester): the texts and values by role, init and exit, new rows, one row's
// change, and the object going while the grid shows it.
#include "AlarmsMapRig.h"

#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/alarms/AlarmsMapGridSFModel.h"
#include "ui/views/alarms/AlarmsMapModel.h"

#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace AlarmsMapTest;
using Vesk::Orvel::Engine::AlarmsMapGrid;
using Vesk::Orvel::Engine::AlarmsMapGridSFModel;
using Vesk::Orvel::Engine::AlarmsMapModel;
using Vesk::Orvel::Logic::Entities::IEntity;

// Checks the table model the alarms map page shows, by driving it only through the page's model
// and a rig-built map object. Each case fills a rig, hands the rig's object to init, which creates
// the grid, and then reads the grid by role or counts its signals with spies. Later changes reach
// the grid through the object's signals: added rows come in as inserts, cell changes as
// dataChanged, and the object's destruction as one reset. No state is shared between cases, since
// rig, model and grid are made anew in each.
class TestAlarmsMapGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void values();
    void initAndExit();
    void newRows();
    void oneRowChanged();
    void objectGoes();
};

// Without a language pack every text is its key.
void TestAlarmsMapGrid::texts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("alarmText");
    QTest::addColumn<QString>("acceptText");
    // The count of 3 leaves no trace in the text here: a number is shown only for status 4.
    QTest::newRow("Alarmed") << 0 << qint64(3) << "enumAlertStatusAlarmed" << "acceptStatusNotAccepted";
    QTest::newRow("Invalid") << 1 << qint64(3) << "generalValueStatusInvalid" << "";
    QTest::newRow("Empty") << 2 << qint64(-1) << "generalValueStatusEmpty" << "";
    QTest::newRow("Accepted reads as alarmed") << 3 << qint64(0) << "enumAlertStatusAlarmed" << "acceptStatusAccepted";
    // The number shown is one more than the count, so 4 reads as 5; at 0 or below the text carries
    // no number at all.
    QTest::newRow("Unaccepted, count 4") << 4 << qint64(4) << "enumAlertStatusNormal" << "acceptStatusMissed: 5";
    QTest::newRow("Unaccepted, count 0") << 4 << qint64(0) << "enumAlertStatusNormal" << "acceptStatusMissed";
    QTest::newRow("Unaccepted, count -1") << 4 << qint64(-1) << "enumAlertStatusNormal" << "acceptStatusMissed";
    QTest::newRow("Normal") << 5 << qint64(7) << "enumAlertStatusNormal" << "";
    // A number outside 0 to 5 has no text for either role, yet StatusRole still hands it out
    // unchanged, as texts() checks for each row.
    QTest::newRow("beyond the statuses") << 6 << qint64(2) << "" << "";
    QTest::newRow("below the statuses") << -1 << qint64(2) << "" << "";
}

// Runs once per row of texts_data(), each time with a map of a single row. The grid has to be
// fetched after init, because grid() is null before it.
void TestAlarmsMapGrid::texts()
{
    QFETCH(int, status);
    QFETCH(qint64, count);
    QFETCH(QString, alarmText);
    QFETCH(QString, acceptText);
    Rig rig;
    RowValues values{QStringLiteral("Smoke")};
    values.status = status;
    values.alarmCount = count;
    rig.add(values);
    AlarmsMapModel model;
    model.init(rig.object);
    const QModelIndex row = model.grid()->index(0, 0);
    QCOMPARE(row.data(AlarmsMapGrid::AlarmStatusRole).toString(), alarmText);
    QCOMPARE(row.data(AlarmsMapGrid::AcceptStatusRole).toString(), acceptText);
    QCOMPARE(row.data(AlarmsMapGrid::StatusRole).toInt(), status);
}

void TestAlarmsMapGrid::values()
{
    Rig rig;
    EngineryObject* device = rig.device();
    RowValues values{QStringLiteral("Gas alarm"), AlarmsMapStatus::Accepted, QStringLiteral("Boiler room"), 7,
                 QStringLiteral("Gas detector")};
    values.alarmCount = 2;
    // The two times differ, as do the two display names below, so roles that mixed up the alarm
    // and the acceptance would fail the comparisons.
    values.alarmTimestamp = at(1);
    values.acceptTimestamp = at(2);
    AlarmsMapRow* made = rig.add(values, device);
    made->d.alarmDisplayName = QStringLiteral("Panel 2");
    made->d.acceptDisplayName = QStringLiteral("Operator");
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGrid* grid = model.grid();
    // The tester checks the grid at once and again on its signals, and reports a broken model rule
    // as a failure of this test case.
    QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(grid->parent(), &model);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columnCount(), 12);
    const QHash<int, QByteArray> names = grid->roleNames();
    QCOMPARE(names.size(), 12);
    // Roles are written as numbers here and below to pin the values themselves: twelve of them,
    // running from 256 to 267 without a gap. Inserting one in the middle of the enum would shift
    // the rest and fail here.
    QCOMPARE(names.value(256), QByteArray("ENTITY"));
    QCOMPARE(names.value(261), QByteArray("ALARMSTATUS"));
    QCOMPARE(names.value(267), QByteArray("STATUS"));

    const QModelIndex row = grid->index(0, 0);
    QCOMPARE(row.data(256).value<IEntity*>(), device);
    QCOMPARE(row.data(257).toString(), QStringLiteral("Boiler room"));
    QCOMPARE(row.data(258).toInt(), 7);
    QCOMPARE(row.data(259).toString(), QStringLiteral("Gas detector"));
    QCOMPARE(row.data(260).toString(), QStringLiteral("Gas alarm"));
    QCOMPARE(row.data(262).toDateTime(), at(1));
    QCOMPARE(row.data(263).toString(), QStringLiteral("Panel 2"));
    QCOMPARE(row.data(265).toDateTime(), at(2));
    QCOMPARE(row.data(266).toString(), QStringLiteral("Operator"));
    QCOMPARE(row.data(267).toInt(), int(AlarmsMapStatus::Accepted));
    // Roles outside the table and rows outside the grid give nothing.
    QVERIFY(!row.data(255).isValid());
    // 255 and 268 lie directly beside the two ends of the role range, where a bounds check off by
    // one would show.
    QVERIFY(!row.data(268).isValid());
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    QVERIFY(!grid->index(1, 0).data(257).isValid());
    QCOMPARE(grid->getRow(0), made);
    QCOMPARE(grid->getRow(1), nullptr);
    QCOMPARE(grid->getRow(-1), nullptr);

    // A device that went leaves its row with a null entity.
    rig.dropDevice(device);
    QCOMPARE(row.data(256).value<IEntity*>(), nullptr);
    // The device name outlives the device, so showing it must not depend on the entity pointer,
    // which is null by now.
    QCOMPARE(row.data(259).toString(), QStringLiteral("Gas detector"));
}

void TestAlarmsMapGrid::initAndExit()
{
    Rig rig;
    Rig other(2);
    rig.add({QStringLiteral("Smoke")});
    AlarmsMapModel model;
    QCOMPARE(model.grid(), nullptr);
    // The spy counts through the whole case: 1 after the first init, still 1 after the repeated
    // one, 2 for the other object, then one more for each of the three exits, whether or not a
    // grid went, which makes 5.
    QSignalSpy changed(&model, &AlarmsMapModel::gridChanged);

    model.init(rig.object);
    QCOMPARE(changed.count(), 1);
    // A QPointer turns null when its grid is destroyed, so the checks below can tell a deleted
    // grid from one merely replaced.
    QPointer<AlarmsMapGrid> first = model.grid();
    QVERIFY(first);
    QCOMPARE(first->object(), rig.object.data());
    QCOMPARE(first->rowCount(), 1);

    // The object already shown: nothing happens.
    model.init(rig.object);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.grid(), first.data());

    // Another object: one grid, over that object.
    model.init(other.object);
    QCOMPARE(changed.count(), 2);
    // No event loop has run since init, so the old grid must be deleted at once, not left to a
    // deferred delete.
    QVERIFY(!first);
    QVERIFY(model.grid());
    QCOMPARE(model.grid()->object(), other.object.data());
    QCOMPARE(model.findChildren<AlarmsMapGrid*>().size(), 1);

    // exit with an object not shown only announces.
    QPointer<AlarmsMapGrid> second = model.grid();
    model.exit(rig.object);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(model.grid(), second.data());

    model.exit(other.object);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(model.grid(), nullptr);
    QVERIFY(!second);
    // The grid is gone and so are its connections.
    other.add({QStringLiteral("Gas")});
    Q_EMIT other.object->cellsChanged(0, QSet<int>{5});
    model.exit(nullptr);
    QCOMPARE(changed.count(), 5);
}

void TestAlarmsMapGrid::newRows()
{
    Rig rig;
    rig.add({QStringLiteral("a")});
    rig.add({QStringLiteral("b")});
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGrid* grid = model.grid();
    QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->rowCount(), 2);
    QSignalSpy inserted(grid, &QAbstractItemModel::rowsInserted);

    AlarmsMapRow* c = rig.add({QStringLiteral("c")});
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row; a single row added after
    // two gives 2 and 2.
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    QCOMPARE(grid->getRow(2), c);

    // Nothing new: nothing happens.
    grid->rowsChanged();
    QCOMPARE(inserted.count(), 1);

    // Rows the object gained without a word come in together at the next signal.
    QSignalSpy objectRows(rig.object.data(), &AlarmsMapObject::rowsChanged);
    {
        // Blocking the object's signals lets it gain rows the grid hears nothing of. The blocker
        // must go out of scope before "f" is added, or that signal would be lost too.
        const QSignalBlocker quiet(rig.object.data());
        rig.add({QStringLiteral("d")});
        rig.add({QStringLiteral("e")});
    }
    QCOMPARE(objectRows.count(), 0);
    // The grid reports the rows it has announced, not those the object holds (five by now); a
    // count that grew without an insert would break the views on it.
    QCOMPARE(grid->rowCount(), 3);
    rig.add({QStringLiteral("f")});
    QCOMPARE(inserted.count(), 2);
    // The grid catches up from its own count to the object's: it had 3 and the object has 6, so
    // one insert covers rows 3 to 5.
    QCOMPARE(inserted.at(1).at(1).toInt(), 3);
    QCOMPARE(inserted.at(1).at(2).toInt(), 5);
    QStringList units;
    for (int r = 0; r < grid->rowCount(); ++r)
        units << grid->index(r, 0).data(AlarmsMapGrid::UnitRole).toString();
    QCOMPARE(units, (QStringList{"a", "b", "c", "d", "e", "f"}));
}

void TestAlarmsMapGrid::oneRowChanged()
{
    Rig rig;
    rig.add({QStringLiteral("a"), AlarmsMapStatus::Alarmed});
    AlarmsMapRow* b = rig.add({QStringLiteral("b"), AlarmsMapStatus::Alarmed});
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGrid* grid = model.grid();
    QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(grid, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(grid, &QAbstractItemModel::modelReset);

    rig.setStatus(b, AlarmsMapStatus::Normal);
    QCOMPARE(changed.count(), 1);
    const QModelIndex at = grid->index(1, 0);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), at);
    QCOMPARE(changed.at(0).at(1).toModelIndex(), at);
    const QVector<int> roles = changed.at(0).at(2).value<QVector<int>>();
    // Every role but 256, the entity, is named as changed.
    QCOMPARE(roles, (QVector<int>{257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267}));
    QCOMPARE(at.data(AlarmsMapGrid::AlarmStatusRole).toString(), QStringLiteral("enumAlertStatusNormal"));

    // Whatever the cells, the whole row is refreshed; a row the grid lacks is no index.
    Q_EMIT rig.object->cellsChanged(0, QSet<int>{6});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toModelIndex(), grid->index(0, 0));
    // The grid has rows 0 and 1, so 2 is the first number past its end; neither it nor -1 may lead
    // to a dataChanged.
    Q_EMIT rig.object->cellsChanged(2, QSet<int>{5});
    Q_EMIT rig.object->cellsChanged(-1, QSet<int>{5});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(reset.count(), 0);
}

void TestAlarmsMapGrid::objectGoes()
{
    // A new project loaded with the page open: the old map object and its rows go, the page's
    // grid and proxy stay and must read none of them.
    Rig rig;
    rig.add({QStringLiteral("a"), AlarmsMapStatus::Alarmed});
    rig.add({QStringLiteral("b"), AlarmsMapStatus::Accepted});
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGrid* grid = model.grid();
    AlarmsMapGridSFModel proxy;
    proxy.setSourceModel(grid);
    QAbstractItemModelTester gridTester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Both rows pass the proxy's starting filter, which lets through Alarmed and Accepted.
    QCOMPARE(proxy.rowCount(), 2);
    QSignalSpy reset(grid, &QAbstractItemModel::modelReset);

    // The object is destroyed under a live grid and proxy; the single reset makes the proxy drop
    // its rows as well.
    delete rig.object.data();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->object(), nullptr);
    QCOMPARE(grid->getRow(0), nullptr);
    QCOMPARE(proxy.rowCount(), 0);
    // 0 is also the value of Alarmed, so for a row that is not there it says nothing about an
    // alarm; the row count does.
    QCOMPARE(proxy.status(0), 0);
    QCOMPARE(proxy.entity(0), nullptr);
    proxy.accept(0);
    // Calling the slot by hand shows that it copes with having no object to count rows in.
    grid->rowsChanged();
    QCOMPARE(grid->rowCount(), 0);

    // The page's exit names the object it got from the context, whatever that is by now.
    Rig next(2);
    // The grid shows no object now, so this one does not match and the emptied grid stays until
    // the next init.
    model.exit(next.object);
    QCOMPARE(model.grid(), grid);
    // This init replaces the grid, so the local pointer must not be used after it; the last check
    // asks the model again.
    model.init(next.object);
    QCOMPARE(model.grid()->object(), next.object.data());
}

BELVO_TEST_MAIN(TestAlarmsMapGrid)

#include "tst_alarmsmapgrid.moc"
