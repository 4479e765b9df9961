/*
 * Exercises the value conversions, checksum, error names, random draw, start of day and file
 * dialog helper in Vesk::Orvel. Qt Test calls a slot ending in _data first and then runs its
 * partner once per row, so the column names and types there must match the QFETCH calls in the
 * partner. The conversions between plain numbers go through one lookup that turns the function
 * name in a row into a callable. Test slots share no members and can run alone. The
 * daylight-saving test changes the process time zone and must put it back before it checks
 * anything.
 */
#include "app/values/Conversions.h"
#include "support/FileDialogAnswer.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>

namespace O = Vesk::Orvel;

namespace {

using Conversion = std::function<double(double)>;

// Gives functions with int, unsigned and double parameters one double-to-double shape, so a single
// data table can drive them. An unknown name yields an empty Conversion, because QHash::value()
// falls back to a default-constructed value.
Conversion conversion(const QString& name)
{
    // Built once, on the first call. The casts to int and unsigned drop fractions and are
    // undefined outside the target range, so rows for varToColor, DtoF and NavotoC must hold whole
    // numbers that fit, without NaN or negatives for the unsigned ones.
    static const QHash<QString, Conversion> table = {
        {"varToColor", [](double x) { return O::varToColor(int(x)); }},
        {"colorToVar", [](double x) { return double(O::colorToVar(x)); }},
        {"FtoD", [](double x) { return double(O::FtoD(x)); }},
        {"DtoF", [](double x) { return O::DtoF(unsigned(x)); }},
        {"CtoK", [](double x) { return O::CtoK(x); }},
        {"KtoC", [](double x) { return O::KtoC(x); }},
        {"NavotoC", [](double x) { return O::NavotoC(unsigned(x)); }},
        {"DtoDB", [](double x) { return double(O::DtoDB(x)); }},
        {"crop", [](double x) { return O::crop(x); }},
    };
    return table.value(name);
}

} // namespace

// Q_OBJECT in a .cpp file needs the moc output included after the class, as the last line of the
// file does; without it the meta-object code would be missing at link time.
class TestConversions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A tolerance of 0.0 makes conversions() demand equality. Rows with results such as 293.15,
    // which binary doubles can't hold exactly, carry a small tolerance instead.
    void conversions_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Both int limits fit exactly in a double, so the saturated results can be compared for
        // equality.
        const double intMax = std::numeric_limits<int>::max();
        const double intMin = std::numeric_limits<int>::min();

        // 0.125 is exact in binary and times 100 gives exactly 12.5, so this is a true half and
        // must go up to 13.
        QTest::newRow("colorToVar 0.125") << "colorToVar" << 0.125 << 13.0 << 0.0;
        QTest::newRow("colorToVar 0.5") << "colorToVar" << 0.5 << 50.0 << 0.0;
        QTest::newRow("colorToVar 0") << "colorToVar" << 0.0 << 0.0 << 0.0;
        QTest::newRow("colorToVar 1") << "colorToVar" << 1.0 << 100.0 << 0.0;
        QTest::newRow("colorToVar NaN") << "colorToVar" << nan << 0.0 << 0.0;
        QTest::newRow("varToColor 50") << "varToColor" << 50.0 << 0.5 << 1e-12;
        QTest::newRow("varToColor 13") << "varToColor" << 13.0 << 0.13 << 1e-12;
        QTest::newRow("FtoD 293.15") << "FtoD" << 293.15 << 29315.0 << 0.0;
        QTest::newRow("FtoD -0.5") << "FtoD" << -0.5 << -50.0 << 0.0;
        // -0.125 gives -12.5, which goes up to -12. std::round() would move away from zero and
        // give -13, so it can't replace the rounding here.
        QTest::newRow("FtoD -0.125 halves up") << "FtoD" << -0.125 << -12.0 << 0.0;
        QTest::newRow("FtoD 0.125 halves up") << "FtoD" << 0.125 << 13.0 << 0.0;
        QTest::newRow("FtoD NaN") << "FtoD" << nan << 0.0 << 0.0;
        // Times 100 this is far beyond int, where a plain cast is undefined; the result must stop
        // at the limit instead.
        QTest::newRow("FtoD huge") << "FtoD" << 1e300 << intMax << 0.0;
        QTest::newRow("FtoD -huge") << "FtoD" << -1e300 << intMin << 0.0;
        QTest::newRow("FtoD inf") << "FtoD" << std::numeric_limits<double>::infinity() << intMax << 0.0;
        QTest::newRow("DtoF 29315") << "DtoF" << 29315.0 << 293.15 << 1e-9;
        QTest::newRow("CtoK 20") << "CtoK" << 20.0 << 293.15 << 1e-9;
        QTest::newRow("KtoC 293.15") << "KtoC" << 293.15 << 20.0 << 1e-9;
        // 29315 hundredths are 293.15, and less 273.15 that leaves 20.
        QTest::newRow("NavotoC 29315") << "NavotoC" << 29315.0 << 20.0 << 1e-9;
        QTest::newRow("NavotoC 0") << "NavotoC" << 0.0 << -273.15 << 1e-9;
        QTest::newRow("DtoDB 49.99") << "DtoDB" << 49.99 << 0.0 << 0.0;
        QTest::newRow("DtoDB 50") << "DtoDB" << 50.0 << 100.0 << 0.0;
        // Ordered comparisons with NaN are false, so a test written as x < 50 falls through to
        // 100, while x >= 50 would give 0. Swapping one form for the other breaks this row.
        QTest::newRow("DtoDB NaN") << "DtoDB" << nan << 100.0 << 0.0;
        QTest::newRow("DtoDB -1") << "DtoDB" << -1.0 << 0.0 << 0.0;
        // Cuts to one decimal towards zero: -1.29 becomes -1.2, where floor would give -1.3.
        QTest::newRow("crop -1.29") << "crop" << -1.29 << -1.2 << 1e-12;
        QTest::newRow("crop 1.29") << "crop" << 1.29 << 1.2 << 1e-12;
        // A result of -0.0 passes too, since it compares equal to 0.0.
        QTest::newRow("crop -0.05") << "crop" << -0.05 << 0.0 << 0.0;
        QTest::newRow("crop 21.0") << "crop" << 21.0 << 21.0 << 0.0;
    }

    void conversions()
    {
        QFETCH(QString, function);
        QFETCH(double, input);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const Conversion f = conversion(function);
        // Stops at a misspelled function name; calling an empty std::function would throw
        // std::bad_function_call.
        QVERIFY(f);
        const double got = f(input);
        // A NaN result fails in both branches, because neither comparison holds for it. The
        // message prints 17 digits, enough to tell neighbouring doubles apart.
        if (tolerance == 0.0)
            QVERIFY2(got == expected, qPrintable(QString("got %1").arg(got, 0, 'g', 17)));
        else
            QVERIFY2(std::fabs(got - expected) <= tolerance, qPrintable(QString("got %1").arg(got, 0, 'g', 17)));
    }

    // Raw levels are hundredths: divided by 100, rounded with halves up, then held within 8 bits.
    // For example 5050 is 50.5 and becomes 51, while 5049 is 50.49 and becomes 50.
    void rawLevels_data()
    {
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<int>("expected");

        QTest::newRow("u8 full") << QVariant(10000) << false << 100;
        QTest::newRow("u8 below half") << QVariant(5049) << false << 50;
        QTest::newRow("u8 half up") << QVariant(5050) << false << 51;
        QTest::newRow("u8 quint16") << QVariant::fromValue(quint16(5050)) << false << 51;
        QTest::newRow("u8 text number") << QVariant(QStringLiteral("5050")) << false << 51;
        // The double is rounded to a whole raw value first: 5049.6 becomes 5050, then 50.5, then
        // 51. Dividing directly would give 50.496 and so 50.
        QTest::newRow("u8 double") << QVariant(5049.6) << false << 51;
        QTest::newRow("u8 no number") << QVariant(QStringLiteral("abc")) << false << 0;
        QTest::newRow("u8 empty") << QVariant() << false << 0;
        // Out of range stops at the bounds: 655 must not become 143.
        QTest::newRow("u8 16-bit top") << QVariant::fromValue(quint16(65535)) << false << 255;
        // 25600 is level 256, whose low 8 bits are 0, so a bare cast would turn full into off.
        QTest::newRow("u8 over 8 bits") << QVariant(25600) << false << 255;
        // Cut to 16 bits, 70000 would be 4464 and end as 45 instead of 255.
        QTest::newRow("u8 over 16 bits") << QVariant(70000) << false << 255;
        QTest::newRow("u8 huge double") << QVariant(1e30) << false << 255;
        QTest::newRow("u8 negative") << QVariant(-500) << false << 0;

        // Halves go up for negatives too: -25.5 becomes -25, while -25.51 in the next row becomes
        // -26.
        QTest::newRow("s8 half towards up") << QVariant(-2550) << true << -25;
        QTest::newRow("s8 below half") << QVariant(-2551) << true << -26;
        QTest::newRow("s8 positive half") << QVariant(2550) << true << 26;
        QTest::newRow("s8 qint16") << QVariant::fromValue(qint16(-2551)) << true << -26;
        QTest::newRow("s8 no number") << QVariant(QStringLiteral("abc")) << true << 0;
        QTest::newRow("s8 16-bit top") << QVariant::fromValue(qint16(32767)) << true << 127;
        QTest::newRow("s8 16-bit bottom") << QVariant::fromValue(qint16(-32768)) << true << -128;
        // Cut to signed 16 bits, 100000 would be -31072 and land on the wrong bound, -128.
        QTest::newRow("s8 over 16 bits") << QVariant(100000) << true << 127;
        QTest::newRow("s8 under 16 bits") << QVariant(-100000) << true << -128;
    }

    void rawLevels()
    {
        QFETCH(QVariant, raw);
        QFETCH(bool, isSigned);
        QFETCH(int, expected);
        // Both results are widened to int, so the two branches share the type of expected.
        QCOMPARE(isSigned ? int(O::rawToS8(raw)) : int(O::rawToU8(raw)), expected);
    }

    void checksumFixed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("check value") << QByteArray("123456789") << qint64(9) << quint32(0xCBF43926);
        QTest::newRow("one byte") << QByteArray("a") << qint64(1) << quint32(0xE8B7BE43);
        // A length of zero or less gives 0, which is also the CRC-32 of no bytes.
        QTest::newRow("length 0") << QByteArray("123456789") << qint64(0) << quint32(0);
        QTest::newRow("length -1") << QByteArray("123456789") << qint64(-1) << quint32(0);
        // Covers just "123", so the length decides where reading stops, not the terminating zero.
        QTest::newRow("prefix") << QByteArray("123456789") << qint64(3) << quint32(0x884863D2);
    }

    void checksumFixed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, length);
        QFETCH(quint32, expected);
        QCOMPARE(O::qChecksum32(bytes.constData(), length), expected);
    }

    void checksumNullData()
    {
        // The length is positive here, so the null pointer itself has to be caught before any byte
        // is read.
        QCOMPARE(O::qChecksum32(nullptr, 16), quint32(0));
    }

    // The sizes leave various remainders and the offsets shift the start off alignment, which
    // matters to code that takes several bytes at a time.
    void checksumMatchesZlib_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        for (int size : {1, 2, 3, 7, 64, 1000, 4096, (1 << 20) + 3})
            for (int offset : {0, 1, 3})
                QTest::addRow("%d bytes at +%d", size, offset) << size << offset;
    }

    void checksumMatchesZlib()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        // Seeded from the row's own numbers, so a failing row gets the same bytes on the next run.
        QRandomGenerator random(quint32(size * 31 + offset));
        QByteArray buffer(size + offset, Qt::Uninitialized);
        for (char& c : buffer)
            c = char(random.bounded(256));
        const char* data = buffer.constData() + offset;
        // The inner call with Z_NULL returns zlib's required starting value for the checksum.
        const uLong reference = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data), uInt(size));
        QCOMPARE(O::qChecksum32(data, size), quint32(reference));
    }

    void networkError_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "NoError";
        QTest::newRow("3") << 3 << "HostNotFoundError";
        QTest::newRow("4") << 4 << "TimeoutError";
        QTest::newRow("203") << 203 << "ContentNotFoundError";
        QTest::newRow("99") << 99 << "UnknownNetworkError";
        QTest::newRow("-1") << -1 << QString();
        QTest::newRow("12345") << 12345 << QString();
    }

    void networkError()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        const QString got = O::networkError(code);
        QCOMPARE(got, expected);
        // QString treats null and empty as equal, so QCOMPARE alone would not show whether an
        // unknown code gives a null string.
        QCOMPARE(got.isNull(), expected.isNull());
    }

    void qrandStaysInRange()
    {
        // Both start just outside the allowed range, on the far side, so the first valid draw
        // replaces them.
        int low = 32767;
        int high = -1;
        // An even draw hits each of the 32767 values about six times, so missing all 50 values at
        // either end is practically impossible.
        for (int i = 0; i < 200000; ++i) {
            const int r = O::__qrand();
            QVERIFY2(r >= 0 && r <= 32766, qPrintable(QString::number(r)));
            low = qMin(low, r);
            high = qMax(high, r);
        }
        // Both ends of the range are reached, so the draw is not cut to 15 bits or similar.
        QVERIFY(low < 50);
        QVERIFY(high > 32716);
    }

    void startOfDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("2024-05-01") << QDate(2024, 5, 1);
        QTest::newRow("leap day") << QDate(2000, 2, 29);
        QTest::newRow("new year") << QDate(2026, 1, 1);
    }

    void startOfDay()
    {
        QFETCH(QDate, date);
        const QDateTime start = O::startOfDay(date);
        QVERIFY(start.isValid());
        // A UTC result would show the same date and time below, so the time spec needs its own
        // check.
        QCOMPARE(start.timeSpec(), Qt::LocalTime);
        QCOMPARE(start.date(), date);
        QCOMPARE(start.time(), QTime(0, 0));
    }

    // Where the clocks jump from 00:00 to 01:00 the day starts at 01:00, not at an invalid time.
    void startOfDayInDstGap()
    {
        // The result is null when TZ is unset and empty but not null when it is set to nothing;
        // the restore below depends on that difference.
        const QByteArray oldTz = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        const QDateTime start = O::startOfDay(QDate(2018, 11, 4));
        if (oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // later tests in the other zone. tzset() makes the C library read TZ again.
        tzset();
        QVERIFY(start.isValid());
        QCOMPARE(start.date(), QDate(2018, 11, 4));
        QCOMPARE(start.time(), QTime(1, 0));
    }

    // An empty name stands for opening a file, a non-empty one for saving.
    void selectFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expectedFile");
        QTest::newRow("open accepted") << QString() << true << "existing.json";
        QTest::newRow("open rejected") << QString() << false << QString();
        QTest::newRow("save accepted") << "saved.json" << true << "saved.json";
        QTest::newRow("save rejected") << "saved.json" << false << QString();
    }

    void selectFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, accept);
        QFETCH(QString, expectedFile);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        {
            // The inner scope closes the file, so it is complete on disk before the dialog opens.
            QFile existing(temp.filePath("existing.json"));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("{}");
        }
        QDir dir(temp.path());

        bool seen = false;
        QString seenDirectory;
        QFileDialog::AcceptMode seenMode = QFileDialog::AcceptOpen;
        // Starts as AnyFile, so the later check for ExistingFile can't pass on the starting value.
        QFileDialog::FileMode seenFileMode = QFileDialog::AnyFile;
        QStringList seenFilters;
        // Must be in place before selectFile() opens the dialog. The lambda captures the locals
        // above by reference, and they outlive it because they are declared earlier.
        const BelvoTest::FileDialogAnswer answer([&](QFileDialog* dialog) {
            seen = true;
            seenDirectory = dialog->directory().absolutePath();
            seenMode = dialog->acceptMode();
            seenFileMode = dialog->fileMode();
            seenFilters = dialog->nameFilters();
            if (!accept) {
                dialog->reject();
                return;
            }
            // Only the open case picks a file here. For saving, the name in the result has to come
            // from what selectFile() handed to the dialog.
            if (name.isEmpty())
                dialog->selectFile(temp.filePath("existing.json"));
            // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
            // still reaches the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });

        const QString chosen = O::selectFile(&dir, "Projects (*.json)", name);
        QVERIFY(seen);
        QCOMPARE(seenDirectory, QDir(temp.path()).absolutePath());
        QCOMPARE(seenMode, name.isEmpty() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (name.isEmpty())
            QCOMPARE(seenFileMode, QFileDialog::ExistingFile);
        QCOMPARE(seenFilters, QStringList{"Projects (*.json)"});
        if (expectedFile.isEmpty()) {
            QCOMPARE(chosen, QString(""));
            // A rejected dialog gives an empty string that is not null, which the comparison above
            // can't tell apart.
            QVERIFY(!chosen.isNull());
        } else {
            QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QFileInfo(temp.filePath(expectedFile)).absoluteFilePath());
        }
    }
};

BELVO_TEST_MAIN(TestConversions)
#include "tst_conversions.moc"
