#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

#include "entities/core/registry/EntityArgs.h"
#include "entities/core/registry/FactoryTables.h"
// The factory chooses second-generation classes with the same selectors.
#include "entities/core/registry/ProtocolSelectors.h"

class QObject;

namespace Vesk::Orvel::Logic::Entities {

namespace FactoryDetail {

// Which base an entity class must have: one per tier and side, and one per object that the
// registries build for no record. The bases only need to be complete where a class is added.
enum class Target : unsigned char {
    None,
    LiveServer, LiveManager, LiveProvider, LiveDevice, LiveSubsystem,
    SimServer, SimManager, SimProvider, SimDevice, SimSubsystem,
    LiveHistory, AlarmsMap, SopraMediator, DaliMediator,
    SimHistory, Dali2Header,
};

// The nearest base of T among the targets. A later target derives from none of the earlier
// ones, so the order of the tests only matters for classes that are themselves a base.
template<class T>
constexpr Target targetOf()
{
    if constexpr (std::is_base_of_v<ServerObject, T>) return Target::LiveServer;
    else if constexpr (std::is_base_of_v<ManagerObject, T>) return Target::LiveManager;
    else if constexpr (std::is_base_of_v<ProviderObject, T>) return Target::LiveProvider;
    else if constexpr (std::is_base_of_v<EngineryObject, T>) return Target::LiveDevice;
    else if constexpr (std::is_base_of_v<DuvovodazObject, T>) return Target::LiveSubsystem;
    else if constexpr (std::is_base_of_v<ServerCouple, T>) return Target::SimServer;
    else if constexpr (std::is_base_of_v<ManagerCouple, T>) return Target::SimManager;
    else if constexpr (std::is_base_of_v<ProviderCouple, T>) return Target::SimProvider;
    else if constexpr (std::is_base_of_v<EngineryCouple, T>) return Target::SimDevice;
    else if constexpr (std::is_base_of_v<DuvovodazCouple, T>) return Target::SimSubsystem;
    else if constexpr (std::is_base_of_v<HistoryObject, T>) return Target::LiveHistory;
    else if constexpr (std::is_base_of_v<AlarmsMapObject, T>) return Target::AlarmsMap;
    else if constexpr (std::is_base_of_v<SopraMediator, T>) return Target::SopraMediator;
    else if constexpr (std::is_base_of_v<DaliMediator, T>) return Target::DaliMediator;
    else if constexpr (std::is_base_of_v<HistoryCouple, T>) return Target::SimHistory;
    else if constexpr (std::is_base_of_v<JointDali2Header, T>) return Target::Dali2Header;
    else return Target::None;
}

// Makes a type depend on T, so that a class named here only has to be complete where the
// branch that uses it is instantiated.
template<class T, class U>
struct Dependent
{
    using type = U;
};

constexpr unsigned bit(ArgKind kind) { return 1u << unsigned(kind); }

// The argument kinds T has a constructor for.
template<class T>
constexpr unsigned kindsOf()
{
    using Camera = typename Dependent<T, CameraObject>::type;
    using History = typename Dependent<T, HistoryCouple>::type;
    unsigned kinds = 0;
    if (std::is_constructible_v<T, const Zir::Server*, ManagerList&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Server);
    if (std::is_constructible_v<T, const Zir::Manager*, ProviderList&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Manager);
    if (std::is_constructible_v<T, const Zir::Manager*, ProviderList&, Synchronizer::INavoManager*, QObject&>)
        kinds |= bit(ArgKind::ManagerOptions);
    if (std::is_constructible_v<T, const Zir::Provider*, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Provider);
    if (std::is_constructible_v<T, const Zir::Enginery*, ProviderList&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Device);
    if (std::is_constructible_v<T, const Zir::Enginery*, ProviderList&, Synchronizer::INavoManager*,
                                const QSharedPointer<History>&>)
        kinds |= bit(ArgKind::DeviceHistory);
    if (std::is_constructible_v<T, const Zir::Enginery*, ProviderList&, Synchronizer::INavoManager*,
                                const QSet<int>&, const ProviderUsage&>)
        kinds |= bit(ArgKind::LightingArea);
    if (std::is_constructible_v<T, const Zir::Enginery*, QSharedPointer<Camera>, ProviderList&,
                                Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::DoorPhone);
    if (std::is_constructible_v<T, const Zir::Enginery*, MemberList&, ProviderList&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::VentilationUnit);
    if (std::is_constructible_v<T, const Zir::Duvovodaz*, MemberList&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Subsystem);
    if (std::is_constructible_v<T, const Zir::Duvovodaz*, MemberList&, const VentilationUnitSet&,
                                Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::SubsystemUnits);
    if (std::is_constructible_v<T, int, const QString&, Synchronizer::INavoManager*>)
        kinds |= bit(ArgKind::Entity);
    if (std::is_constructible_v<T, Rozodu::JIPacketWriter*, Dali2HeaderMap&>)
        kinds |= bit(ArgKind::Dali2Header);
    if (std::is_constructible_v<T, const QSharedPointer<ServerObject>&, bool>)
        kinds |= bit(ArgKind::SopraMediator);
    if (std::is_constructible_v<T, const QSharedPointer<ManagerObject>&, bool, Rozodu::Scan*>)
        kinds |= bit(ArgKind::DaliMediator);
    return kinds;
}

template<class T>
QSharedPointer<QObject> hold(T* object)
{
    return QSharedPointer<T>(object);
}

// Builds T from the argument record of the given kind; only kinds in kindsOf<T>() arrive here.
template<class T>
QSharedPointer<QObject> construct(ArgKind kind, const void* args)
{
    constexpr unsigned kinds = kindsOf<T>();
    switch (kind) {
    case ArgKind::Server:
        if constexpr ((kinds & bit(ArgKind::Server)) != 0) {
            const auto& a = *static_cast<const ServerArgs*>(args);
            return hold(new T(a.record, a.managers, a.manager));
        }
        break;
    case ArgKind::Manager:
        if constexpr ((kinds & bit(ArgKind::Manager)) != 0) {
            const auto& a = *static_cast<const ManagerArgs*>(args);
            return hold(new T(a.record, a.providers, a.manager));
        }
        break;
    case ArgKind::ManagerOptions:
        if constexpr ((kinds & bit(ArgKind::ManagerOptions)) != 0) {
            const auto& a = *static_cast<const ManagerArgs*>(args);
            return hold(new T(a.record, a.providers, a.manager, *a.options));
        }
        break;
    case ArgKind::Provider:
        if constexpr ((kinds & bit(ArgKind::Provider)) != 0) {
            const auto& a = *static_cast<const ProviderArgs*>(args);
            return hold(new T(a.record, a.manager));
        }
        break;
    case ArgKind::Device:
        if constexpr ((kinds & bit(ArgKind::Device)) != 0) {
            const auto& a = *static_cast<const DeviceArgs*>(args);
            return hold(new T(a.record, a.providers, a.manager));
        }
        break;
    case ArgKind::DeviceHistory:
        if constexpr ((kinds & bit(ArgKind::DeviceHistory)) != 0) {
            using History = typename Dependent<T, HistoryCouple>::type;
            const auto& a = *static_cast<const DeviceArgs*>(args);
            return hold(new T(a.record, a.providers, a.manager, qSharedPointerCast<History>(*a.history)));
        }
        break;
    case ArgKind::LightingArea:
        if constexpr ((kinds & bit(ArgKind::LightingArea)) != 0) {
            const auto& a = *static_cast<const DeviceArgs*>(args);
            return hold(new T(a.record, a.providers, a.manager, *a.areaIds, *a.usage));
        }
        break;
    case ArgKind::DoorPhone:
        if constexpr ((kinds & bit(ArgKind::DoorPhone)) != 0) {
            using Camera = typename Dependent<T, CameraObject>::type;
            const auto& a = *static_cast<const DeviceArgs*>(args);
            return hold(new T(a.record, qSharedPointerCast<Camera>(a.camera), a.providers, a.manager));
        }
        break;
    case ArgKind::VentilationUnit:
        if constexpr ((kinds & bit(ArgKind::VentilationUnit)) != 0) {
            const auto& a = *static_cast<const DeviceArgs*>(args);
            return hold(new T(a.record, *a.members, a.providers, a.manager));
        }
        break;
    case ArgKind::Subsystem:
        if constexpr ((kinds & bit(ArgKind::Subsystem)) != 0) {
            const auto& a = *static_cast<const SubsystemArgs*>(args);
            return hold(new T(a.record, a.members, a.manager));
        }
        break;
    case ArgKind::SubsystemUnits:
        if constexpr ((kinds & bit(ArgKind::SubsystemUnits)) != 0) {
            const auto& a = *static_cast<const SubsystemArgs*>(args);
            return hold(new T(a.record, a.members, *a.units, a.manager));
        }
        break;
    case ArgKind::Entity:
        if constexpr ((kinds & bit(ArgKind::Entity)) != 0) {
            const auto& a = *static_cast<const EntityArgs*>(args);
            return hold(new T(a.projectId, a.name, a.manager));
        }
        break;
    case ArgKind::Dali2Header:
        if constexpr ((kinds & bit(ArgKind::Dali2Header)) != 0) {
            const auto& a = *static_cast<const Dali2HeaderArgs*>(args);
            return hold(new T(a.writer, a.headers));
        }
        break;
    case ArgKind::SopraMediator:
        if constexpr ((kinds & bit(ArgKind::SopraMediator)) != 0) {
            const auto& a = *static_cast<const SopraMediatorArgs*>(args);
            return hold(new T(a.server, a.requestNow));
        }
        break;
    case ArgKind::DaliMediator:
        if constexpr ((kinds & bit(ArgKind::DaliMediator)) != 0) {
            const auto& a = *static_cast<const DaliMediatorArgs*>(args);
            return hold(new T(a.manager, a.requestNow, a.scan));
        }
        break;
    case ArgKind::None:
        break;
    }
    return {};
}

using Maker = std::function<QSharedPointer<QObject>(ArgKind, const void*)>;

} // namespace FactoryDetail

// Builds entity objects by class name. A family library adds its classes once, from its
// register<Family>Entities(live, simulated) function, which the composition point calls before
// any load; the registries then build each record's class through the tables.
class EntityFactory
{
public:
    explicit EntityFactory(FactorySide side);
    ~EntityFactory();
    EntityFactory(const EntityFactory&) = delete;
    EntityFactory& operator=(const EntityFactory&) = delete;

    // The program's two factories.
    static EntityFactory& live();
    static EntityFactory& simulated();

    FactorySide side() const { return m_side; }

    // Adds T under the name a table row of this side gives. At compile time T must derive from
    // the base of a tier (or of a record-less object) and be constructible from an argument
    // kind. Refused with a critical line: a name that no row of this side names, a name added
    // twice, a class whose base is not the one of its rows, or one without a constructor for
    // its rows' argument kind.
    template<class T>
    bool add(const char* name)
    {
        constexpr FactoryDetail::Target target = FactoryDetail::targetOf<T>();
        static_assert(target != FactoryDetail::Target::None,
                      "an entity class derives from the base of its tier");
        constexpr unsigned kinds = FactoryDetail::kindsOf<T>();
        static_assert(kinds != 0, "an entity class is constructible from an argument kind of its tier");
        return addMaker(name, target, kinds, &FactoryDetail::construct<T>);
    }

    // Adds a class with an odd constructor: maker takes the tier's argument record and returns
    // the object, held by a QSharedPointer of its own class. The same checks as add<T>(name).
    template<class Args, class MakerFn>
    bool add(const char* name, MakerFn maker)
    {
        using Result = std::invoke_result_t<MakerFn, const Args&>;
        using T = typename Result::Type;
        constexpr FactoryDetail::Target target = FactoryDetail::targetOf<T>();
        static_assert(target != FactoryDetail::Target::None,
                      "an entity class derives from the base of its tier");
        return addMaker(name, target, argsKinds<Args>(),
                        [maker](ArgKind, const void* args) -> QSharedPointer<QObject> {
                            return maker(*static_cast<const Args*>(args));
                        });
    }

    bool contains(const QString& name) const { return m_makers.contains(name); }
    QStringList names() const { return m_makers.keys(); }

    // The build step of a record: looks the record's type up in the tier's table and builds
    // the row's class with the argument record, or nothing. Logs "Unknown <tier> type:" for the
    // rows that say so, "class not built yet:" for a class nobody added, and a critical line
    // when the constructor throws (the object is freed, the build goes on).
    template<class Args>
    QSharedPointer<QObject> build(int typeKey, int recordId, const Args& args) const
    {
        return buildRecord(Args::tier, typeKey, recordId, &args);
    }

    // Builds an object that stands for no record, by its class name; null when nobody added
    // that class (logged as "class not built yet:") or when its constructor throws.
    template<class Args>
    QSharedPointer<QObject> make(const char* className, const Args& args) const
    {
        return makeCompanion(className, Args::kind, &args);
    }

    // The class of a table cell as the current source and options choose it.
    static const char* chosenClass(const FactoryCell& cell, FactorySide side);

private:
    struct Entry
    {
        FactoryDetail::Target target;
        unsigned kinds;
        FactoryDetail::Maker maker;
    };

    // Every kind that the argument record of Args carries.
    template<class Args>
    static constexpr unsigned argsKinds()
    {
        using namespace FactoryDetail;
        if constexpr (std::is_same_v<Args, ServerArgs>) return bit(ArgKind::Server);
        else if constexpr (std::is_same_v<Args, ManagerArgs>) return bit(ArgKind::Manager) | bit(ArgKind::ManagerOptions);
        else if constexpr (std::is_same_v<Args, ProviderArgs>) return bit(ArgKind::Provider);
        else if constexpr (std::is_same_v<Args, DeviceArgs>)
            return bit(ArgKind::Device) | bit(ArgKind::DeviceHistory) | bit(ArgKind::LightingArea)
                | bit(ArgKind::DoorPhone) | bit(ArgKind::VentilationUnit);
        else if constexpr (std::is_same_v<Args, SubsystemArgs>) return bit(ArgKind::Subsystem) | bit(ArgKind::SubsystemUnits);
        else return bit(Args::kind);
    }

    bool addMaker(const char* name, FactoryDetail::Target target, unsigned kinds, FactoryDetail::Maker maker);
    QSharedPointer<QObject> buildRecord(EntityTier tier, int typeKey, int recordId, const void* args) const;
    QSharedPointer<QObject> makeCompanion(const char* className, ArgKind kind, const void* args) const;
    QSharedPointer<QObject> invoke(const Entry& entry, ArgKind kind, const void* args, const QString& what) const;

    FactorySide m_side;
    QHash<QString, Entry> m_makers;
};

} // namespace Vesk::Orvel::Logic::Entities
