/*
 * Runs AlertsModel through inserts, removes and clears, and checks three things: the order of its
 * rows, the row signals it sends and what its roles return. The expected order is alarmed rows
 * first, then newer events, then smaller device ids, then smaller funits, and on a full tie the
 * row that came first. A fixed table of step strings covers single cases, and a seeded random run
 * compares the model with a sorted reference. Both read the model back through rows(), which also
 * checks that position() finds each row where it stands. The last test deletes a source whose row
 * is still listed.
 */
#include "entities/core/alerts/IAlertNode.h"
#include "ui/views/alerts/AlertsModel.h"

#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using Vesk::Orvel::Engine::AlertsModel;
using Vesk::Orvel::Logic::Entities::IAlertNode;
using Vesk::Orvel::Logic::Entities::IEntity;

namespace {

class Device : public IEntity
{
    Q_OBJECT
public:
    explicit Device(int id) : IEntity(id, QUuid(), QString(), nullptr) {}
    int entityType() const override { return 0; }
};

// A source of alerts, of a device it owns (none for an id below 0).
class Node : public IAlertNode
{
    Q_OBJECT
public:
    explicit Node(int devId = -1) : IAlertNode(nullptr)
    {
        if (devId >= 0)
            m_device = std::make_unique<Device>(devId);
    }
    void accept(const QString&) override {}
    // Null for a node without a device; the tables expect such a node to order as device id -1.
    // The node stays the owner of what it returns.
    IEntity* entity() const override { return m_device.get(); }

private:
    std::unique_ptr<Device> m_device;
};

// Steps count their minutes from here: "@-5" is 08:00 and "@9" is 08:14 of the same day.
const QDateTime kEvent(QDate(2026, 3, 1), QTime(8, 5));

// Nodes 0 and 1 have no device, 2 and 4 are sources of device 5, 3 of device 3.
struct Nodes
{
    // n2 and n4 hold two separate Device objects with equal ids, so a tie between them can only
    // come from the id and not from a shared pointer.
    Node n0, n1, n2{5}, n3{3}, n4{5};
    // The place in this list is the node number used in the step strings and in the output of
    // rows().
    QList<Node*> all() { return {&n0, &n1, &n2, &n3, &n4}; }
};

// The rows as "<node>:<funit>", top first; each must be found at its own place.
QStringList rows(const AlertsModel& model, const QList<Node*>& nodes)
{
    QStringList listed;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        auto* node = qvariant_cast<IAlertNode*>(model.data(at, AlertsModel::ObjectRole));
        const QString funit = model.data(at, AlertsModel::FunitRole).toString();
        // The downcast holds because the tests insert nothing but Node objects. A pointer that is
        // not in the list would read as node -1.
        listed << QStringLiteral("%1:%2").arg(nodes.indexOf(static_cast<Node*>(node))).arg(funit);
        // A wrong position adds an entry of its own, so the comparison with the expected rows
        // fails and the message shows where the pair was found.
        if (model.position(node, funit) != row)
            listed << QStringLiteral("(found at %1)").arg(model.position(node, funit));
    }
    return listed;
}

// Every signal of the model's rows as "i<row>", "r<row>" and "c" (reset).
void listen(AlertsModel& model, QObject* context, QStringList& heard)
{
    // Only the first row of a change is written down; randomSteps() is the test that checks that a
    // change covers a single row.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, context,
                     [&heard](const QModelIndex&, int first) { heard << QStringLiteral("i%1").arg(first); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, context,
                     [&heard](const QModelIndex&, int first) { heard << QStringLiteral("r%1").arg(first); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, context, [&heard] { heard << "c"; });
}

} // namespace

class tst_AlertsModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls steps() once for each row that steps_data() adds.
    void steps_data();
    void steps();
    void randomSteps();
    void roles();
    void goneSource();
};

void tst_AlertsModel::steps_data()
{
    // "+n:k" inserts funit k of node n, not alarmed, at the event time; "!" after the key makes it
    // alarmed, "@m" moves its event by m minutes ("@x": no event time). "-n:k" removes, "clear".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("heard");

    // All three tie up to the device id -1, so the funit decides. "1:a" also ties with "0:a" there
    // and goes behind it, to row 1, which pushes "0:b" down.
    QTest::newRow("full tie goes after") << QStringList{"+0:a", "+0:b", "+1:a"} << QStringList{"0:a", "1:a", "0:b"}
                                         << "i0 i1 i1";
    // The old row goes before the new one comes: "r0" leaves "0:b" alone at row 0, then "i0" puts
    // "0:a" back above it.
    QTest::newRow("same pair replaces") << QStringList{"+0:a", "+0:b", "+0:a"} << QStringList{"0:a", "0:b"}
                                        << "i0 i1 r0 i0";
    QTest::newRow("same funit, other node") << QStringList{"+0:a", "+1:a"} << QStringList{"0:a", "1:a"} << "i0 i1";
    QTest::newRow("remove") << QStringList{"+0:a", "+0:b", "-0:a"} << QStringList{"0:b"} << "i0 i1 r0";
    // One remove has a known funit with the wrong node, the other a known node with the wrong
    // funit. Neither may match, and neither sends a signal.
    QTest::newRow("remove unknown") << QStringList{"+0:a", "-1:a", "-0:b"} << QStringList{"0:a"} << "i0";
    QTest::newRow("clear") << QStringList{"+0:a", "+1:b", "clear"} << QStringList() << "i0 i1 c";
    QTest::newRow("clear when empty") << QStringList{"clear"} << QStringList() << "c";
    QTest::newRow("empty funit") << QStringList{"+0:", "+0:"} << QStringList{"0:"} << "i0 r0 i0";

    QStringList tenThenAlarmed;
    QStringList tenRows{"3:z"};
    // k0 to k9 are each a minute newer than the one before, so each goes in at row 0. The expected
    // list grows at index 1, below "3:z", and ends as z, k9 down to k0. The alarmed row has the
    // oldest event and still goes on top.
    for (int n = 0; n < 10; ++n) {
        tenThenAlarmed << QStringLiteral("+2:k%1@%1").arg(n);
        tenRows.insert(1, QStringLiteral("2:k%1").arg(n));
    }
    tenThenAlarmed << "+3:z!@-5";
    QTest::newRow("alarmed after ten others") << tenThenAlarmed << tenRows << "i0 i0 i0 i0 i0 i0 i0 i0 i0 i0 i0";
    // "4:d" has the newest event of all, but the two alarmed rows hold 0 and 1, so it goes in at
    // row 2 and moves "2:c" to row 3.
    QTest::newRow("newest other after the last alarmed") << QStringList{"+2:a!@1", "+3:b!@0", "+2:c@2", "+4:d@9"}
                                                         << QStringList{"2:a", "3:b", "4:d", "2:c"} << "i0 i1 i2 i2";
    QTest::newRow("newer first") << QStringList{"+2:a@1", "+2:b@2", "+2:c@-1"} << QStringList{"2:b", "2:a", "2:c"}
                                 << "i0 i0 i2";
    // -6000 minutes is 100 hours before the base time, and still ahead of a row without any time.
    QTest::newRow("no event time is the oldest") << QStringList{"+2:a@x", "+2:b@-6000"} << QStringList{"2:b", "2:a"}
                                                 << "i0 i0";
    QTest::newRow("smaller device id first") << QStringList{"+2:a", "+3:b"} << QStringList{"3:b", "2:a"} << "i0 i0";
    QTest::newRow("no device orders as -1") << QStringList{"+3:a", "+0:b"} << QStringList{"0:b", "3:a"} << "i0 i0";
    // By code units: "B" (66) before "_" (95) before "a" (97), which no locale does.
    QTest::newRow("same device, smaller funit first") << QStringList{"+2:a", "+4:B", "+2:_"}
                                                      << QStringList{"4:B", "2:_", "2:a"} << "i0 i0 i1";
    // Inserting "4:a" again costs it its place among equals: it leaves row 0, "2:a" moves up, and
    // it returns behind that at row 1.
    QTest::newRow("two sources of a device, same funit") << QStringList{"+4:a", "+2:a", "+4:a"}
                                                         << QStringList{"2:a", "4:a"} << "i0 i1 r0 i1";
    QTest::newRow("second insert moves the row") << QStringList{"+2:a@1", "+3:b@2", "+2:a@3"}
                                                 << QStringList{"2:a", "3:b"} << "i0 i0 r1 i0";
    QTest::newRow("second insert, now alarmed") << QStringList{"+2:a@1", "+3:b@2", "+3:c@3", "+2:a!@0"}
                                                << QStringList{"2:a", "3:c", "3:b"} << "i0 i0 i0 r2 i0";
    // Before the removes the rows are 2:a, 4:c, 3:b, 0:d, so "4:c" goes from row 1 and "2:a" from
    // row 0.
    QTest::newRow("remove among others") << QStringList{"+2:a!", "+3:b@1", "+4:c@2", "+0:d@-1", "-4:c", "-2:a"}
                                         << QStringList{"3:b", "0:d"} << "i0 i1 i1 i3 r1 r0";
}

void tst_AlertsModel::steps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QFETCH(QString, heard);

    Nodes nodes;
    AlertsModel model;
    // Checks the model's structure on each of its signals and reports a breach as a failure of
    // this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList got;
    listen(model, this, got);
    // Groups are sign, node digit, funit, "!" and minutes: "+3:z!@-5" gives +, 3, z, ! and -5. A
    // funit in a step can hold neither "!" nor "@", and may be empty.
    static const QRegularExpression kStep(QStringLiteral("^([+-])(\\d):([^!@]*)(!?)(?:@(-?\\d+|x))?$"));
    QSet<QPair<int, QString>> named;
    for (const QString& step : steps) {
        if (step == "clear") {
            model.clear();
            continue;
        }
        const QRegularExpressionMatch parts = kStep.match(step);
        QVERIFY2(parts.hasMatch(), qPrintable(step));
        const int n = parts.captured(2).toInt();
        Node* node = nodes.all()[n];
        const QString funit = parts.captured(3);
        named.insert({n, funit});
        const QString minutes = parts.captured(5);
        // Without "@" the capture is empty and toInt() gives 0, which leaves the base time itself.
        const QDateTime event = minutes == "x" ? QDateTime() : kEvent.addSecs(60 * minutes.toInt());
        if (parts.captured(1) == "+")
            model.insert(node, funit, !parts.captured(4).isEmpty(), QString(), "text", QDateTime(), event);
        else
            model.remove(node, funit);
    }
    // The fetched rows hides the function of the same name, hence the leading colons.
    QCOMPARE(::rows(model, nodes.all()), rows);
    QCOMPARE(got.join(' '), heard);
    // A pair without a row is not found.
    for (const auto& pair : named) {
        if (!rows.contains(QStringLiteral("%1:%2").arg(pair.first).arg(pair.second)))
            QCOMPARE(model.position(nodes.all()[pair.first], pair.second), -1);
    }
}

// Seeded random inserts and removes against a reference that keeps the pairs in the order they
// came and sorts them stably: a row tied with others on the whole order goes after them. A list
// kept by the row signals alone follows the model, so views see every change as it is.
void tst_AlertsModel::randomSteps()
{
    // What the reference remembers of one insert; node is an index into the node list.
    struct Alert
    {
        int node;
        QString funit;
        bool alarmed;
        QDateTime event;
    };
    Nodes nodes;
    const QList<Node*> all = nodes.all();
    // Repeats the device ids of Nodes by index, with -1 for none; the two have to change together.
    const int devIds[] = {-1, -1, 5, 3, 5};
    const QStringList funits = {"a", "b", "B", "Id/1"};
    AlertsModel model;
    QStringList seen;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
        // A failed check here leaves only the lambda, but the test is still marked as failed.
        QCOMPARE(last, first);
        // Reads the new row from inside the signal, so the model must already hold its data when
        // it announces the row.
        const QModelIndex at = model.index(first);
        auto* node = static_cast<Node*>(qvariant_cast<IAlertNode*>(model.data(at, AlertsModel::ObjectRole)));
        seen.insert(first, QStringLiteral("%1:%2").arg(all.indexOf(node)).arg(model.data(at, AlertsModel::FunitRole).toString()));
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex&, int first, int last) {
        QCOMPARE(last, first);
        seen.removeAt(first);
    });
    // The fixed seed gives the same steps in each run, so a step number in a failure message can
    // be reached again.
    QRandomGenerator random(68);
    std::vector<Alert> added;
    int removes = 0;
    for (int step = 0; step < 1000; ++step) {
        const int node = random.bounded(5);
        const QString funit = funits[random.bounded(funits.size())];
        const auto same = [&](const Alert& alert) { return alert.node == node && alert.funit == funit; };
        // 0 to 5 are minutes after the base time and 6 means no event time. With so few values,
        // and 20 pairs in all, ties and replaced pairs come up often.
        const int minute = random.bounded(7);
        // Serves both branches: a remove is done with this, and an insert of a known pair is
        // appended again below, so it falls behind the rows it ties with.
        added.erase(std::remove_if(added.begin(), added.end(), same), added.end());
        if (random.bounded(10) < 3) {
            model.remove(all[node], funit);
            ++removes;
        } else {
            const QDateTime event = minute == 6 ? QDateTime() : kEvent.addSecs(60 * minute);
            const bool alarmed = random.bounded(4) == 0;
            model.insert(all[node], funit, alarmed, QString(), "text", QDateTime(), event);
            added.push_back({node, funit, alarmed, event});
        }

        std::vector<Alert> expected = added;
        std::stable_sort(expected.begin(), expected.end(), [&](const Alert& a, const Alert& b) {
            const auto key = [&](const Alert& x) {
                // Smaller sorts first: false for an alarmed row, and the negated milliseconds for
                // a newer event. Those are below zero for the times used here, so 1 puts a row
                // without a time last.
                return std::make_tuple(!x.alarmed, x.event.isValid() ? -x.event.toMSecsSinceEpoch() : 1,
                                       devIds[x.node]);
            };
            if (key(a) != key(b))
                return key(a) < key(b);
            // QString compares by code units here, which puts "B" before "a".
            return a.funit < b.funit;
        });
        QStringList want;
        for (const Alert& alert : expected)
            want << QStringLiteral("%1:%2").arg(alert.node).arg(alert.funit);
        const QStringList have = rows(model, all);
        // have is what the model returns now, seen is what its signals added up to; the two can go
        // wrong separately.
        if (have != want || seen != want)
            QFAIL(qPrintable(QStringLiteral("step %1: %2 (signals: %3) against %4")
                                     .arg(step)
                                     .arg(have.join(' '), seen.join(' '), want.join(' '))));
    }
    // Guards the run itself: about 300 removes are expected from 1000 steps, and rows must be left
    // at the end.
    QVERIFY(removes > 200);
    QVERIFY(model.rowCount() > 5);
}

void tst_AlertsModel::roles()
{
    Node node;
    AlertsModel model;
    const QDateTime date(QDate(2026, 2, 28), QTime(23, 59));
    // Being alarmed puts this row at index 0 and the keyed one at index 1. Without a key the text
    // comes back as given, markup included.
    model.insert(&node, "raw", true, QString(), "<b>Smoke</b>", date, kEvent);
    model.insert(&node, "keyed", false, "acceptStatusMissed", "ignored", QDateTime(), kEvent);

    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.size(), 7);
    QCOMPARE(model.columnCount(), 7);
    const QStringList expected = {"_object", "_funit", "_isAlarmed", "_key", "_text", "_date", "_eventDate"};
    // Ties each name to a number counted up from Qt::UserRole, so a change in the order of the
    // roles fails here.
    for (int n = 0; n < expected.size(); ++n)
        QCOMPARE(names.value(Qt::UserRole + n), expected[n].toLatin1());

    const QModelIndex raw = model.index(0);
    QCOMPARE(model.data(raw, AlertsModel::TextRole).toString(), QStringLiteral("<b>Smoke</b>"));
    QCOMPARE(model.data(raw, AlertsModel::IsAlarmedRole).toBool(), true);
    QCOMPARE(model.data(raw, AlertsModel::KeyRole).toString(), QString());
    QCOMPARE(model.data(raw, AlertsModel::DateRole).toDateTime(), date);
    QCOMPARE(model.data(raw, AlertsModel::EventDateRole).toDateTime(), kEvent);
    // No language pack here: a keyed row reads as its key.
    const QModelIndex keyed = model.index(1);
    QCOMPARE(model.data(keyed, AlertsModel::TextRole).toString(), QStringLiteral("acceptStatusMissed"));
    QVERIFY(!model.data(keyed, AlertsModel::DateRole).toDateTime().isValid());
    // Roles outside the table, the display role among them, and rows outside the list.
    QVERIFY(!model.data(keyed, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(keyed, Qt::UserRole + 7).isValid());
    QVERIFY(!model.data(model.index(2), AlertsModel::FunitRole).isValid());
    // A row has no rows beneath it.
    QCOMPARE(model.rowCount(raw), 0);
    QCOMPARE(model.columnCount(raw), 0);
}

void tst_AlertsModel::goneSource()
{
    AlertsModel model;
    // An id above the 5 of the source that goes, so that rows tied on alarm and time come after
    // it.
    Node other(7);
    // Goes as a source goes while the program runs, from the event loop.
    auto* node = new Node(5);
    const QPointer<Node> watch(node);
    // Taken while the node lives. Afterwards it serves only as a value to look the row up by, and
    // the test does not dereference it.
    IAlertNode* address = node;
    model.insert(address, "k", true, QString(), "text", QDateTime(), kEvent);
    node->deleteLater();
    // Carries out the pending deletion at once; no event loop runs inside the test function to do
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch);
    // The row no longer offers its source, and its pair still finds it.
    QCOMPARE(qvariant_cast<IAlertNode*>(model.data(model.index(0), AlertsModel::ObjectRole)), nullptr);
    // It keeps its place by the device id it had: rows that tie with it up to the id sort
    // around it without reading the gone source.
    model.insert(&other, "k", true, QString(), "text", QDateTime(), kEvent);
    // One second newer, so this row goes to 0. The gone source ties with "k" of the other node on
    // alarm and time, and 5 before 7 gives rows 1 and 2.
    model.insert(&other, "a", true, QString(), "text", QDateTime(), kEvent.addSecs(1));
    QCOMPARE(model.position(address, "k"), 1);
    QCOMPARE(model.position(&other, "k"), 2);
    model.remove(address, "k");
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.position(address, "k"), -1);
    QCOMPARE(model.position(&other, "k"), 1);
}

BELVO_TEST_MAIN(tst_AlertsModel)
#include "tst_alertsmodel.moc"
