#pragma once

// The argument records the entity factory builds from: one per tier, carrying everything any
// class of that tier takes, and one per kind of object the registries build for no record.

#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "entities/core/registry/FactoryTables.h"

class QObject;

namespace Vesk::Orvel::Zir {
class Server;
class Manager;
class Provider;
class Enginery;
class Duvovodaz;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class BusBinder;
class JIPacketWriter;
class Scan;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class ServerObject;
class ManagerObject;
class ProviderObject;
class EngineryObject;
class DuvovodazObject;
class ServerCouple;
class ManagerCouple;
class ProviderCouple;
class EngineryCouple;
class DuvovodazCouple;
class IEntity;
class ManagerShell;
class ProviderShell;
class EngineryShell;
class HistoryObject;
class HistoryCouple;
class AlarmsMapObject;
class JointDali2Header;
class SopraMediator;
class DaliMediator;
class CameraObject;

using ManagerList = QVector<QSharedPointer<ManagerShell>>;
using ProviderList = QVector<QSharedPointer<ProviderShell>>;
using MemberList = QVector<QSharedPointer<EngineryShell>>;
using ProviderUsage = QMap<int, QSet<int>>;
using VentilationUnitSet = QSet<QSharedPointer<EngineryObject>>;
using Dali2HeaderMap = QMap<Rozodu::BusBinder, QSharedPointer<JointDali2Header>>;

struct ServerArgs
{
    static constexpr EntityTier tier = EntityTier::Server;
    const Zir::Server* record;
    ManagerList& managers;
    Synchronizer::INavoManager* manager;
};

struct ManagerArgs
{
    static constexpr EntityTier tier = EntityTier::Manager;
    const Zir::Manager* record;
    ProviderList& providers;
    Synchronizer::INavoManager* manager;
    QObject* options = nullptr;                      // ManagerOptions
};

struct ProviderArgs
{
    static constexpr EntityTier tier = EntityTier::Provider;
    const Zir::Provider* record;
    Synchronizer::INavoManager* manager;
};

struct DeviceArgs
{
    static constexpr EntityTier tier = EntityTier::Device;
    const Zir::Enginery* record;
    ProviderList& providers;
    Synchronizer::INavoManager* manager;
    // DeviceHistory: the registry's history couple, handed to the class as QSharedPointer<HistoryCouple>.
    const QSharedPointer<IEntity>* history = nullptr;
    const QSet<int>* areaIds = nullptr;                       // LightingArea
    const ProviderUsage* usage = nullptr;                     // LightingArea
    // DoorPhone: the camera device, already known to be a CameraObject; may be null.
    QSharedPointer<EngineryObject> camera = {};
    MemberList* members = nullptr;                            // VentilationUnit
};

struct SubsystemArgs
{
    static constexpr EntityTier tier = EntityTier::Subsystem;
    const Zir::Duvovodaz* record;
    MemberList& members;
    Synchronizer::INavoManager* manager;
    const VentilationUnitSet* units = nullptr;                // SubsystemUnits
};

// The history entities and the alarms map.
struct EntityArgs
{
    static constexpr ArgKind kind = ArgKind::Entity;
    int projectId;
    QString name;
    Synchronizer::INavoManager* manager;
};

struct Dali2HeaderArgs
{
    static constexpr ArgKind kind = ArgKind::Dali2Header;
    Rozodu::JIPacketWriter* writer;
    Dali2HeaderMap& headers;
};

struct SopraMediatorArgs
{
    static constexpr ArgKind kind = ArgKind::SopraMediator;
    QSharedPointer<ServerObject> server;
    bool requestNow;
};

struct DaliMediatorArgs
{
    static constexpr ArgKind kind = ArgKind::DaliMediator;
    QSharedPointer<ManagerObject> manager;
    bool requestNow;
    Rozodu::Scan* scan;
};

} // namespace Vesk::Orvel::Logic::Entities
