// A DALI gateway's scan of 64 control gear and 64 DALI-2 sensors: reading it into a scan
// result and writing it back, against Qt's own parse of the same text.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "packets/dali/ScanResult.h"

using namespace Vesk::Orvel::Rozodu;

namespace {

// Builds one synthetic scan as JSON text and times three conversions on it. pairs and identity
// supply the parts common to gear and sensor, and scanText assembles 64 of each into a single
// compact text that the benchmarks share. Addresses run on from one list to the next: gear take 0
// to 63 and sensors 64 to 127. The fill benchmark starts from an object that is already parsed, so
// going from text to a scan result costs its time plus that of BM_FromJson.
constexpr int kGear = 64;
constexpr int kSensors = 64;

QJsonArray pairs(int count, int seed, bool flags)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        QJsonObject pair{{"index", i}};
        // Levels are taken modulo 255 and so stay within 0 to 254: seed 63 starts at 441 % 255 =
        // 186. Flags follow the parity of seed + i, so neighbouring addresses get opposite
        // patterns.
        pair.insert("value", flags ? QJsonValue(bool((seed + i) & 1)) : QJsonValue((seed * 7 + i) % 255));
        list.append(pair);
    }
    return list;
}

// The address is padded to five digits, which keeps the gtin at 13 characters for the addresses
// used here: 7 gives 4050300000007.
QJsonObject identity(int address)
{
    return QJsonObject{{"address", address},
                       {"gtin", QStringLiteral("40503000%1").arg(address, 5, 10, QLatin1Char('0'))},
                       {"gtinOem", ""},
                       {"serial", QStringLiteral("SN-%1").arg(address)},
                       {"serialOem", ""},
                       {"firmwareVersion", "2.1"},
                       {"hardwareVersion", "1.0"}};
}

QJsonObject gear(int address)
{
    QJsonObject o = identity(address);
    o.insert("types", QJsonArray{6});
    o.insert("physicalMinLevelRaw", 85);
    o.insert("minLevelRaw", 90);
    o.insert("maxLevelRaw", 254);
    o.insert("powerOnLevelRaw", 254);
    o.insert("systemFailureLevelRaw", 200);
    o.insert("fadeTime", "ft7");
    o.insert("fadeRate", "fr56");
    o.insert("dimmingCurve", "Logarithmic");
    o.insert("sceneLevelsRaw", pairs(16, address, false));
    o.insert("groups", pairs(16, address, true));
    return o;
}

// The parity of the address picks the kind of instance, so 64 consecutive addresses give 32 of
// each. The two kinds differ in their keys as well as their values: hysteresis and hysteresisMin
// on one side, holdTime on the other.
QJsonObject sensor(int address)
{
    QJsonObject o = identity(address);
    o.insert("operationMode", 0);
    o.insert("groups", pairs(8, address, true));
    // Keep this equal to the length of the instances array below, which has one entry.
    o.insert("instancesNumber", 1);
    const bool light = address % 2 == 0;
    // A default QJsonValue is null, so group1 and group2 stand in the text as JSON null instead of
    // being left out. group0 stays within 0 to 15: address 70 gives 6.
    QJsonObject instance{{"index", 0},
                         {"type", light ? 4 : 3},
                         {"group0", address % 16},
                         {"group1", QJsonValue()},
                         {"group2", QJsonValue()},
                         {"resolution", 10},
                         {"enabled", true},
                         {"eventScheme", "esAddressAndType"},
                         {"eventPriority", 3},
                         {"instanceIndex", 0},
                         {"instanceType", light ? 4 : 3},
                         {"featureTypes", QJsonArray{1}},
                         {"deadTime", 30},
                         {"reportTime", 60}};
    if (light) {
        instance.insert("eventFilter", QJsonArray{"illuminanceLevelEvents"});
        instance.insert("hysteresis", 5);
        instance.insert("hysteresisMin", 10);
    } else {
        instance.insert("eventFilter", QJsonArray{"occupiedEvents", "vacantEvents"});
        instance.insert("holdTime", 90);
    }
    o.insert("instances", QJsonArray{instance});
    return o;
}

const QByteArray& scanText()
{
    // Built once, on the first call, which main makes for its printed line, so no benchmark's time
    // includes the building.
    static const QByteArray text = [] {
        QJsonArray devices;
        for (int i = 0; i < kGear; ++i)
            devices.append(gear(i));
        QJsonArray devices2;
        for (int i = 0; i < kSensors; ++i)
            devices2.append(sensor(kGear + i));
        const QJsonObject result{{"managerID", 12},
                                 {"managerType", "KestraDali"},
                                 {"scanIndex", 4},
                                 {"scanName", "floor 2"},
                                 {"scanTime", "2026-12-15T09:30:00.125"},
                                 {"scanData", QJsonObject{{"devices", devices}, {"devices2", devices2}}}};
        return QJsonDocument(result).toJson(QJsonDocument::Compact);
    }();
    return text;
}

void BM_ScanResultFill(benchmark::State& state)
{
    const QJsonObject object = QJsonDocument::fromJson(scanText()).object();
    for (auto _ : state) {
        // A new result each time, so fill never meets values from an earlier iteration; making and
        // destroying it is part of the measured time.
        ScanResult result;
        result.fill(object);
        benchmark::DoNotOptimize(result.get_scanData());
    }
}

void BM_ScanResultSave(benchmark::State& state)
{
    ScanResult result;
    // Parsed and filled before the loop, which leaves only save and the release of what it returns
    // in the timing.
    result.fill(QJsonDocument::fromJson(scanText()).object());
    for (auto _ : state)
        benchmark::DoNotOptimize(result.save());
}

// The yardstick for reading: Qt's parse of the same text.
void BM_FromJson(benchmark::State& state)
{
    const QByteArray& text = scanText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text).object());
}

BENCHMARK(BM_ScanResultFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanResultSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromJson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("scan text: %d gear, %d DALI-2 sensors, %.1f kB\n", kGear, kSensors, scanText().size() / 1e3);
    // Takes the library's own flags out of the arguments, so it has to precede the run for a
    // filter or repetition count to apply.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
