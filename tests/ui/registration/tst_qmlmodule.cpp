#include "app/QmlTypes.h"
#include "ui/registration/OrvelModule.h"

#include "CommittedFiles.h"

#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>

using BelvoTest::committedLines;
using BelvoTest::noFaults;

namespace {

namespace QmlTypes = Vesk::Orvel::QmlTypes;

// One row of the module's table, or what the registration made of it.
struct Row
{
    QString name;   // empty for an anonymous type
    QString cls;
    QString kind;
    QString reason;
    QString layer;   // the folder of the layer that registers it; empty while pending
};

// How a row is known in the pending list and in the faults: its QML name, or "anonymous <class>"
// (the anonymous class EngineryGroup shares its name with the QML name of another class).
QString keyOf(const QString& name, const QString& cls)
{
    return name.isEmpty() ? QStringLiteral("anonymous ") + cls.section(QStringLiteral("::"), -1) : name;
}

QString keyOf(const Row& row)
{
    return keyOf(row.name, row.cls);
}

// The class of a registration (with all its namespaces) is the table's class when it ends in the
// namespaces the table gives.
bool sameClass(const QString& registered, const QString& table)
{
    return registered == table || registered.endsWith(QStringLiteral("::") + table);
}

const QVector<Row>& table()
{
    static const QVector<Row> rows = [] {
        QVector<Row> read;
        for (const QString& line : committedLines("types.tsv")) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() != 5)
                qFatal("bad row of types.tsv: %s", qPrintable(line));
            read.append({cells[0], cells[1], cells[2], cells[3], cells[4]});
        }
        return read;
    }();
    return rows;
}

const QSet<QString>& pending()
{
    static const QSet<QString> keys = [] {
        const QStringList lines = committedLines("pending.txt");
        return QSet<QString>(lines.begin(), lines.end());
    }();
    return keys;
}

// Where the registration departs from the table on purpose.
const Row kept[] = {
    // Gadgets of one enumeration each, which QML could not create: registered as holders.
    {"AccessRights", "AccessRights", "enum", "It's enum", "model"},
    {"AccessStatus", "AccessStatus", "enum", "It's enum", "model"},
    // Beyond the table: documents may declare properties of the history entity's type.
    {"HistoryObject", "HistoryObject", "reason", "HistoryObject uncreatable", "entities/core"},
};

// The table with the kept departures in place, by key.
const QHash<QString, Row>& expected()
{
    static const QHash<QString, Row> rows = [] {
        QHash<QString, Row> all;
        for (const Row& row : table())
            all.insert(keyOf(row), row);
        for (const Row& departure : kept)
            all.insert(keyOf(departure), departure);
        return all;
    }();
    return rows;
}

// What the registration made, by key; a key registered twice is a fault of its own.
QHash<QString, Row> registered(QStringList& faults)
{
    QHash<QString, Row> rows;
    for (const QmlTypes::Registration& entry : QmlTypes::ledger()) {
        const Row row{entry.name, entry.className, QmlTypes::kindName(entry.kind), entry.reason, entry.layer};
        const QString key = keyOf(row);
        if (rows.contains(key))
            faults << key + QStringLiteral(" is registered twice");
        rows.insert(key, row);
    }
    return rows;
}

QString describe(const Row& row)
{
    return QStringLiteral("%1 %2 \"%3\" at %4").arg(row.cls, row.kind, row.reason, row.layer);
}

// A document whose one object is of the named type.
QByteArray elementSource(const QString& name)
{
    return QStringLiteral("import Orvel 1.0\n%1 {}\n").arg(name).toUtf8();
}

} // namespace

class tst_QmlModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tableCounts_data();
    void tableCounts();
    void tableKeysAreUnique();
    void ledgerRowsAreTableRows();
    void tableRowsAreRegisteredOrPending();
    void documentSeesTheKind_data();
    void documentSeesTheKind();
    void singletonIsShared_data();
    void singletonIsShared();
    void importVersion_data();
    void importVersion();
};

void tst_QmlModule::initTestCase()
{
    qml_register_types_Orvel();
    const int count = QmlTypes::ledger().size();
    qml_register_types_Orvel();
    QCOMPARE(QmlTypes::ledger().size(), count);
}

void tst_QmlModule::tableCounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("creatable") << "creatable" << 67;
    QTest::newRow("singleton") << "singleton" << 2;
    QTest::newRow("enum") << "enum" << 49;
    QTest::newRow("reason") << "reason" << 21;
    QTest::newRow("empty") << "empty" << 75;
    QTest::newRow("anonymous") << "anonymous" << 25;
    QTest::newRow("all") << QString() << 239;
}

void tst_QmlModule::tableCounts()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    const auto rows = std::count_if(table().cbegin(), table().cend(),
                                    [&](const Row& row) { return kind.isEmpty() || row.kind == kind; });
    QCOMPARE(int(rows), count);
}

void tst_QmlModule::tableKeysAreUnique()
{
    QStringList faults;
    QSet<QString> seen;
    for (const Row& row : table()) {
        if (row.name.isEmpty() != (row.kind == QLatin1String("anonymous")))
            faults << keyOf(row) + QStringLiteral(": only an anonymous row has no name");
        if (!row.reason.isEmpty() != (row.kind == QLatin1String("enum") || row.kind == QLatin1String("reason")))
            faults << keyOf(row) + QStringLiteral(": a reason text belongs to the enum and reason rows");
        // The layer is the folder of a library; a pending row waits for the layer that brings it.
        if (row.layer.isEmpty() != pending().contains(keyOf(row)))
            faults << keyOf(row) + QStringLiteral(": a row has a layer exactly when it is not pending");
        else if (!row.layer.isEmpty()
                 && !QFileInfo(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + QLatin1Char('/') + row.layer
                               + QStringLiteral("/CMakeLists.txt"))
                         .isFile())
            faults << keyOf(row) + QStringLiteral(": ") + row.layer + QStringLiteral(" is no layer");
        if (seen.contains(keyOf(row)))
            faults << keyOf(row) + QStringLiteral(" is in the table twice");
        seen.insert(keyOf(row));
    }
    QVERIFY2(noFaults(faults), "faults above");
}

void tst_QmlModule::ledgerRowsAreTableRows()
{
    QStringList faults;
    const QHash<QString, Row> rows = registered(faults);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const Row& made = it.value();
        if (!expected().contains(it.key())) {
            faults << it.key() + QStringLiteral(" is registered but is no row of the table");
            continue;
        }
        const Row& want = expected().value(it.key());
        if (made.kind != want.kind || !sameClass(made.cls, want.cls) || made.reason != want.reason
            || made.layer != want.layer)
            faults << QStringLiteral("%1 is registered as %2, the table says %3")
                          .arg(it.key(), describe(made), describe(want));
    }
    faults.sort();
    QVERIFY2(noFaults(faults), "faults above");
}

void tst_QmlModule::tableRowsAreRegisteredOrPending()
{
    QStringList faults;
    const QHash<QString, Row> rows = registered(faults);
    for (auto it = expected().cbegin(); it != expected().cend(); ++it) {
        const bool made = rows.contains(it.key());
        if (made && pending().contains(it.key()))
            faults << it.key() + QStringLiteral(" is registered: take it off the pending list");
        else if (!made && !pending().contains(it.key()))
            faults << it.key() + QStringLiteral(" is not registered");
    }
    for (const QString& key : pending())
        if (!expected().contains(key))
            faults << key + QStringLiteral(" is pending but is no row of the table");
    faults.sort();
    QVERIFY2(noFaults(faults), "faults above");
}

void tst_QmlModule::documentSeesTheKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QStringList keys = expected().keys();
    keys.sort();
    for (const QString& key : keys) {
        const Row& row = expected().value(key);
        // A singleton is seen by its instance (singletonIsShared): a document that reads an
        // unknown name still compiles.
        if (pending().contains(key) || row.kind == QLatin1String("singleton"))
            continue;
        const QString name = row.name.isEmpty() ? row.cls.section(QStringLiteral("::"), -1) : row.name;
        // An anonymous class named like another row's QML type: a document that names it sees
        // that type, which its own row checks.
        if (row.name.isEmpty() && expected().contains(name))
            continue;
        QTest::newRow(qPrintable(key)) << name << row.kind << row.reason;
    }
}

void tst_QmlModule::documentSeesTheKind()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(elementSource(name), QUrl(QStringLiteral("qrc:/probe.qml")));
    if (kind == QLatin1String("creatable")) {
        QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
        return;
    }
    QVERIFY(component.isError());
    QString text = reason;
    if (kind == QLatin1String("empty"))
        text = QStringLiteral("Element is not creatable.");
    else if (kind == QLatin1String("anonymous"))
        text = name + QStringLiteral(" is not a type");
    QCOMPARE(component.errors().constFirst().description(), text);
}

void tst_QmlModule::singletonIsShared_data()
{
    QTest::addColumn<QString>("name");
    for (const Row& row : table())
        if (row.kind == QLatin1String("singleton") && !pending().contains(row.name))
            QTest::newRow(qPrintable(row.name)) << row.name;
}

void tst_QmlModule::singletonIsShared()
{
    QFETCH(QString, name);
    QQmlEngine engine;
    QObject* seen[2] = {};
    std::unique_ptr<QObject> documents[2];
    for (int i = 0; i < 2; ++i) {
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral("import QtQml 2.15\nimport Orvel 1.0\nQtObject { property QtObject instance: %1 }\n")
                .arg(name)
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/probe%1.qml").arg(i)));
        documents[i].reset(component.create());
        QVERIFY2(documents[i], qPrintable(component.errorString()));
        seen[i] = documents[i]->property("instance").value<QObject*>();
    }
    QVERIFY(seen[0]);
    QCOMPARE(seen[1], seen[0]);
}

void tst_QmlModule::importVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("found");
    QTest::newRow("1.0") << "1.0" << true;
    QTest::newRow("no minor versions") << "1.1" << false;
    QTest::newRow("no second major") << "2.0" << false;
}

void tst_QmlModule::importVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, found);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport Orvel %1\nQtObject {}\n").arg(version).toUtf8(),
                      QUrl(QStringLiteral("qrc:/probe.qml")));
    QCOMPARE(component.status() == QQmlComponent::Ready, found);
    if (!found)
        QVERIFY2(component.errorString().contains(QStringLiteral("is not installed")),
                 qPrintable(component.errorString()));
}

BELVO_TEST_MAIN(tst_QmlModule)
#include "tst_qmlmodule.moc"
