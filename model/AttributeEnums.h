// Extracted once from the archive format tables, as archives carry them; edit by hand; checked by tests/model/zirattributes.
#pragma once

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Zir {

// Enumerations read by the attributes and placement records.

class CodecType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Auto = 0,
        Mxpeg = 1,
        Mjpeg = 2,
    };
    Q_ENUM(Enum)
};

class PlayerType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Auto = 0,
        FFmpeg = 1,
        QmlVideo = 2,
    };
    Q_ENUM(Enum)
};

class VideoSource
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        None = 0,
        Camera = 1,
    };
    Q_ENUM(Enum)
};

class CornerAnchor
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        LeftUp = 0,
        LeftDown = 1,
        RightUp = 2,
        RightDown = 3,
    };
    Q_ENUM(Enum)
};

class ModbusRegisterType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Input = 0,
        Coil = 1,
        InputRegister = 2,
        HoldingRegister = 3,
    };
    Q_ENUM(Enum)
};

class ErrorCheck
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        None = 0,
        CRC16BE = 1,
        CRC16LE = 2,
    };
    Q_ENUM(Enum)
};

class HashType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        None = -1,
        Md5 = 1,
        Sha1 = 2,
        Sha256 = 4,
        Sha384 = 5,
        Sha512 = 6,
    };
    Q_ENUM(Enum)
};

class CustomValueType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Null = 0,
        Bool = 1,
        Double = 2,
        String = 3,
        Array = 4,
        Object = 5,
    };
    Q_ENUM(Enum)
};

class Modbus4XValueType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Bit0 = 0,
        Bit1 = 1,
        Bit2 = 2,
        Bit3 = 3,
        Bit4 = 4,
        Bit5 = 5,
        Bit6 = 6,
        Bit7 = 7,
        Bit8 = 8,
        Bit9 = 9,
        BitA = 10,
        BitB = 11,
        BitC = 12,
        BitD = 13,
        BitE = 14,
        BitF = 15,
        Int16 = 16,
        UInt16 = 17,
        Int32BE = 18,
        Int32LE = 19,
        Int32BEBS = 20,
        Int32LEBS = 21,
        UInt32BE = 22,
        UInt32LE = 23,
        UInt32BEBS = 24,
        UInt32LEBS = 25,
        Int64BE = 26,
        Int64LE = 27,
        Int64BEBS = 28,
        Int64LEBS = 29,
        UInt64BE = 30,
        UInt64LE = 31,
        UInt64BEBS = 32,
        UInt64LEBS = 33,
        Float32BE = 34,
        Float32LE = 35,
        Float32BEBS = 36,
        Float32LEBS = 37,
        Double64BE = 38,
        Double64LE = 39,
        Double64BEBS = 40,
        Double64LEBS = 41,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir

