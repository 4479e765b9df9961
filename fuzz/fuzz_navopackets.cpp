// libFuzzer entry: arbitrary bytes as a stream of session packets.
#include "fuzz/FuzzBodies.h"
#include "fuzz/NavoPacketReads.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <ios>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    BelvoFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Half the inputs are read as by a session with its trace on, which writes each variable in
    // its trace form: that form is no reader of outside bytes, and made for every input it took
    // more than half of the time.
    try {
        BelvoFuzz::readNavoPackets(buffer, size % 2 == 1);
    } catch (const std::ios_base::failure&) {
        // the expected end of a stream that stops early or announces too much
    }
    return 0;
}
