/*
 * Exports text through sendMail() and checks the file it leaves in the download folder: its name,
 * its bytes, replacement of an earlier file and the warning when it cannot be opened. The folder
 * is emptied before each test, so whatever is found there comes from the export just made. File
 * names carry the current time in whole seconds, so the tests read the clock before and after a
 * call and allow for a second passing in between.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/grid/ChartExport.h"

using namespace Vesk::Orvel::Engine;

namespace {

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QStringList exports()
{
    return QDir(downloads()).entryList(QDir::Files, QDir::Name);
}

// A failed open gives a marker text instead of an empty array, because some rows expect an empty
// file and would otherwise pass.
QByteArray readAll(const QString& name)
{
    QFile file(QDir(downloads()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Relies on mailDate(), which has its own test against literal strings.
QString exportName(const QDateTime& time)
{
    return QStringLiteral("ChartHistory(%1).txt").arg(mailDate(time));
}

} // namespace

class tst_ChartExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mailDate_data();
    void mailDate();
    void writesFile_data();
    void writesFile();
    void sameSecondReplaces();
    void unopenableFileIsLogged();
};

void tst_ChartExport::initTestCase()
{
    // init() deletes the download folder with all its contents, so the run must stop here unless
    // that folder lies inside the test home.
    QVERIFY(downloads().startsWith(BelvoTest::testHome().path()));
}

// Qt Test calls this before each test function and each data row; sameSecondReplaces() also calls
// it directly.
void tst_ChartExport::init()
{
    QDir(downloads()).removeRecursively();
    QVERIFY(QDir().mkpath(downloads()));
}

void tst_ChartExport::mailDate_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("local time") << QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30)) << "2024-05-01T10_15_30";
    // Rounding up instead of dropping would carry this time into the next year.
    QTest::newRow("milliseconds dropped") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999))
                                          << "2024-12-31T23_59_59";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 2), QTime(0, 0)) << "2025-01-02T00_00_00";
}

void tst_ChartExport::mailDate()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    // The qualified name is needed because the test slot mailDate() hides the function inside the
    // class.
    QCOMPARE(Vesk::Orvel::Engine::mailDate(time), expected);
}

void tst_ChartExport::writesFile_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain") << QStringLiteral("time;value\n10:00;21.5\n") << QByteArray("time;value\n10:00;21.5\n");
    QTest::newRow("cyrillic") << QStringLiteral("Температура;21,5") << QStringLiteral("Температура;21,5").toUtf8();
    QTest::newRow("cut at NUL") << QStringLiteral("before") + QChar(0) + QStringLiteral("after")
                                << QByteArray("before");
    // The file is still expected to exist, with no content, as writesFile() requires exactly one
    // file.
    QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("after") << QByteArray();
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_ChartExport::writesFile()
{
    QFETCH(QString, data);
    QFETCH(QByteArray, expected);

    const QDateTime before = QDateTime::currentDateTime();
    // The range starts an hour back, so a name built from its start would match neither time
    // checked below.
    sendMail(data, before.addSecs(-3600), before);
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList files = exports();
    QCOMPARE(files.size(), 1);
    QVERIFY2(files[0] == exportName(before) || files[0] == exportName(after), qPrintable(files[0]));
    QCOMPARE(readAll(files[0]), expected);
}

void tst_ChartExport::sameSecondReplaces()
{
    // The name has whole seconds only; retry when the two exports straddle a second.
    for (int attempt = 0; attempt < 5; ++attempt) {
        init();
        const QDateTime before = QDateTime::currentDateTime();
        // The longer text goes first to show that the file is truncated: written over without
        // that, it would read "secondrst, longer export".
        sendMail(QStringLiteral("the first, longer export"), before, before);
        sendMail(QStringLiteral("second"), before, before);
        const QDateTime after = QDateTime::currentDateTime();
        // Different names mean the second changed on the way, so two files would be legitimate and
        // the attempt proves nothing.
        if (exportName(before) != exportName(after))
            continue;
        QCOMPARE(exports(), QStringList{exportName(before)});
        QCOMPARE(readAll(exportName(before)), QByteArray("second"));
        return;
    }
    QFAIL("no two exports within one second");
}

void tst_ChartExport::unopenableFileIsLogged()
{
    // With its folder gone the file cannot be created. The probe confirms this and supplies the
    // system's error text, which the warning must end with.
    QVERIFY(QDir(downloads()).removeRecursively());
    QFile probe(QDir(downloads()).filePath(QStringLiteral("probe.txt")));
    QVERIFY(!probe.open(QIODevice::WriteOnly));

    BelvoTest::MessageCapture capture;
    sendMail(QStringLiteral("data"), QDateTime(), QDateTime());

    const QStringList warnings = capture.texts(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    const QString prefix = QStringLiteral("Chart export: cannot open %1/ChartHistory(").arg(downloads());
    QVERIFY2(warnings[0].startsWith(prefix), qPrintable(warnings[0]));
    QVERIFY2(warnings[0].endsWith(QStringLiteral(").txt: ") + probe.errorString()), qPrintable(warnings[0]));
    // A failed export must not create the folder either.
    QVERIFY(!QDir(downloads()).exists());
}

BELVO_TEST_MAIN(tst_ChartExport)
#include "tst_chartexport.moc"
