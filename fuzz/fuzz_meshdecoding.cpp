// libFuzzer entry: arbitrary bytes as the geometry of one surface record.
#include "fuzz/MeshDecoding.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

// Qt still aborts after a fatal message, so the harness's own verdicts end the run.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BelvoFuzz::decodeMesh(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
