/*
 * Tests the codec below the text record directly on bytes, without JSON or base64. Decompression
 * has to guess its output size, so the tests count its attempts as well as checking the result,
 * and they probe the size cap from both sides. The input is made by calling zlib itself, which
 * keeps the inflate tests independent of the codec's own deflate.
 */
#include <QtTest>

#include <zlib.h>

#include "model/chart/CVSCodec.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel::Zir;

namespace {

// compress() takes the available room in length and writes the real size back to it, so the buffer
// is cut down only after the call.
QByteArray zlibCompress(const QByteArray& plain)
{
    uLongf length = compressBound(uLong(plain.size()));
    QByteArray out(int(length), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &length,
             reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()));
    out.truncate(int(length));
    return out;
}

// A history-like series that deflate squeezes about a hundred-fold.
QByteArray hundredFold()
{
    QByteArrayList lines;
    for (int i = 0; i < 4000; ++i) {
        // Every 25th line differs and the others are identical, which sets the compression ratio.
        // For example, i = 75 gives minute 15 and value 75.
        lines << ((i % 25) ? QByteArray("2026-03-01T10:00:00.000,21.5")
                           : QString::asprintf("2026-03-01T10:%02d:00.000,%d", i % 60, i).toLatin1());
    }
    return lines.join('\n');
}

} // namespace

class tst_CVSCodec : public QObject
{
    Q_OBJECT

private slots:
    void growsByDoubling_data();
    void growsByDoubling();
    void exactFillIsTakenWhole();
    void capStopsGrowth();
    void refusesBrokenStreams_data();
    void refusesBrokenStreams();
    void emptyInputNeedsNoAttempt();
    void deflateFitsEveryInput_data();
    void deflateFitsEveryInput();
};

void tst_CVSCodec::growsByDoubling_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("minRatio");
    QTest::addColumn<int>("maxRatio");
    QTest::addColumn<int>("attempts");

    // The numbers fit a first buffer as large as the packed data: after six doublings it holds 64
    // times that size, too little for a ratio of at least 65, and after seven it holds 128 times.
    // That makes 1 + 7 = 8 attempts.
    QTest::newRow("hundred-fold: seven doublings") << hundredFold() << 65 << 128 << 8;
    QByteArray random(300, '\0');
    // A fixed seed gives the same bytes on each run. The top byte is taken because the low bits of
    // such a generator repeat quickly.
    quint32 x = 12345;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    // Incompressible: the output is smaller than the compressed form, one attempt.
    QTest::newRow("incompressible") << random << 0 << 1 << 1;
}

void tst_CVSCodec::growsByDoubling()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, minRatio);
    QFETCH(int, maxRatio);
    QFETCH(int, attempts);

    const QByteArray packed = zlibCompress(plain);
    const double ratio = double(plain.size()) / packed.size();
    // Guards the premise of the row: if the series or its compression changes, this fails first
    // and explains why the attempt count no longer fits.
    QVERIFY2(ratio >= minRatio && ratio <= maxRatio, qPrintable(QString::number(ratio)));

    QByteArray out;
    int calls = 0;
    QCOMPARE(CVSCodec::inflate(packed, 1 << 30, &out, &calls), CVSCodec::Outcome::Decoded);
    QCOMPARE(calls, attempts);
    QCOMPARE(out, plain);
}

void tst_CVSCodec::exactFillIsTakenWhole()
{
    const QByteArray plain = hundredFold();
    const QByteArray packed = zlibCompress(plain);
    // The last doubling is clamped to the cap, which is exactly the decompressed size.
    QByteArray out;
    int calls = 0;
    // A buffer filled to its last byte must count as success, not as a sign that more output is
    // waiting.
    QCOMPARE(CVSCodec::inflate(packed, plain.size(), &out, &calls), CVSCodec::Outcome::Decoded);
    QCOMPARE(out.size(), plain.size());
    QCOMPARE(out, plain);
    QCOMPARE(calls, 8);
}

// One byte less than exactFillIsTakenWhole allows. The eighth attempt runs with the clamped buffer
// and fails, and the caller's output must stay untouched.
void tst_CVSCodec::capStopsGrowth()
{
    const QByteArray plain = hundredFold();
    QByteArray out("kept");
    int calls = 0;
    QCOMPARE(CVSCodec::inflate(zlibCompress(plain), plain.size() - 1, &out, &calls),
             CVSCodec::Outcome::TooLarge);
    QCOMPARE(out, QByteArray("kept"));
    QCOMPARE(calls, 8);
}

void tst_CVSCodec::refusesBrokenStreams_data()
{
    QTest::addColumn<QByteArray>("packed");
    const QByteArray plain = hundredFold();
    const QByteArray good = zlibCompress(plain);
    QTest::newRow("truncated") << good.left(good.size() / 2);
    // The last four bytes are the zlib checksum. All the data is there, but without the checksum
    // the stream is incomplete.
    QTest::newRow("no trailer") << good.left(good.size() - 4);
    QByteArray flipped = good;
    // XOR with a non-zero value guarantees that the byte really changes.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5a);
    QTest::newRow("corrupt") << flipped;
    QTest::newRow("length-prefixed") << qCompress(plain);
    QTest::newRow("not zlib") << QByteArray("time,value\n1,2\n");
}

void tst_CVSCodec::refusesBrokenStreams()
{
    QFETCH(QByteArray, packed);
    QByteArray out("kept");
    // The exact failure outcome is left open, as it may differ between kinds of damage.
    QVERIFY(CVSCodec::inflate(packed, 1 << 26, &out) != CVSCodec::Outcome::Decoded);
    QCOMPARE(out, QByteArray("kept"));
}

void tst_CVSCodec::emptyInputNeedsNoAttempt()
{
    QByteArray out("old");
    // Starts at -1 so that the 0 below proves the counter was written. Empty input succeeds and
    // clears the old output.
    int calls = -1;
    QCOMPARE(CVSCodec::inflate(QByteArray(), 1 << 20, &out, &calls), CVSCodec::Outcome::Decoded);
    QCOMPARE(calls, 0);
    QVERIFY(out.isEmpty());
}

void tst_CVSCodec::deflateFitsEveryInput_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << QByteArray("a,1");
    QTest::newRow("incompressible") << QByteArray("ujzde8gx;d6ncf10epf91d,ho;d,;zdoc9is0j8h");
    QTest::newRow("long") << hundredFold();
}

void tst_CVSCodec::deflateFitsEveryInput()
{
    QFETCH(QByteArray, plain);
    const QByteArray packed = CVSCodec::deflate(plain);
    // Even empty input packs to a non-empty stream, since zlib adds a header and checksum.
    QVERIFY(!packed.isEmpty());
    QByteArray out;
    QCOMPARE(CVSCodec::inflate(packed, 1 << 26, &out), CVSCodec::Outcome::Decoded);
    QCOMPARE(out, plain);
}

BELVO_TEST_MAIN(tst_CVSCodec)
#include "tst_cvscodec.moc"
