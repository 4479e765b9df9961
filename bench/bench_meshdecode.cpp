// Decoding a project mesh: the scene's in-place decoder against Qt's Base64 decoder followed by
// the plain double-to-float conversion of the same blobs, on one synthetic 40 MB mesh.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QVector>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "model/Model.h"
#include "ui/scene/surfaces/DadodSurface.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine;

namespace {

constexpr int kParts = 11;
constexpr int kVertices = 60000; // per subsurface, within the 16-bit index range
constexpr int kIndices = 3 * kVertices;

void put(QByteArray& blob, const void* value, int size)
{
    blob.append(static_cast<const char*>(value), size);
}

const Zir::ConstructionSurface& mesh()
{
    static const Zir::ConstructionSurface record = [] {
        QRandomGenerator random(20261216);
        QJsonArray subsurfaces;
        for (int part = 0; part < kParts; ++part) {
            QByteArray vertices, indices;
            const quint32 n = kVertices, m = kIndices;
            put(vertices, &n, 4);
            for (int k = 0; k < 6 * kVertices; ++k) {
                const double d = random.generateDouble() * 10000.0 - 5000.0;
                put(vertices, &d, 8);
            }
            put(indices, &m, 4);
            for (int k = 0; k < kIndices; ++k) {
                const quint16 i = quint16(random.bounded(kVertices));
                put(indices, &i, 2);
            }
            subsurfaces.append(QJsonObject{{"vertices", QString::fromLatin1(vertices.toBase64())},
                                           {"indices", QString::fromLatin1(indices.toBase64())},
                                           {"fillCount", kIndices - 30000}});
        }
        Zir::ConstructionSurface surface;
        surface.fill(QJsonObject{{"color", "#ffffff"}, {"subsurfaces", subsurfaces}});
        return surface;
    }();
    return record;
}

qint64 textBytes()
{
    qint64 total = 0;
    for (const auto& part : mesh().get_subsurfaces())
        total += part->get_vertices().size() + part->get_indices().size();
    return total;
}

// What any decoder has to do at the least: Qt's decoder, then the blobs into vertices and indices.
int reference()
{
    QVector<Vertex> vertices;
    QVector<quint32> triangles, contour;
    vertices.reserve(kParts * kVertices);
    triangles.reserve(kParts * kIndices);
    contour.reserve(kParts * 30000);
    for (const auto& part : mesh().get_subsurfaces()) {
        const QByteArray v = QByteArray::fromBase64(part->get_vertices().toLatin1());
        const QByteArray i = QByteArray::fromBase64(part->get_indices().toLatin1());
        const quint32 base = quint32(vertices.size());
        const int m = (i.size() - 4) / 2;
        for (int j = 0; j < m; ++j) {
            quint16 index;
            std::memcpy(&index, i.constData() + 4 + 2 * j, 2);
            (j < int(part->get_fillCount()) ? triangles : contour).append(base + index);
        }
        const int n = (v.size() - 4) / 48;
        for (int k = 0; k < n; ++k) {
            double d[6];
            std::memcpy(d, v.constData() + 4 + 48 * k, 48);
            vertices.append(Vertex(float(d[0]), float(d[1]), float(d[2]), float(d[3]), float(d[4]), float(d[5])));
        }
    }
    return vertices.size() + triangles.size() + contour.size();
}

int decoder()
{
    const DadodSurface surface(&mesh());
    return surface.vertices.size() + surface.triangles.size() + surface.contour.size();
}

double bestMs(int (*run)(), int* result)
{
    double best = 1e300;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer timer;
        timer.start();
        *result = run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

static void BM_buildSurface(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder());
    state.SetBytesProcessed(state.iterations() * textBytes());
}
BENCHMARK(BM_buildSurface)->Unit(benchmark::kMillisecond);

static void BM_qtFromBase64AndConversion(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reference());
    state.SetBytesProcessed(state.iterations() * textBytes());
}
BENCHMARK(BM_qtFromBase64AndConversion)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::printf("mesh: %d subsurfaces, %.1f MB of Base64 text\n", kParts, double(textBytes()) / 1e6);
    int ours = 0, theirs = 0;
    const double reference_ms = bestMs(reference, &theirs);
    const double decoder_ms = bestMs(decoder, &ours);
    std::printf("buildSurface %.1f ms, QByteArray::fromBase64 + conversion %.1f ms: ratio %.2f (target <= 1.5), "
                "same counts: %s\n",
                decoder_ms, reference_ms, decoder_ms / reference_ms, ours == theirs ? "yes" : "NO");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
