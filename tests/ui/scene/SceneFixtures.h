#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QStringList>

#include "model/Root.h"

namespace BelvoTest {

// A project archive holding only a "models.json" with the given models (a JSON array's
// text), built with libzip and read back by the project loader as the program reads it.
QSharedDataPointer<Vesk::Orvel::Zir::Root> projectWithModels(const QByteArray& modelsArray);

// The text of a subsurface record from hand-written blob bytes (hex), Base64-encoded by Qt.
QByteArray subsurfaceJson(const QByteArray& verticesHex, const QByteArray& indicesHex, qint64 fillCount);

// Little-endian hex of blob fields, spelled out so the fixtures never go through the scene's code.
QByteArray u32Hex(quint32 value);
QByteArray u16Hex(quint16 value);
QByteArray doubleHex(double value);
// A vertex blob of the given positions (normal 0, 0, 1), its count word included.
QByteArray vertexBlobHex(const QVector<QVector3D>& positions);
// An index blob of the given indices, its count word included.
QByteArray indexBlobHex(const QVector<quint16>& indices);

} // namespace BelvoTest
