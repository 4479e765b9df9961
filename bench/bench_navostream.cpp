// One STATE_IND of 10,000 mixed variables written and read back through a QBuffer, against
// QDataStream writing and reading the same values in the same run. Then one blob of 256 KiB,
// 16 MiB and 256 MiB read from a QBuffer, against a bare read of the same bytes into a buffer
// of their size.
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/Variable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel::Synchronizer;

namespace {

// A multiple of four, so mixed() yields exactly 2,500 values of each type.
constexpr int count = 10000;

QVector<Variable> mixed()
{
    QVector<Variable> vars;
    for (int i = 0; i < count; ++i) {
        Value value;
        switch (i % 4) {
        case 0: value.SetInt(i); break;
        // Gives both truth values: i = 1 and 5 are false, 9 and 13 are true.
        case 1: value.SetBool(i & 8); break;
        case 2: value.SetDouble(i * 0.5); break;
        default: value.SetString(QStringLiteral("state %1").arg(i)); break;
        }
        vars.append(Variable(quint32(i), value));
    }
    return vars;
}

// Each iteration writes the packet into a fresh buffer and reads it back through the same wrapper,
// so the time covers both directions and the growth of the buffer.
void navo(benchmark::State& state)
{
    const QVector<Variable> vars = mixed();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        LNavoStreamWrapper w;
        w.setDevice(&buffer);
        w.writeHeader(w.nextHeader(LNavoPacketType::STATE_IND, 0));
        // The count goes between the header and the variables, and the reading half below must
        // follow that same order.
        w.writeData<unsigned int>(quint32(vars.size()));
        for (const Variable& v : vars)
            w.writeVariable(v, false, false);
        // Taken after writing and summed over the iterations, so the total is passed on below
        // without multiplying. Each byte counts once, though it is both written and read.
        bytes += buffer.size();
        // QBuffer has one position for reading and writing, and after the writes it stands at the
        // end.
        buffer.seek(0);
        // The header's content is not used, but it must be consumed to reach the count.
        w.readHeader();
        const quint32 n = w.readCount(WireLimits::maxVariableCount);
        for (quint32 i = 0; i < n; ++i)
            benchmark::DoNotOptimize(w.readVariable());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
}

void dataStream(benchmark::State& state)
{
    const QVector<Variable> vars = mixed();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        // QDataStream is big-endian by default, so the reader below needs the same setting. In
        // this order the count 10,000, or 0x2710, is stored as 10 27 00 00.
        out.setByteOrder(QDataStream::LittleEndian);
        out << quint32(vars.size());
        for (const Variable& v : vars) {
            const Value& value = v.getVal();
            out << v.getId() << v.getAttributes() << quint8(value.GetType());
            // The casts fix the width of each value on the wire, and the reading switch must use
            // the same types. Text goes out as a QByteArray, which carries its own length.
            switch (value.GetType()) {
            case Value::Int: out << qint32(value.GetInt()); break;
            case Value::Bool: out << quint8(value.GetBool()); break;
            case Value::Double: out << value.GetDouble(); break;
            default: out << value.GetString().toUtf8(); break;
            }
        }
        bytes += buffer.size();
        buffer.seek(0);
        QDataStream in(&buffer);
        in.setByteOrder(QDataStream::LittleEndian);
        quint32 n;
        in >> n;
        for (quint32 i = 0; i < n; ++i) {
            quint32 id;
            // The flags are read only to keep the stream in step; the rebuilt variable gets just
            // the id and the value.
            quint8 flags, type;
            in >> id >> flags >> type;
            Value value;
            switch (type) {
            case Value::Int: { qint32 x; in >> x; value.SetInt(x); break; }
            case Value::Bool: { quint8 x; in >> x; value.SetBool(x); break; }
            case Value::Double: { double x; in >> x; value.SetDouble(x); break; }
            default: { QByteArray x; in >> x; value.SetString(QString::fromUtf8(x)); break; }
            }
            benchmark::DoNotOptimize(Variable(id, value));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
}

// A buffer holding one length-prefixed blob of the given size.
QByteArray blobField(int size)
{
    // The first four bytes are overwritten with the length, lowest byte first: 256 KiB, or
    // 0x40000, gives 00 00 04 00. The payload stays all 'b'.
    QByteArray field(4 + size, 'b');
    for (int i = 0; i < 4; ++i)
        field[i] = char((quint32(size) >> (8 * i)) & 0xff);
    return field;
}

void blob(benchmark::State& state)
{
    // Built once, outside the timed loop. The QBuffer works on this array directly, so it must
    // outlive each buffer, and setting up an iteration copies no payload.
    QByteArray field = blobField(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer(&field);
        buffer.open(QIODevice::ReadOnly);
        LNavoStreamWrapper w;
        w.setDevice(&buffer);
        benchmark::DoNotOptimize(w.readBlobData(0));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void bareBlob(benchmark::State& state)
{
    QByteArray field = blobField(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer(&field);
        buffer.open(QIODevice::ReadOnly);
        // Steps over the length prefix, so that only the payload is read.
        buffer.seek(4);
        // Allocated inside the loop, so the cost of new memory counts in each iteration. Leaving
        // it uninitialized avoids writing every byte twice.
        QByteArray bytes(int(state.range(0)), Qt::Uninitialized);
        benchmark::DoNotOptimize(buffer.read(bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(bytes);
    }
    // Counts the payload without its four-byte prefix, as blob does, so the two rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

// Both blob benchmarks need the same list of sizes, or their results no longer pair up.
BENCHMARK(blob)->Arg(256 << 10)->Arg(16 << 20)->Arg(256 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(bareBlob)->Arg(256 << 10)->Arg(16 << 20)->Arg(256 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(navo)->Unit(benchmark::kMillisecond);
BENCHMARK(dataStream)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Created before any benchmark runs and kept alive until all have finished.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
