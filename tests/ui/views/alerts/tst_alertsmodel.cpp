#include "entities/core/alerts/IAlertNode.h"
#include "ui/views/alerts/AlertsModel.h"

#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::AlertsModel;
using Vesk::Orvel::Logic::Entities::IAlertNode;

namespace {

// A source without a device: the model keeps whatever it is given.
class Node : public IAlertNode
{
    Q_OBJECT
public:
    Node() : IAlertNode(nullptr) {}
    void accept(const QString&) override {}
    Vesk::Orvel::Logic::Entities::IEntity* entity() const override { return nullptr; }
};

const QDateTime kEvent(QDate(2026, 3, 1), QTime(8, 5));

// The rows as "<node>:<funit>", top first.
QStringList rows(const AlertsModel& model, const QList<Node*>& nodes)
{
    QStringList listed;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        auto* node = qvariant_cast<IAlertNode*>(model.data(at, AlertsModel::ObjectRole));
        listed << QStringLiteral("%1:%2").arg(nodes.indexOf(static_cast<Node*>(node)))
                      .arg(model.data(at, AlertsModel::FunitRole).toString());
    }
    return listed;
}

} // namespace

class tst_AlertsModel : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void roles();
    void goneSource();
};

void tst_AlertsModel::steps_data()
{
    // "+n:k" inserts funit k of node n, "-n:k" removes it, "clear"; the signals as i (inserted),
    // r (removed), c (reset).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("heard");

    QTest::newRow("latest first") << QStringList{"+0:a", "+0:b", "+1:a"} << QStringList{"1:a", "0:b", "0:a"} << "iii";
    QTest::newRow("same pair replaces") << QStringList{"+0:a", "+0:b", "+0:a"} << QStringList{"0:a", "0:b"}
                                        << "iiri";
    QTest::newRow("same funit, other node") << QStringList{"+0:a", "+1:a"} << QStringList{"1:a", "0:a"} << "ii";
    QTest::newRow("remove") << QStringList{"+0:a", "+0:b", "-0:a"} << QStringList{"0:b"} << "iir";
    QTest::newRow("remove unknown") << QStringList{"+0:a", "-1:a", "-0:b"} << QStringList{"0:a"} << "i";
    QTest::newRow("clear") << QStringList{"+0:a", "+1:b", "clear"} << QStringList() << "iic";
    QTest::newRow("clear when empty") << QStringList{"clear"} << QStringList() << "c";
    QTest::newRow("empty funit") << QStringList{"+0:", "+0:"} << QStringList{"0:"} << "iri";
}

void tst_AlertsModel::steps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QFETCH(QString, heard);

    Node first;
    Node second;
    const QList<Node*> nodes = {&first, &second};
    AlertsModel model;
    QString got;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { got += 'i'; });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { got += 'r'; });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { got += 'c'; });
    for (const QString& step : steps) {
        if (step == "clear") {
            model.clear();
            continue;
        }
        Node* node = nodes[step.mid(1, 1).toInt()];
        const QString funit = step.mid(3);
        if (step.startsWith('+'))
            model.insert(node, funit, false, QString(), "text", QDateTime(), kEvent);
        else
            model.remove(node, funit);
    }
    QCOMPARE(::rows(model, nodes), rows);
    QCOMPARE(got, heard);
}

void tst_AlertsModel::roles()
{
    Node node;
    AlertsModel model;
    const QDateTime date(QDate(2026, 2, 28), QTime(23, 59));
    model.insert(&node, "raw", true, QString(), "<b>Smoke</b>", date, kEvent);
    model.insert(&node, "keyed", false, "acceptStatusMissed", "ignored", QDateTime(), kEvent);

    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.size(), 7);
    QCOMPARE(model.columnCount(), 7);
    const QStringList expected = {"_object", "_funit", "_isAlarmed", "_key", "_text", "_date", "_eventDate"};
    for (int n = 0; n < expected.size(); ++n)
        QCOMPARE(names.value(Qt::UserRole + n), expected[n].toLatin1());

    const QModelIndex raw = model.index(1);
    QCOMPARE(model.data(raw, AlertsModel::TextRole).toString(), QStringLiteral("<b>Smoke</b>"));
    QCOMPARE(model.data(raw, AlertsModel::IsAlarmedRole).toBool(), true);
    QCOMPARE(model.data(raw, AlertsModel::KeyRole).toString(), QString());
    QCOMPARE(model.data(raw, AlertsModel::DateRole).toDateTime(), date);
    QCOMPARE(model.data(raw, AlertsModel::EventDateRole).toDateTime(), kEvent);
    // No language pack here: a keyed row reads as its key.
    const QModelIndex keyed = model.index(0);
    QCOMPARE(model.data(keyed, AlertsModel::TextRole).toString(), QStringLiteral("acceptStatusMissed"));
    QVERIFY(!model.data(keyed, AlertsModel::DateRole).toDateTime().isValid());
    // Roles outside the table, the display role among them, and rows outside the list.
    QVERIFY(!model.data(keyed, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(keyed, Qt::UserRole + 7).isValid());
    QVERIFY(!model.data(model.index(2), AlertsModel::FunitRole).isValid());
}

void tst_AlertsModel::goneSource()
{
    AlertsModel model;
    auto node = std::make_unique<Node>();
    IAlertNode* address = node.get();
    model.insert(address, "k", true, QString(), "text", QDateTime(), kEvent);
    node.reset();
    // The row no longer offers its source, and its pair still finds it.
    QCOMPARE(qvariant_cast<IAlertNode*>(model.data(model.index(0), AlertsModel::ObjectRole)), nullptr);
    model.remove(address, "k");
    QCOMPARE(model.rowCount(), 0);
}

BELVO_TEST_MAIN(tst_AlertsModel)
#include "tst_alertsmodel.moc"
