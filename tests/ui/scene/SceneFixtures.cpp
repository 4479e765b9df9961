/*
 * Builds the scene tests' input as text: project archives, subsurface records and the blobs inside
 * them. The blob helpers return hex, so their results can be joined by plain concatenation before
 * subsurfaceJson turns them into the Base64 that a record carries. projectWithModels then takes
 * such records within a models array, zips them and runs the real loader over the bytes.
 */
#include "SceneFixtures.h"

#include <QMap>
#include <QVector3D>
#include <QtEndian>

#include <cstring>

#include "support/ZipArchive.h"
#include "sync/loader/CvpDataLoader.h"

namespace BelvoTest {

QSharedDataPointer<Vesk::Orvel::Zir::Root> projectWithModels(const QByteArray& modelsArray)
{
    using namespace Vesk::Orvel::Synchronizer;
    QMap<QString, QByteArray> members;
    members.insert(QStringLiteral("models.json"), "{\"models\": " + modelsArray + "}");
    // The loader keeps a reference to the archive's bytes.
    const QByteArray archive = zipArchive(members);
    CvpDataLoader loader(nullptr, archive, FirmwareParts::Other, false);
    // A failed load gives a null pointer, so a test can check for rejected input as well.
    return loader.loadCvp() ? loader.takeRoot() : QSharedDataPointer<Vesk::Orvel::Zir::Root>();
}

QByteArray subsurfaceJson(const QByteArray& verticesHex, const QByteArray& indicesHex, qint64 fillCount)
{
    // The hex is decoded first, so the Base64 covers the raw bytes and not their hex digits.
    return "{\"vertices\": \"" + QByteArray::fromHex(verticesHex).toBase64() + "\", \"indices\": \""
        + QByteArray::fromHex(indicesHex).toBase64() + "\", \"fillCount\": " + QByteArray::number(fillCount) + "}";
}

namespace {

QByteArray littleEndianHex(quint64 value, int bytes)
{
    QByteArray raw;
    // Lowest byte first, by shifting, whatever the host's byte order: 258 in 4 bytes gives
    // "02010000".
    for (int k = 0; k < bytes; ++k)
        raw.append(char((value >> (8 * k)) & 0xff));
    return raw.toHex();
}

} // namespace

QByteArray u32Hex(quint32 value)
{
    return littleEndianHex(value, 4);
}

QByteArray u16Hex(quint16 value)
{
    return littleEndianHex(value, 2);
}

QByteArray doubleHex(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return littleEndianHex(bits, 8);
}

QByteArray vertexBlobHex(const QVector<QVector3D>& positions)
{
    QByteArray hex = u32Hex(quint32(positions.size()));
    // Six doubles a vertex make 96 hex digits, so two positions give 8 + 192 = 200 digits.
    for (const QVector3D& p : positions)
        hex += doubleHex(p.x()) + doubleHex(p.y()) + doubleHex(p.z()) + doubleHex(0) + doubleHex(0) + doubleHex(1);
    return hex;
}

QByteArray indexBlobHex(const QVector<quint16>& indices)
{
    QByteArray hex = u32Hex(quint32(indices.size()));
    for (quint16 i : indices)
        hex += u16Hex(i);
    return hex;
}

} // namespace BelvoTest
