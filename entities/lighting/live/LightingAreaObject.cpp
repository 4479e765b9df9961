/*
 * Shows a lighting area's settings and turns writes to them into commands: the setters assigned in
 * the constructor parse the input, check it against the access rights and send one item addressed
 * by class id. Reports arrive through the readers that addRef registers with the first reference
 * and release withdraws with the last. The table from channels() serves parenting, listening and
 * shutting down alike, so its order must match LightLayout::LightingArea::states. Only the on
 * channel drives validity and announcements. The member ids are gathered once, during
 * construction, from the provider types and the usage map.
 */
#include "entities/lighting/live/LightingAreaObject.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/lighting/live/LightCommands.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"

#include <QMetaEnum>

#include <limits>
#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;
using LightCommands::Parsed;

bool accepted(const LightingAreaObject& area, std::initializer_list<Parsed> parts, const QVariant& input)
{
    return LightCommands::accepted(area, area.absAccessRights(), parts, input);
}

void send(LightingAreaObject& area, Rozodu::SynItem* item)
{
    area.sendBundle({item});
}

void commandFlag(LightingAreaObject& area, const QVariant& input, C::Enum cls)
{
    bool value = false;
    // flagOf fills value while the argument list is being built, so value already holds the parsed
    // input when accepted returns true. The other command helpers rely on the same order.
    if (accepted(area, {LightCommands::flagOf(input, value)}, input))
        send(area, Rozodu::prepareAtom(value, area.makeAddress(cls, true)));
}

void commandReal(LightingAreaObject& area, const QVariant& input, C::Enum cls)
{
    double value = 0.0;
    if (accepted(area, {LightCommands::realOf(input, value)}, input))
        send(area, Rozodu::prepareAtom(value, area.makeAddress(cls, true)));
}

// An 8- or 16-bit value, held to its type's range.
template<typename T>
void commandNumber(LightingAreaObject& area, const QVariant& input, C::Enum cls)
{
    quint32 value = 0;
    // The limit follows the channel's type: 255 for unsigned char, 65535 for unsigned short. The
    // cast then gives prepareAtom a value of that width instead of a quint32.
    if (accepted(area, {LightCommands::numberOf(input, std::numeric_limits<T>::max(), value)}, input))
        send(area, Rozodu::prepareAtom(static_cast<T>(value), area.makeAddress(cls, true)));
}

// The enumerator travels by its key name, without prefix.
template<typename E>
void commandEnum(LightingAreaObject& area, const QVariant& input, C::Enum cls)
{
    int value = 0;
    // E must be registered with Qt's meta-object system, or QMetaEnum::fromType does not compile.
    if (accepted(area, {LightCommands::enumeratorOf(input, QMetaEnum::fromType<E>(), value)}, input))
        send(area, Rozodu::Detail::newItem(Rozodu::Action::set, area.makeAddress(cls, true),
                                           Rozodu::createEnum(E(value), QString())));
}

enum class Group {
    None,
    Light,
    LightSensor,
    PresenceSensor,
};

// Decides which member set a provider feeds. A type not listed here gives None and findMembers
// skips the provider, so a new kind of lighting provider needs a case before its engineries count
// as members.
Group groupOf(Zir::ProviderType::Enum type)
{
    using P = Zir::ProviderType;
    switch (type) {
    case P::DaliDimmer:
    case P::DaliRelay:
    case P::DaliTunableWhite:
    case P::DaliRgbwaf:
    case P::VintraDimmer:
    case P::VintraRelay:
    case P::VintraTunableWhite:
    case P::KestraDaliDimmer:
    case P::KestraDaliRelay:
    case P::KestraDaliTunableWhite:
        return Group::Light;
    case P::DaliLightSensor:
    case P::KestraDaliLightSensor:
        return Group::LightSensor;
    case P::DaliPresenceSensor:
    case P::KestraDaliPresenceSensor:
        return Group::PresenceSensor;
    default:
        return Group::None;
    }
}

} // namespace

LightingAreaObject::LightingAreaObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager, const QSet<int>& areaIds,
                                       const QMap<int, QSet<int>>& usage)
    : EngineryObjTemplate(record, providers, manager)
{
    // The permanent handler further down updates this same entry through setValid, so both places
    // must use one id.
    addValidity(int(C::LightingArea_On));
    for (const auto& [cls, channel] : channels())
        channel->setParent(this);

    // presence and luminosity show what the building measures and command its virtual inputs.
    const auto flag = [this](IStoredChannelProp& channel, C::Enum cls) {
        // The setter runs long after this constructor has returned, so cls is captured by value; a
        // reference to the parameter would dangle. The same holds for the three helpers that
        // follow.
        channel.assignSetter([this, cls](const QVariant& input) { commandFlag(*this, input, cls); });
    };
    const auto real = [this](IStoredChannelProp& channel, C::Enum cls) {
        channel.assignSetter([this, cls](const QVariant& input) { commandReal(*this, input, cls); });
    };
    const auto byte = [this](IStoredChannelProp& channel, C::Enum cls) {
        channel.assignSetter([this, cls](const QVariant& input) { commandNumber<unsigned char>(*this, input, cls); });
    };
    const auto word = [this](IStoredChannelProp& channel, C::Enum cls) {
        channel.assignSetter([this, cls](const QVariant& input) { commandNumber<unsigned short>(*this, input, cls); });
    };
    flag(m_on, C::LightingArea_On);
    flag(m_discovery, C::LightingArea_Discovery);
    flag(m_pause, C::LightingArea_Pause);
    m_tuningType.assignSetter([this](const QVariant& input) {
        commandEnum<Rozodu::TuningType::Enum>(*this, input, C::LightingArea_TuningType);
    });
    m_occupancyAction.assignSetter([this](const QVariant& input) {
        commandEnum<Rozodu::OccupancyAction::Enum>(*this, input, C::LightingArea_OccupancyAction);
    });
    real(m_occupancyLevel, C::LightingArea_OccupancyLevel);
    byte(m_occupancyScene, C::LightingArea_OccupancyScene);
    m_vacancyAction.assignSetter([this](const QVariant& input) {
        commandEnum<Rozodu::VacancyAction::Enum>(*this, input, C::LightingArea_VacancyAction);
    });
    real(m_vacancyLevel, C::LightingArea_VacancyLevel);
    byte(m_vacancyScene, C::LightingArea_VacancyScene);
    word(m_tarLuminosity, C::LightingArea_TargetLuminosity);
    word(m_hysteresis, C::LightingArea_Hysteresis);
    real(m_tuningSpeed, C::LightingArea_TuningSpeed);
    flag(m_presence, C::LightingArea_VirtualPresence);
    word(m_luminosity, C::LightingArea_VirtualLuminosity);
    word(m_holdTime, C::LightingArea_HoldTime);
    // This is the last of the 17 setters. m_profiles and m_buttons, the other two of the 19
    // channels, get none here and are only listened to.
    m_currentProfile.assignSetter([this](const QVariant& input) {
        commandEnum<Rozodu::Profiles::Enum>(*this, input, C::LightingArea_CurrentProfile);
    });

    // Only the on channel stands for the area's validity and announces its changes.
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime&) {
            // Validity is updated before the announcement, so that whoever reacts to it finds the
            // new state. The direct connection runs both steps inside the emit.
            setValid(int(C::LightingArea_On), m_on.storedValue()->isValid());
            LightCommands::announce(*this);
        },
        Qt::DirectConnection);

    findMembers(areaIds, usage);
    referenceFromBirth();
}

LightingAreaObject::~LightingAreaObject() = default;

QVector<QPair<Rozodu::ClassId::Enum, IStoredChannelProp*>> LightingAreaObject::channels()
{
    IStoredChannelProp* const units[] = {
        &m_on, &m_discovery, &m_pause, &m_tuningType, &m_occupancyAction, &m_occupancyLevel, &m_occupancyScene,
        &m_vacancyAction, &m_vacancyLevel, &m_vacancyScene, &m_tarLuminosity, &m_hysteresis, &m_tuningSpeed,
        &m_presence, &m_luminosity, &m_holdTime, &m_currentProfile, &m_profiles, &m_buttons,
    };
    using Classes = decltype(LightLayout::LightingArea::states);
    // The assertion compares lengths only. Two swapped entries would still compile and tie a
    // channel to another channel's class id, so a new state must take the same position in both
    // arrays.
    static_assert(std::extent_v<Classes> == std::extent_v<decltype(units)>, "one class id per state channel");
    QVector<QPair<Rozodu::ClassId::Enum, IStoredChannelProp*>> out;
    for (std::size_t i = 0; i < std::extent_v<Classes>; ++i)
        out.append({LightLayout::LightingArea::states[i], units[i]});
    return out;
}

int LightingAreaObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Only the step from 0 to 1 registers the channels; a second reference returns 2 and leaves
    // them alone. The table holds IStoredChannelProp pointers, so the cast reaches the reader
    // interface of the same object.
    if (count == 1)
        for (const auto& [cls, channel] : channels())
            listen(int(cls), dynamic_cast<Rozodu::JIItemReader*>(channel));
    return count;
}

int LightingAreaObject::release()
{
    const int count = EngineryObjTemplate::release();
    // The counterpart of addRef: while references remain the channels stay registered, and the
    // last one withdraws them by class id.
    if (count == 0)
        for (const auto& [cls, channel] : channels())
            shutdown(int(cls));
    return count;
}

void LightingAreaObject::setDiscovery(bool discovery)
{
    m_discovery.setValue(discovery);
}

void LightingAreaObject::setPause(bool pause)
{
    m_pause.setValue(pause);
}

void LightingAreaObject::occupancySceneLoadSave(bool load)
{
    sceneCommand(load ? C::LightingArea_OccupancySceneLoad : C::LightingArea_OccupancySceneSave);
}

void LightingAreaObject::vacancySceneLoadSave(bool load)
{
    sceneCommand(load ? C::LightingArea_VacancySceneLoad : C::LightingArea_VacancySceneSave);
}

void LightingAreaObject::saveCurrentLuminocity()
{
    m_tarLuminosity.setValue(uint(m_luminosity.stored().value()));
}

void LightingAreaObject::sceneCommand(Rozodu::ClassId::Enum cls)
{
    // There is no input to parse, so the parts list is empty and accepted is left with the area
    // and its access rights to judge.
    if (!accepted(*this, {}, QVariant()))
        return;
    QVector<Rozodu::SynItem*> items;
    // The item carries an address but no value: the class id alone tells loading from saving, and
    // one scene from the other.
    _prepareEmptySet(items, makeAddress(cls, true));
    sendBundle(items);
}

// Sorts the engineries that share a provider with this area. If a light provider has id 7, usage
// holds {12, 30} for it and 30 is in areaIds, only 12 enters m_lightIds. An enginery found through
// two light providers is kept once, while one whose providers belong to different groups appears
// in several sets.
void LightingAreaObject::findMembers(const QSet<int>& areaIds, const QMap<int, QSet<int>>& usage)
{
    for (const QSharedPointer<ProviderShell>& provider : providers()) {
        if (!provider)
            continue;
        QSet<int>* members = nullptr;
        switch (groupOf(provider->record()->get_type())) {
        case Group::Light:
            members = &m_lightIds;
            break;
        case Group::LightSensor:
            members = &m_lightSensorIds;
            break;
        case Group::PresenceSensor:
            members = &m_presenceSensorIds;
            break;
        case Group::None:
            // This continues the provider loop, not the switch, so members is never null once the
            // switch has been passed.
            continue;
        }
        // For a provider that usage does not know, value() returns an empty set and nothing is
        // inserted.
        for (int id : usage.value(provider->devId()))
            if (!areaIds.contains(id))
                members->insert(id);
    }
}

} // namespace Vesk::Orvel::Logic::Entities
