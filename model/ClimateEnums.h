// Extracted once from the archive format tables, as archives carry them; edit by hand; checked by tests/model/zirattributes.
#pragma once

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Zir {

// DALI binding and the climate sets; the climate ones travel as arrays of key names.

class BusBinding
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Broadcast = 0,
        Group = 1,
        Device = 2,
    };
    Q_ENUM(Enum)
};

class Preset
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Unknown = 0,
        Manual = 1,
        Auto = 2,
        Protection = 4,
        Day = 8,
        Night = 16,
        Standby = 32,
        Comfort = 64,
        Timer = 128,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
    Q_FLAG(Flags)
};

class Mode
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Unknown = 0,
        Manual = 1,
        Auto = 2,
        Cooling = 4,
        Heating = 8,
        Drying = 16,
        Ventilation = 32,
        HeatPlus = 64,
        Stop = 128,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
    Q_FLAG(Flags)
};

class FanSpeedMode
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Unknown = 0,
        Manual = 1,
        Auto = 2,
        Low = 4,
        Medium = 8,
        High = 16,
        Top = 32,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
    Q_FLAG(Flags)
};

class LouverMode
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Unknown = 0,
        Manual = 1,
        Auto = 2,
        Horizontal = 4,
        Angle30 = 8,
        Angle45 = 16,
        Angle60 = 32,
        Vertical = 64,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
    Q_FLAG(Flags)
};

} // namespace Vesk::Orvel::Zir

Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Zir::Preset::Flags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Zir::Mode::Flags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Zir::FanSpeedMode::Flags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Zir::LouverMode::Flags)
