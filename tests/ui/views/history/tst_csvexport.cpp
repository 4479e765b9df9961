// The history table's export to comma-separated files: the bytes written for a real grid under
// its proxy, file names, failures, and the save dialog answered as a user would.
#include "model/Linker.h"
#include "model/Root.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/FileDialogAnswer.h"
#include "support/TestHome.h"
#include "support/TestMain.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/history/CSVExporter.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>

#include <memory>

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::CSVExporter;
using Vesk::Orvel::Engine::CurrentProject;
using Vesk::Orvel::Engine::GridValuesResolver;
using Vesk::Orvel::Engine::HistoryGrid;
using Vesk::Orvel::Engine::HistoryGridRow;
using Vesk::Orvel::Engine::HistoryGridRowPrivate;
using Vesk::Orvel::Engine::HistoryGridSFModel;
using Vesk::Orvel::Engine::HistoryModel;

namespace {

// Expected first line of an exported file, as UTF-8 bytes. The names stand unquoted, and the blank
// before the last one belongs to the expected bytes, so it must not be tidied away.
const QByteArray header =
    QStringLiteral("№,Тип записи,Дата,Событие,Знач. параметра,Локации,Устройство,Тип устройства, Имя пользователя\n")
        .toUtf8();

// Counts from 10:00 on 1 March 2024 in UTC, so the expected texts do not depend on the machine's
// time zone: at(61, 7) is 11:01:00.007.
QDateTime at(int minutes, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).addSecs(minutes * 60).addMSecs(ms);
}

// Fills a complete record, so that a data row need change just the field it is about. The fixed
// texts are repeated in the expected lines of line_data(), and the two have to be changed
// together.
HistoryGridRowPrivate row(qint64 id, int eventType = 1, const QDateTime& time = at(0))
{
    HistoryGridRowPrivate d;
    d.id = id;
    d.eventType = eventType;
    d.timestamp = time;
    d.unit = QStringLiteral("Включение");
    d.value = QStringLiteral("21.5");
    d.location = QStringLiteral("Этаж 1");
    d.entityName = QStringLiteral("Lamp");
    d.engineryType = Zir::EngineryType::DimmingLight;
    d.displayName = QStringLiteral("Иван");
    return d;
}

// A real grid under the table's proxy, a null slot first as a dropped record leaves it.
struct Fixture
{
    // The order of these members matters: the grid takes the model's address when it is built, and
    // on destruction the proxy goes first, then the grid it reads, then the model.
    HistoryModel model;
    HistoryGrid grid{&model, nullptr};
    HistoryGridSFModel proxy;

    explicit Fixture(const QVector<HistoryGridRowPrivate>& rows)
    {
        // Attached while the grid is still empty, so the rows reach the proxy as a later change of
        // its source.
        proxy.setSourceModel(&grid);
        QVector<HistoryGridRow*> cells{nullptr};
        for (const HistoryGridRowPrivate& d : rows)
            cells.append(new HistoryGridRow(d, &grid));
        grid.append(cells);
    }
};

// A loaded project with one custom type, as the UI session would hold it.
struct LoadedProject
{
    // Declared before the linker built from it, so that on destruction the linker goes first.
    QSharedDataPointer<Zir::Root> root;
    std::unique_ptr<Zir::Linker> linker;
};

QString homeFile(const QString& name)
{
    return QDir(BelvoTest::testHome().path()).filePath(name);
}

// A file that cannot be opened yields a marker text instead of an empty array, so a comparison
// that fails tells a missing file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hands the exporter the model as the tool-bar button does, the dialog closed unanswered.
void give(CSVExporter& exporter, HistoryGridSFModel* proxy)
{
    // A named object, so that it lives through the export and the wait for the dialog to close.
    const BelvoTest::FileDialogAnswer answer([](QFileDialog* dialog) { dialog->reject(); });
    // The exporter keeps the proxy from this call even though the dialog is rejected. That is what
    // lets the tests call saveToFile() with a path alone afterwards.
    exporter.doExport(proxy);
    QTRY_VERIFY(!exporter.dialog().isVisible());
}

} // namespace

// Lets the record travel through a test data column and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(HistoryGridRowPrivate)

class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void line_data();
    void line();
    void orderAndFilter();
    void emptyProxy();
    void fileName_data();
    void fileName();
    void replacesFile();
    void unopenable();
    void beforeExport();
    void dialogDefaults();
    void dialogAnswered_data();
    void dialogAnswered();
    void fromQml();

private:
    LoadedProject m_project;
};

void TestCsvExport::initTestCase()
{
    QVERIFY(BelvoTest::testHome().isValid());
    // The custom type 200 is the one the "custom type alias" row of line_data() looks up by its
    // number.
    const QJsonArray customTypes{
        QJsonObject{{"id", 200}, {"alias", QStringLiteral("Насосы")}, {"engineries", QJsonArray()}}};
    m_project.root = BelvoTest::loadProjectLists({{QStringLiteral("customTypes.json"), customTypes}});
    m_project.linker = std::make_unique<Zir::Linker>(m_project.root);
    // The lambda reads m_project anew at each call. constData() does not detach the shared root,
    // so the resolver sees the same root the linker was built from.
    GridValuesResolver::setProjectAccessor(
        [this] { return CurrentProject{m_project.root.constData(), m_project.linker.get()}; });
}

void TestCsvExport::cleanupTestCase()
{
    // The accessor captured this test object, so it is taken out before the object goes away.
    GridValuesResolver::setProjectAccessor({});
}

void TestCsvExport::line_data()
{
    QTest::addColumn<HistoryGridRowPrivate>("data");
    QTest::addColumn<QString>("expected");

    // Everything after the first two columns. The id and the kind are written bare, while the
    // texts from the date on stand in quotes; the leading comma joins this to a start such as
    // "7,Событие".
    const QString rest = QStringLiteral(",\"01.03.2024:10:00:00.000\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                                        "\"DimmingLight\",\"Иван\"\n");
    QTest::newRow("event") << row(7, 1) << QStringLiteral("7,Событие") + rest;
    QTest::newRow("alarm") << row(7, 2) << QStringLiteral("7,Авария") + rest;
    QTest::newRow("command -1") << row(7, -1) << QStringLiteral("7,Команда") + rest;
    QTest::newRow("command -2") << row(7, -2) << QStringLiteral("7,Команда") + rest;
    QTest::newRow("unknown kind") << row(7, 0) << QStringLiteral("7,Unknown") + rest;

    // The id is 2^32 + 5, so an id cut to 32 bits would come out as 5. The time also shows that
    // milliseconds are padded to three digits: 7 becomes 007.
    HistoryGridRowPrivate big = row(4294967301, 1, at(61, 7));
    QTest::newRow("64-bit id, milliseconds")
        << big
        << QStringLiteral("4294967301,Событие,\"01.03.2024:11:01:00.007\",\"Включение\",\"21.5\",\"Этаж 1\","
                          "\"Lamp\",\"DimmingLight\",\"Иван\"\n");

    // The year in four digits at least, as Qt's own "yyyy" writes it.
    const QTime early(3, 4, 5, 6);
    QTest::newRow("year of three digits")
        << row(1, 1, QDateTime(QDate(999, 1, 2), early, Qt::UTC))
        << QStringLiteral("1,Событие,\"02.01.0999:03:04:05.006\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"DimmingLight\",\"Иван\"\n");
    QTest::newRow("year of five digits")
        << row(1, 1, QDateTime(QDate(10000, 12, 31), early, Qt::UTC))
        << QStringLiteral("1,Событие,\"31.12.10000:03:04:05.006\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"DimmingLight\",\"Иван\"\n");

    HistoryGridRowPrivate custom = row(1);
    custom.engineryType = 200;
    QTest::newRow("custom type alias")
        << custom
        << QStringLiteral("1,Событие,\"01.03.2024:10:00:00.000\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"Насосы\",\"Иван\"\n");
    HistoryGridRowPrivate group = row(1);
    // Both type fields are set, to different values, so the line shows which one the flag selects:
    // "Shading" is expected, and "DimmingLight" would mean the flag was ignored.
    group.isDuvovodaz = true;
    group.engineryType = Zir::EngineryType::DimmingLight;
    group.duvovodazType = Zir::DuvovodazType::Shading;
    QTest::newRow("duvovodaz row by its own enumeration")
        << group
        << QStringLiteral("1,Событие,\"01.03.2024:10:00:00.000\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"Shading\",\"Иван\"\n");
    HistoryGridRowPrivate noType = row(1);
    // A number that is neither an enumerator nor a loaded custom type. The column stays as an
    // empty pair of quotes, so the name after it keeps its place.
    noType.engineryType = 5000;
    QTest::newRow("no enumerator")
        << noType
        << QStringLiteral("1,Событие,\"01.03.2024:10:00:00.000\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"\",\"Иван\"\n");

    HistoryGridRowPrivate anonymous = row(1);
    // A missing name is written as a bare blank without quotes, unlike the missing type in the row
    // above, which keeps its quotes.
    anonymous.displayName = QString();
    QTest::newRow("no display name: one blank")
        << anonymous
        << QStringLiteral("1,Событие,\"01.03.2024:10:00:00.000\",\"Включение\",\"21.5\",\"Этаж 1\",\"Lamp\","
                          "\"DimmingLight\", \n");

    // Texts from the journal and the project are written as plain text, their quotes doubled.
    HistoryGridRowPrivate quotes = row(1);
    // Worked through: say "hi" becomes "say ""hi""", and a name that is a single quote becomes
    // four, the outer pair around the doubled one. The line break inside the value makes this one
    // record span two lines of the file.
    quotes.unit = QStringLiteral("say \"hi\"");
    quotes.value = QStringLiteral("a,b\nc");
    quotes.entityName = QStringLiteral("<b>Lamp</b> &amp;");
    quotes.displayName = QStringLiteral("\"");
    QTest::newRow("quotes doubled, commas and line breaks kept")
        << quotes
        << QStringLiteral("1,Событие,\"01.03.2024:10:00:00.000\",\"say \"\"hi\"\"\",\"a,b\nc\",\"Этаж 1\","
                          "\"<b>Lamp</b> &amp;\",\"DimmingLight\",\"\"\"\"\n");
}

void TestCsvExport::line()
{
    QFETCH(HistoryGridRowPrivate, data);
    QFETCH(QString, expected);
    Fixture f({data});
    CSVExporter exporter;
    give(exporter, &f.proxy);
    const QString path = homeFile(QStringLiteral("line.csv"));
    QVERIFY(exporter.saveToFile(path));
    const QByteArray bytes = readAll(path);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes, header + expected.toUtf8());
}

void TestCsvExport::orderAndFilter()
{
    // The times are 0, 2, 1 and 3 minutes for the ids 1 to 4, so the order by time differs from
    // the order the rows were added in.
    Fixture f({row(1, 1, at(0)), row(2, 2, at(2)), row(3, -1, at(1)), row(4, 2, at(3))});
    CSVExporter exporter;
    give(exporter, &f.proxy);
    const QString path = homeFile(QStringLiteral("order.csv"));

    // Reads the file again at each call, so the second use sees what the second save wrote.
    // Splitting at line feeds works here because no text in these rows holds one.
    const auto ids = [&path]() {
        QList<QByteArray> lines = readAll(path).split('\n');
        QList<QByteArray> out;
        // Starts at 1 to leave out the header line. The empty last piece has no comma and stays
        // empty.
        for (int i = 1; i < lines.size(); ++i)
            out.append(lines[i].left(lines[i].indexOf(',')));
        return out;
    };
    // Newest first, the table's default order; the trailing empty piece is the last line feed.
    QVERIFY(exporter.saveToFile(path));
    QCOMPARE(ids(), (QList<QByteArray>{"4", "2", "3", "1", ""}));
    // Sorted and filtered after the exporter was given the proxy: the file follows the proxy as it
    // stands when saving. Of the four rows the alarms 2 and 4 remain, now the oldest first.
    f.proxy.doSort(2, Qt::AscendingOrder);
    f.proxy.setFilterEventType(HistoryGridSFModel::ALARMS);
    QVERIFY(exporter.saveToFile(path));
    QCOMPARE(ids(), (QList<QByteArray>{"2", "4", ""}));
}

void TestCsvExport::emptyProxy()
{
    Fixture f({row(1, 1), row(2, 1)});
    // Both rows are events, so the alarm filter hides them all. A table with nothing to show still
    // gives a file, holding the header alone.
    f.proxy.setFilterEventType(HistoryGridSFModel::ALARMS);
    QCOMPARE(f.proxy.rowCount(), 0);
    CSVExporter exporter;
    give(exporter, &f.proxy);
    const QString path = homeFile(QStringLiteral("empty.csv"));
    QVERIFY(exporter.saveToFile(path));
    QCOMPARE(readAll(path), header);
}

void TestCsvExport::fileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "log" << "log.csv";
    QTest::newRow("suffix") << "log.csv" << "log.csv";
    // The suffix is matched by case, so "CSV" does not count as one and ".csv" is added behind it.
    QTest::newRow("suffix in capitals") << "log.CSV" << "log.CSV.csv";
}

void TestCsvExport::fileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // Each data row gets a folder of its own, named after its tag, for example "names-no-suffix".
    // The listing below then holds just the file this row wrote.
    QDir dir(homeFile(QStringLiteral("names-%1").arg(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    Fixture f({});
    CSVExporter exporter;
    give(exporter, &f.proxy);
    QVERIFY(exporter.saveToFile(dir.filePath(chosen)));
    // Compares the whole listing, so a second file left under the chosen name would fail the test
    // as well.
    QCOMPARE(dir.entryList(QDir::Files), QStringList{written});
    QCOMPARE(readAll(dir.filePath(written)), header);
}

void TestCsvExport::replacesFile()
{
    const QString path = homeFile(QStringLiteral("old.csv"));
    {
        // The inner block closes the old file before the export opens it. Its 4096 bytes are
        // longer than the header, so an old tail left in place would show in the comparison.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    Fixture f({});
    CSVExporter exporter;
    give(exporter, &f.proxy);
    QVERIFY(exporter.saveToFile(path));
    QCOMPARE(readAll(path), header);
}

void TestCsvExport::unopenable()
{
    Fixture f({row(1)});
    CSVExporter exporter;
    give(exporter, &f.proxy);
    const QString path = homeFile(QStringLiteral("no-such-folder/out.csv"));
    // Has to be set before the call that warns, and the test fails if the warning does not come.
    // The path is escaped because its dots would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot open.*%1.*No such file or directory")
                                                .arg(QRegularExpression::escape(path))));
    QVERIFY(!exporter.saveToFile(path));
    QVERIFY(!QFile::exists(path));
}

void TestCsvExport::beforeExport()
{
    // No doExport() here, so the exporter has no table yet: saving must warn, return false and
    // leave no file behind.
    CSVExporter exporter;
    const QString path = homeFile(QStringLiteral("early.csv"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no table.*early\\.csv")));
    QVERIFY(!exporter.saveToFile(path));
    QVERIFY(!QFile::exists(path));
}

void TestCsvExport::dialogDefaults()
{
    // A user's documents folder exists; the temporary home starts without one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Checked before the folder is made, so that mkpath() cannot create anything outside the
    // temporary home.
    QVERIFY(documents.startsWith(BelvoTest::testHome().path()));
    QVERIFY(QDir().mkpath(documents));
    CSVExporter exporter;
    const QFileDialog& dialog = exporter.dialog();
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("csv"));
    QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
    QCOMPARE(QDir(dialog.directory()).absolutePath(), QDir(documents).absolutePath());
    // value(0) gives an empty string for an empty list, so a dialog without a preset name fails
    // the comparison instead of stopping the program.
    QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QStringLiteral("logbook.csv"));
    QVERIFY(dialog.isModal());
    QVERIFY(!dialog.parentWidget());
}

void TestCsvExport::dialogAnswered_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestCsvExport::dialogAnswered()
{
    QFETCH(bool, accept);
    // The flag is formatted as a number, giving "chosen-1" and "chosen-0": two separate paths,
    // both without a suffix.
    const QString path = homeFile(QStringLiteral("chosen-%1").arg(accept));
    Fixture f({row(3)});
    CSVExporter exporter;
    const BelvoTest::FileDialogAnswer answer([&](QFileDialog* dialog) {
        if (!accept) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog declares accept() protected while QDialog has it public. Calling through the
        // base still runs the file dialog's own version, because the method is virtual.
        static_cast<QDialog*>(dialog)->accept();
    });
    exporter.doExport(&f.proxy);
    QTRY_VERIFY(!exporter.dialog().isVisible());
    if (accept) {
        // The dialog adds its default suffix itself.
        QTRY_VERIFY(QFile::exists(path + QStringLiteral(".csv")));
        QVERIFY(readAll(path + QStringLiteral(".csv")).startsWith(header + "3,"));
    } else {
        // A file that must not appear cannot be waited for, so a late write gets 50 ms to show
        // itself before both possible names are checked.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(path + QStringLiteral(".csv")));
        QVERIFY(!QFile::exists(path));
    }
}

void TestCsvExport::fromQml()
{
    // The type has to be registered before the component below imports it.
    Engine::registerViewsQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Orvel 1.0\nCSVExporter {}\n", QUrl());
    // Declared after the engine, so the created object is destroyed before the engine it belongs
    // to.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<CSVExporter*>(object.get()));
}

BELVO_TEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
