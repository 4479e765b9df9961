// The history model over the real journal sources of the real history entity, its grid (checked
// by QAbstractItemModelTester) and its period limiter.
#include "history/JournalFixture.h"

#include "app/settings/CoreOptions.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"
#include "history/journal/JournalDSrcWriter.h"
#include "support/TestMain.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"
#include "ui/views/history/HistoryModel.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace JournalTest;
using Vesk::Orvel::UnexpectedRowView;
using Vesk::Orvel::Engine::HistoryGrid;
using Vesk::Orvel::Engine::HistoryGridPeriodLimiter;
using Vesk::Orvel::Engine::HistoryGridRow;
using Vesk::Orvel::Engine::HistoryGridRowPrivate;
using Vesk::Orvel::Engine::HistoryModel;
using Vesk::Orvel::System::CoreOptions;

namespace {

// Drives the history model, its grid and the period limiter and checks what they show and signal.
// Most tests attach an assistant to a model with add(), which sends a query; the answer given to
// the entity then passes through the journal writer, a child object of the model, into the grid's
// rows. Freeing a writer or a row is posted to the event queue, so tests flush deferred deletes
// before they count or look for survivors. The limiter is also tested alone: its setters only
// prepare a period, and apply() makes it count. The program options are shared by all tests and
// set again before each one.
constexpr int kMax = JournalDSrcWriter::kQuerySent;

// Writers are found as direct children of the model, so one that is only waiting for its deferred
// delete is still counted. Call flushDeletes() first where a writer may have been let go.
int writersOf(const HistoryModel& model)
{
    return model.findChildren<JournalDSrcWriter*>(QString(), Qt::FindDirectChildrenOnly).size();
}

// Runs the pending deleteLater() calls at once, for every object of this thread. The test bodies
// do not return to an event loop between their steps, so without this the objects would outlive
// the checks.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two history entities, each with a view's assistant (an entity keeps one at a time).
struct Setup
{
    History history;
    History other;
    QObject viewA;
    QObject viewB;
    // Borrowed from the entities: Setup does not delete them. The views are declared after the
    // entities and so are destroyed before them.
    JournalAssistant* a = nullptr;
    JournalAssistant* b = nullptr;

    Setup()
    {
        a = history.entity->assistant(&viewA);
        b = other.entity->assistant(&viewB);
    }
};

} // namespace

class TestHistoryGrid : public QObject
{
    Q_OBJECT

    CoreOptions* m_options = nullptr;

private Q_SLOTS:
    // The options object is a child of the test object, so one instance serves all the tests.
    void initTestCase() { m_options = new CoreOptions(this); }
    void init()
    {
        // progress() and droppedRecordKeepsSlot() change these options; setting them before every
        // test keeps one test's values out of the next.
        m_options->setUnexpectedRowView(UnexpectedRowView::Show);
        m_options->setPageQueryLimit(100);
        m_options->setPendingQueryTimeout(30000);
    }

    void newModel();
    void addTwiceMakesOneWriter();
    void removeOfAnotherAssistant();
    void releaseKeepsGrid();
    void addAnotherDetachesCurrent();
    void recordsMirrored();
    void noWriter();
    void destroyedWhileAttached();
    void progress();
    void droppedRecordKeepsSlot();
    void roles();
    void batches();
    void limiterPending();
    void limiterActive();
    void limiterRange();
    void defaultRange_data();
    void defaultRange();
    void fromQml();
};

void TestHistoryGrid::newModel()
{
    HistoryModel model;
    // The largest int, written out here instead of through kMax. It is above zero, which is why
    // the QML binding in fromQml() reads as busy before anything is attached.
    QCOMPARE(model.progress(), 2147483647);
    QVERIFY(!model.grid());
    // The period's ends come from the grid's limiter, and there is no grid yet.
    QVERIFY(!model.from().isValid());
    QVERIFY(!model.to().isValid());
    QVERIFY(!model.isActive());
    // The writer finds the model as a journal model through its meta-object too.
    QVERIFY(model.qt_metacast("Logic::Entities::IJournalModel"));
    // Nothing is checked after this call: the point is that a change reported while the model has
    // no grid returns normally.
    model.dataChanged(false, -1, 0);
}

// Adding the assistant that is already attached must change nothing: same grid object, one signal,
// one writer and one query.
void TestHistoryGrid::addTwiceMakesOneWriter()
{
    Setup s;
    HistoryModel model;
    QSignalSpy grids(&model, &HistoryModel::gridChanged);
    model.add(s.a);
    HistoryGrid* grid = model.grid();
    QVERIFY(grid);
    model.add(s.a);
    QCOMPARE(model.grid(), grid);
    QCOMPARE(grids.count(), 1);
    QCOMPARE(writersOf(model), 1);
    // A second add() that queried again would leave two requests here.
    QCOMPARE(s.history.requests().size(), 1);
    // The first query asks for the latest records: the period is not in force.
    QVERIFY(!model.isActive());
    // The model passes on the limiter's start even while the period is inactive.
    QCOMPARE(model.from(), grid->periodLimiter()->from());
}

void TestHistoryGrid::removeOfAnotherAssistant()
{
    Setup s;
    HistoryModel model;
    model.add(s.a);
    HistoryGrid* grid = model.grid();
    // The spies are made after add(), so they count only what remove() emits.
    QSignalSpy grids(&model, &HistoryModel::gridChanged);
    QSignalSpy intervals(&model, &HistoryModel::intervalChanged);
    model.remove(s.b);
    // The grid signal is emitted even though the grid stays the same object, while the interval
    // signal is not.
    QCOMPARE(grids.count(), 1);
    QCOMPARE(intervals.count(), 0);
    QCOMPARE(model.grid(), grid);
    // If remove() had scheduled the writer's deletion, this would carry it out, so that the count
    // below would show it.
    flushDeletes();
    QCOMPARE(writersOf(model), 1);
    // Still attached: an answer reaches the grid.
    s.history.answerWith(answer(records(2)));
    QCOMPARE(grid->rowCount(), 2);
}

// release() cuts the model off from the journal but keeps the grid object for its views; remove()
// is what takes the grid away.
void TestHistoryGrid::releaseKeepsGrid()
{
    Setup s;
    HistoryModel model;
    model.add(s.a);
    HistoryGrid* grid = model.grid();
    model.release();
    QCOMPARE(model.grid(), grid);
    // The released writer goes through a deferred delete, so the count is right only after the
    // flush.
    flushDeletes();
    QCOMPARE(writersOf(model), 0);
    // The entity still gets its answer, but no writer of this model is left to pass the two
    // records on.
    s.history.answerWith(answer(records(2)));
    QCOMPARE(grid->rowCount(), 0);
    // A second release with nothing attached has to be harmless.
    model.release();
    // The reader no longer serves the model: it can be attached afresh after a remove.
    model.remove(s.a);
    QVERIFY(!model.grid());
    model.add(s.a);
    QCOMPARE(writersOf(model), 1);
}

void TestHistoryGrid::addAnotherDetachesCurrent()
{
    Setup s;
    HistoryModel model;
    model.add(s.a);
    // A guarded pointer, because add() of another assistant destroys this grid. It is null as soon
    // as add() returns, before any deferred delete is flushed.
    QPointer<HistoryGrid> first = model.grid();
    model.add(s.b);
    QVERIFY(!first);
    QVERIFY(model.grid());
    QCOMPARE(model.grid()->assistant(), s.b);
    flushDeletes();
    // One writer feeds the grid: the first assistant's reader let its writer go.
    QCOMPARE(writersOf(model), 1);
    // False means that the first reader no longer had this model registered, so there was nothing
    // to unset.
    QVERIFY(s.a->journalDS()->unsetJournalModel(&model) == false);
    // The two answers differ in size on purpose: 3 rows can come only from the second assistant, 2
    // would mean the first one, and 5 both.
    s.history.answerWith(answer(records(2)));
    s.other.answerWith(answer(records(3)));
    QCOMPARE(model.grid()->rowCount(), 3);
}

void TestHistoryGrid::recordsMirrored()
{
    Setup s;
    HistoryModel model;
    model.add(s.a);
    HistoryGrid* grid = model.grid();
    // The tester listens to the grid from here on and reports a test failure when a signal does
    // not match the rows.
    QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(grid, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(grid, &QAbstractItemModel::modelReset);
    // Three records with ids from 1 and times from at(0). They arrive in one answer and must give
    // one insert signal, not three.
    s.history.answerWith(answer(records(3, 1, 0)));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(grid->getRow(0)->d.id, 1);
    QCOMPARE(grid->getRow(2)->d.timestamp, at(2));

    // A live record older than the newest goes in between, at the writer's index.
    QPointer<HistoryGridRow> last = grid->getRow(2);
    s.history.liveRecord(record(10, 1));
    // Takes the writer's own list as the expected order, as "id@time" strings; the part before the
    // '@' is compared with the grid's ids row by row.
    const QStringList held = model.findChild<JournalDSrcWriter*>()->getRecords() ? describe(
        model.findChild<JournalDSrcWriter*>()->getRecords().data()) : QStringList();
    QCOMPARE(grid->rowCount(), held.size());
    for (int i = 0; i < held.size(); ++i)
        QCOMPARE(QString::number(grid->getRow(i)->d.id), held.at(i).section('@', 0, 0));
    // The second insert signal must name the row at which the writer holds "10@1", and that row
    // must not be the last one, which proves an insert in the middle and not an append.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.last().at(1).toInt(), held.indexOf(QStringLiteral("10@1")));
    QVERIFY(inserted.last().at(1).toInt() < held.size() - 1);
    // A newer live record is appended.
    s.history.liveRecord(record(11, 50));
    QCOMPARE(inserted.last().at(1).toInt(), grid->rowCount() - 1);
    QCOMPARE(grid->getRow(grid->rowCount() - 1)->d.id, 11);

    // A new query empties the grid with one reset; the rows go later, not while views hear of it.
    grid->periodLimiter()->setIsActive(true);
    grid->periodLimiter()->apply();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(grid->rowCount(), 0);
    // The row taken before the reset is still alive here, so a view that holds it during the reset
    // does not read freed memory; the flush then frees it.
    QVERIFY(last);
    flushDeletes();
    QVERIFY(!last);
}

// The model is registered with the reader by hand first, so add() gets no writer. The model must
// still make a grid and be removable.
void TestHistoryGrid::noWriter()
{
    Setup s;
    HistoryModel model;
    // The reader serves the model already, so it makes no second writer: the grid stays empty.
    JournalDSrcWriter* other = s.a->journalDS()->setJournalModel(&model);
    QVERIFY(other);
    model.add(s.a);
    QVERIFY(model.grid());
    s.history.answerWith(answer(records(2)));
    QCOMPARE(model.grid()->rowCount(), 0);
    // With no writer to report a page, the progress stays at its starting value.
    QCOMPARE(model.progress(), kMax);
    model.remove(s.a);
    QVERIFY(!model.grid());
}

void TestHistoryGrid::destroyedWhileAttached()
{
    // The inner block destroys the model with neither remove() nor release() called, so the
    // detaching has to follow from the destruction alone.
    Setup s;
    {
        HistoryModel model;
        model.add(s.a);
        s.history.answerWith(answer(records(2)));
        QCOMPARE(model.grid()->rowCount(), 2);
    }
    flushDeletes();
    // The reader let the model go: answers reach nobody, a new model attaches.
    s.history.answerWith(answer(records(1)));
    HistoryModel next;
    next.add(s.a);
    QCOMPARE(writersOf(next), 1);
}

void TestHistoryGrid::progress()
{
    Setup s;
    // The page size decides the numbers below: an answer of 100 records fills the page and more
    // may follow, while one of 5 is short and ends the query.
    m_options->setPageQueryLimit(100);
    HistoryModel model;
    model.add(s.a);
    QCOMPARE(model.progress(), kMax);
    QSignalSpy changes(&model, &HistoryModel::progressChanged);
    // Activating and applying the period starts a new query, which is the one that is read page by
    // page here.
    model.grid()->periodLimiter()->setIsActive(true);
    model.grid()->periodLimiter()->apply();
    s.history.answerWith(answer(records(100)));
    // After a full page the progress is the starting value less the records received, here 100.
    QCOMPARE(model.progress(), kMax - 100);
    // The second page goes on where the first one stopped, with ids from 101 and times from 100.
    // Being shorter than the page size, it brings the progress to 0.
    s.history.answerWith(answer(records(5, 101, 100)));
    QCOMPARE(model.progress(), 0);
    QVERIFY(changes.count() >= 2);

    // No answer within the pending time: the indicator stops, the rows stay.
    m_options->setPendingQueryTimeout(50);
    // The shorter timeout is set before this change is applied, so that the new query, which gets
    // no answer, runs out after 50 ms.
    model.grid()->periodLimiter()->setIsActive(false);
    model.grid()->periodLimiter()->apply();
    // The smallest int marks a query that timed out. It is written as a difference because
    // 2147483648 does not fit an int before the minus is applied. The macro runs the event loop
    // while it waits, which lets the timer fire.
    QTRY_COMPARE_WITH_TIMEOUT(model.progress(), -2147483647 - 1, 5000);
}

void TestHistoryGrid::droppedRecordKeepsSlot()
{
    m_options->setUnexpectedRowView(UnexpectedRowView::Drop);
    Setup s;
    HistoryModel model;
    model.add(s.a);
    HistoryGrid* grid = model.grid();
    QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // No project is loaded: the devices are unknown and, dropped, leave empty slots.
    s.history.answerWith(answer(records(2)));
    // Both records count as rows though neither has a row object. The empty slots keep the grid's
    // row numbers equal to the writer's indexes.
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(!grid->getRow(0));
    // A row number outside the grid gives null just as an empty slot does, so callers cannot tell
    // the two apart by the pointer.
    QVERIFY(!grid->getRow(-1));
    QVERIFY(!grid->getRow(2));
    // Covers the whole role range, including 263, which has no name. An empty slot has to answer
    // each role with an invalid value.
    for (int role = 256; role <= 268; ++role)
        QVERIFY(!grid->data(grid->index(1), role).isValid());
    s.history.answerWith(answer(records(1, 5, 10)));
    // The new query resets the grid while it holds empty slots, so the clean-up has to pass over
    // null pointers.
    model.grid()->periodLimiter()->setIsActive(true);
    model.grid()->periodLimiter()->apply();
    QCOMPARE(grid->rowCount(), 0);
}

// Pins the role numbers and names, since QML delegates look roles up by name. Role 263 is readable
// but left out of the names, and the 12 columns match the 12 named roles.
void TestHistoryGrid::roles()
{
    HistoryModel model;
    HistoryGrid grid(&model, nullptr);
    const QHash<int, QByteArray> names = grid.roleNames();
    const QHash<int, QByteArray> expected{{256, "ISHIDDEN"},   {257, "ISDUVOVODAZ"}, {258, "ID"},
                                          {259, "TIMESTAMP"},  {260, "EVENTTYPE"},   {261, "UNIT"},
                                          {262, "VALUE"},      {264, "LOCATION"},    {265, "ENTITYNAME"},
                                          {266, "ENGINERYTYPE"}, {267, "DUVOVODAZTYPE"}, {268, "DISPLAYNAME"}};
    QCOMPARE(names, expected);
    QCOMPARE(grid.columnCount(), 12);

    HistoryGridRowPrivate device;
    device.id = 7;
    device.invalid = true;
    device.engineryType = 70;
    device.duvovodazType = 9;
    // The group copies the device's enginery type of 70, so the value read below shows which field
    // the role takes.
    HistoryGridRowPrivate group = device;
    group.isDuvovodaz = true;
    group.invalid = false;
    grid.append({new HistoryGridRow(device, &grid), new HistoryGridRow(group, &grid)});
    QCOMPARE(grid.data(grid.index(0), 263), QVariant(true));
    QCOMPARE(grid.data(grid.index(1), 263), QVariant(false));
    QCOMPARE(grid.data(grid.index(0), 266).toInt(), 70);
    // For a group the enginery type role shows the duvovodaz type, 9, and not its own 70; for a
    // device it shows the 70.
    QCOMPARE(grid.data(grid.index(1), 266).toInt(), 9);
    QCOMPARE(grid.data(grid.index(1), 267).toInt(), 9);
    QCOMPARE(grid.data(grid.index(0), 258).toLongLong(), 7);
    QVERIFY(!grid.data(grid.index(0), Qt::DisplayRole).isValid());
    // 255 and 269 are the neighbours of the role range 256 to 268.
    QVERIFY(!grid.data(grid.index(0), 255).isValid());
    QVERIFY(!grid.data(grid.index(0), 269).isValid());
    QVERIFY(!grid.data(QModelIndex(), 258).isValid());
    QVERIFY(!grid.data(grid.index(0).sibling(0, 0), 300).isValid());
}

void TestHistoryGrid::batches()
{
    HistoryModel model;
    HistoryGrid grid(&model, nullptr);
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Each change is written down as "+first..last", "-first..last" or "reset", so that one list
    // checks the kind, the rows and the order of the signals.
    QStringList events;
    connect(&grid, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&](const QModelIndex&, int f, int l) { events << QStringLiteral("+%1..%2").arg(f).arg(l); });
    connect(&grid, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex&, int f, int l) { events << QStringLiteral("-%1..%2").arg(f).arg(l); });
    connect(&grid, &QAbstractItemModel::modelAboutToBeReset, this, [&] { events << QStringLiteral("reset"); });
    // The grid is the parent of each row, so rows that the test takes out are still freed with the
    // grid.
    const auto rowOf = [&](qint64 id) {
        HistoryGridRowPrivate d;
        d.id = id;
        return new HistoryGridRow(d, &grid);
    };
    const auto ids = [&] {
        QStringList out;
        for (int i = 0; i < grid.rowCount(); ++i)
            out << (grid.getRow(i) ? QString::number(grid.getRow(i)->d.id) : QStringLiteral("-"));
        return out.join(' ');
    };
    // Empty batches must emit nothing: begin and end calls for zero rows would announce an invalid
    // range. The event list below starts with the first real append.
    grid.append({});
    grid.insert({}, 0);
    grid.remove(0, 0);
    grid.append({rowOf(1), nullptr, rowOf(4)});
    // Going in at row 1, the two rows push the null slot and row 4 down, from "1 - 4" to "1 2 3 -
    // 4".
    grid.insert({rowOf(2), rowOf(3)}, 1);
    QCOMPARE(ids(), QStringLiteral("1 2 3 - 4"));
    HistoryGridRow* two = grid.getRow(1);
    // The arguments are a first row and a count: rows 1 and 2 go, signalled as "-1..2". The row
    // objects stay alive, so the pointer taken before remains usable.
    grid.remove(1, 2);
    QCOMPARE(ids(), QStringLiteral("1 - 4"));
    // Taken out, not freed.
    QCOMPARE(two->parent(), &grid);
    grid.clear();
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(events, QStringList({"+0..2", "+1..2", "-1..2", "reset"}));

    // Without a writer: the removed rows are freed later, null slots skipped.
    events.clear();
    grid.append({rowOf(5), nullptr, rowOf(6), rowOf(7)});
    QPointer<HistoryGridRow> six = grid.getRow(2);
    QPointer<HistoryGridRow> seven = grid.getRow(3);
    // Starting from "5 - 6 7", two slots from index 1 go: the null one and row 6. Unlike remove(),
    // this path also schedules the rows for deletion.
    grid.updateData(nullptr, 1, 2);
    QCOMPARE(ids(), QStringLiteral("5 7"));
    QVERIFY(six);
    flushDeletes();
    QVERIFY(!six);
    // An index of -1 empties the whole grid with a reset instead of a remove signal.
    grid.updateData(nullptr, -1, 0);
    QCOMPARE(grid.rowCount(), 0);
    flushDeletes();
    QVERIFY(!seven);
    QCOMPARE(events, QStringList({"+0..3", "-1..2", "reset"}));
}

// Setters signal at once, but apply() compares with the period applied last. Moving the start back
// 60 seconds and then forward again gives two change signals and no new interval.
void TestHistoryGrid::limiterPending()
{
    HistoryGridPeriodLimiter limiter(nullptr);
    QSignalSpy intervals(&limiter, &HistoryGridPeriodLimiter::intervalChanged);
    QSignalSpy froms(&limiter, &HistoryGridPeriodLimiter::fromChanged);
    const QDateTime a = limiter.from();
    const QDateTime b = a.addSecs(-60);
    limiter.setFrom(b);
    limiter.setFrom(a);
    QCOMPARE(froms.count(), 2);
    limiter.apply();
    QCOMPARE(intervals.count(), 0);
    // The same instant in another zone is no change.
    limiter.setFrom(a.toUTC());
    QCOMPARE(froms.count(), 2);
    // Clearing a valid end is a change and gives one interval; clearing it again compares null
    // with null and gives none.
    limiter.setTo(QDateTime());
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
    limiter.setTo(QDateTime());
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
}

// The active flag is also part of what apply() compares, so switching it alone is enough to report
// a new interval, once.
void TestHistoryGrid::limiterActive()
{
    HistoryGridPeriodLimiter limiter(nullptr);
    QVERIFY(!limiter.isActive());
    QSignalSpy intervals(&limiter, &HistoryGridPeriodLimiter::intervalChanged);
    QSignalSpy actives(&limiter, &HistoryGridPeriodLimiter::isActiveChanged);
    limiter.setIsActive(true);
    limiter.setIsActive(true);
    QCOMPARE(actives.count(), 1);
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
    // Off and on again before apply() ends at the state already applied, so the count stays at 1.
    limiter.setIsActive(false);
    limiter.setIsActive(true);
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
}

void TestHistoryGrid::limiterRange()
{
    HistoryGridPeriodLimiter limiter(nullptr);
    QStringList order;
    connect(&limiter, &HistoryGridPeriodLimiter::fromChanged, this, [&] { order << "from"; });
    connect(&limiter, &HistoryGridPeriodLimiter::toChanged, this, [&] { order << "to"; });
    connect(&limiter, &HistoryGridPeriodLimiter::rangeChanged, this, [&] { order << "range"; });
    const QDateTime from = limiter.from().addDays(-1);
    const QDateTime to = limiter.to().addDays(-1);
    limiter.setRange(Vesk::Orvel::QDateTimeRange(from, to));
    // Each end's change passes on as a range change (connected first, so heard first).
    QCOMPARE(order, QStringList({"range", "from", "range", "to"}));
    QCOMPARE(limiter.range().from(), from);
    QCOMPARE(limiter.range().to(), to);
    order.clear();
    // Setting an equal range must stay silent on all three signals, or bindings that write the
    // range back would keep running.
    limiter.setRange(Vesk::Orvel::QDateTimeRange(from, to));
    QVERIFY(order.isEmpty());
    QSignalSpy intervals(&limiter, &HistoryGridPeriodLimiter::intervalChanged);
    // Both ends moved, yet apply() reports them as one interval.
    limiter.apply();
    QCOMPARE(intervals.count(), 1);
    limiter.resetRange();
    QCOMPARE(limiter.to().time().msec(), 0);
    // One hour and one second: the end is moved up to the next whole second, while the start is an
    // hour before the current one.
    QCOMPARE(limiter.from().msecsTo(limiter.to()), 3601000);
    // The reset itself is only pending too; the ends moved forward by a day, so applying them
    // counts as a second interval.
    limiter.apply();
    QCOMPARE(intervals.count(), 2);
}

void TestHistoryGrid::defaultRange_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::newRow("250 ms") << QTime(12, 0, 0, 250) << QTime(11, 0, 0) << QTime(12, 0, 1);
    // The start drops the milliseconds and goes back an hour, from 11:59:59.999 to 10:59:59; the
    // end is the second after 11:59:59, which is 12:00:00.
    QTest::newRow("999 ms") << QTime(11, 59, 59, 999) << QTime(10, 59, 59) << QTime(12, 0, 0);
    // A time with no milliseconds still gets a second added, so the end is 12:00:01 and not
    // 12:00:00.
    QTest::newRow("whole second") << QTime(12, 0, 0) << QTime(11, 0, 0) << QTime(12, 0, 1);
}

void TestHistoryGrid::defaultRange()
{
    QFETCH(QTime, now);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    const QDate day(2026, 5, 4);
    // The current time is passed in, so the result does not depend on the clock. The times lie far
    // enough from midnight for both ends to fall on the same day.
    const Vesk::Orvel::QDateTimeRange range = HistoryGridPeriodLimiter::defaultRangeAt(QDateTime(day, now));
    QCOMPARE(range.from(), QDateTime(day, from));
    QCOMPARE(range.to(), QDateTime(day, to));
}

void TestHistoryGrid::fromQml()
{
    // The types have to be registered before the component's import of Orvel is resolved.
    Vesk::Orvel::Engine::registerViewsQmlTypes();
    Setup s;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        import Orvel 1.0
        VeskHistoryM {
            property bool busy: progress > 0
            property bool hasGrid: grid !== null
            property bool periodInForce: grid ? grid.periodLimiter.isActive : true
            function show(assistant) { add(assistant) }
            function applyPeriod() { grid.periodLimiter.isActive = true; grid.periodLimiter.apply() }
        }
    )", QUrl(QStringLiteral("qrc:/HistoryModelTest.qml")));
    // Declared after the engine and the entities, so the model is destroyed before both.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("busy").toBool());
    QVERIFY(!object->property("hasGrid").toBool());
    // Arguments of a function written in QML are passed as QVariant, so the assistant pointer is
    // wrapped before the call.
    QVERIFY(QMetaObject::invokeMethod(object.get(), "show", Q_ARG(QVariant, QVariant::fromValue(s.a))));
    QVERIFY(object->property("hasGrid").toBool());
    // The binding falls back to true without a grid, so false shows that it was evaluated again
    // when the grid appeared.
    QVERIFY(!object->property("periodInForce").toBool());
    QVERIFY(QMetaObject::invokeMethod(object.get(), "applyPeriod"));
    QVERIFY(object->property("periodInForce").toBool());
    // One request comes from add() and one from applying the period.
    QCOMPARE(s.history.requests().size(), 2);

    QQmlComponent grid(&engine);
    grid.setData("import Orvel 1.0\nHistoryGrid {}\n", QUrl(QStringLiteral("qrc:/HistoryGridTest.qml")));
    // The type is known to QML but cannot be created there, so create() gives null and the error
    // carries the registered reason.
    QVERIFY(!grid.create());
    QVERIFY2(grid.errorString().contains(QStringLiteral("History grid uncreatable")), qPrintable(grid.errorString()));
}

BELVO_TEST_MAIN(TestHistoryGrid)
#include "tst_historygrid.moc"
