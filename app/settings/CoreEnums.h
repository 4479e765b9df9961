/*
 * Gives each settings enumeration a class of its own, so that the short name Enum can repeat
 * without clashing and Q_ENUM can register it with the meta-object system. The numbers are written
 * out because enumeration rows of CoreOptionKeys.h store them in the settings file: renumbering
 * would change what an existing file means, and a new last value needs the upper bound of its row
 * raised.
 */
#pragma once

#include <QObject>

// Enumerations of the client settings, as QML sees them.
namespace Vesk::Orvel {

class ProjectSrc
{
    Q_GADGET
public:
    enum Enum { Demo = 0, MQTT = 1, Sopra = 2 };
    Q_ENUM(Enum)
};

class Oem
{
    Q_GADGET
public:
    enum Enum { Unknown = 0, Marwen = 1, Belvo = 2, Fendo = 3, Drin = 4, Wex = 5 };
    Q_ENUM(Enum)
};

class UnexpectedRowView
{
    Q_GADGET
public:
    enum Enum { Drop = 0, Hide = 1, Show = 2 };
    Q_ENUM(Enum)
};

class DuvovodazColumnView
{
    Q_GADGET
public:
    enum Enum { HideIfSingleValue = 0, HideAlways = 1, ShowAlways = 2 };
    Q_ENUM(Enum)
};

class LightFilter
{
    Q_GADGET
public:
    enum Enum {
        Brightness = 0, Name = 1, Address = 2, DaliPhysicalMinLevel = 3, DaliMinMaxLevels = 4,
        DaliPowerOnLevel = 5, DaliSystemFailureLevel = 6, DaliGroups = 7, DaliFadeTime = 8,
        DaliFadeRate = 9, ColorTMP = 10, Emergency = 11, Unknown = 12
    };
    Q_ENUM(Enum)
};

class LightSensFilter
{
    Q_GADGET
public:
    enum Enum { Address = 0, Name = 1, Groups = 2, State = 3, HoldTime = 4 };
    Q_ENUM(Enum)
};

class LightAreaFilter
{
    Q_GADGET
public:
    enum Enum {
        State = 0, Name = 1, TuningType = 2, PresenceActions = 3, TargetLuminocity = 4,
        Hysteresis = 5, TuningSpeed = 6
    };
    Q_ENUM(Enum)
};

// The climateFilter row is a plain int with bounds (0, 1), so its setter clamps.
class ClimateFilter
{
    Q_GADGET
public:
    enum Enum { Temperature = 0, Address = 1 };
    Q_ENUM(Enum)
};

class ShadingFilter
{
    Q_GADGET
public:
    enum Enum { State = 0, Address = 1 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel
