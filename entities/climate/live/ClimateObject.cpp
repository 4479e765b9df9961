/*
 * Presents a climate subsystem as one device whose channels show the common state of its members
 * and whose commands address the group. Construction sorts the members by kind, sets up the
 * validity entries and connects the channels. The first reference starts listening for items or
 * legacy variables, and the last release takes that back. Incoming legacy values are decoded into
 * the channels, whose signals update validity and announce the change, while the temperature also
 * feeds the chart. Input travels the other way, through channel setters that convert, check and
 * send it.
 */
#include "entities/climate/live/ClimateObject.h"

#include "app/json/JsonReaders.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/ClimateLog.h"
#include "entities/climate/ThermoControlValues.h"
#include "entities/climate/live/ClimateCharts.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/Value.h"

#include <QDebug>
#include <QMetaEnum>

#include <cmath>
#include <limits>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;
using DeviceCommands::Parsed;
using Wire = ClimateLayout::Climate;

// Gathers the check for group commands in one place, so that each is judged by the subsystem's own
// access rights and not by those of a member.
bool groupAccepted(const ClimateObject& climate, std::initializer_list<Parsed> parts, const QVariant& input)
{
    return DeviceCommands::accepted(climate, climate.accessRights(), parts, input);
}

// Commands go to the subsystem itself, one item for the group, never one per member.
void sendToGroup(ClimateObject& climate, Rozodu::SynItem* item)
{
    climate.sendBundle({item});
}

// Switches a whole kind of member at once. In legacy mode the choice between on and off lies in
// the variable index, and the value sent is true in both cases.
void groupCommand(ClimateObject& climate, const QVariant& input, const ClimateLayout::GroupOnOff& row)
{
    bool on = false;
    if (!groupAccepted(climate, {DeviceCommands::flagOf(input, on)}, input))
        return;
    if (DeviceCommands::itemMode())
        sendToGroup(climate, Rozodu::prepareAtom(on, climate.makeAddress(row.cls, true)));
    else
        climate.sendBool(row.legacyIndex(on), true);
}

// A number rounded to the nearest whole hundredth of a kelvin and held to 0..65535, so that a
// temperature QML computes in floating point goes out as it was meant, and one out of range is
// held to the range rather than wrapped.
Parsed targetOf(const QVariant& input, quint16& out)
{
    double value = 0.0;
    const Parsed parsed = DeviceCommands::realOf(input, value);
    if (parsed != Parsed::Ok)
        return parsed;
    const double rounded = std::round(value);
    // The limits are compared before the cast because converting an out-of-range double to quint16
    // is undefined. 29315.5 gives 29316, -3 gives 0 and 70000 gives 65535.
    out = rounded <= 0.0 ? 0 : (rounded >= 65535.0 ? 65535 : quint16(rounded));
    return Parsed::Ok;
}

void targetCommand(ClimateObject& climate, const QVariant& input)
{
    quint16 target = 0;
    // targetOf fills target while the argument list is built. A failed conversion leaves it at 0,
    // which is never sent because the check returns first.
    if (!groupAccepted(climate, {targetOf(input, target)}, input))
        return;
    if (DeviceCommands::itemMode())
        sendToGroup(climate, Rozodu::prepareAtom(static_cast<unsigned short>(target),
                                                 climate.makeAddress(Wire::target.cls, true)));
    else
        climate.sendInt(Wire::target.command, int(target));
}

// Legacy commands carry the bit index of a single flag; any other whole number (none, or a
// combination) travels as -1, the wire's "none". A text is read as a key name.
Parsed legacyFlagOf(const QVariant& input, const QMetaEnum& enumeration, int& out)
{
    // A text that matches no key is not refused at once: it falls through to the numeric reading
    // below, which then decides.
    if (input.userType() == QMetaType::QString) {
        const QByteArray text = input.toString().trimmed().toLatin1();
        bool ok = false;
        const int value = enumeration.keyToValue(text.constData(), &ok);
        if (ok) {
            out = value;
            return Parsed::Ok;
        }
    }
    double number = 0.0;
    const Parsed parsed = DeviceCommands::realOf(input, number);
    if (parsed != Parsed::Ok)
        return parsed;
    // Fractions, NaN and infinities are refused here: NaN differs from its own floor and an
    // infinity lies outside the int range. The cast below therefore only sees whole numbers that
    // fit.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return Parsed::Refused;
    out = int(number);
    return Parsed::Ok;
}

// Items carry the enumerator's key name, so a number naming no enumerator is refused there.
template<typename E>
void settingCommand(ClimateObject& climate, const QVariant& input, const ClimateLayout::Dimension& row)
{
    const QMetaEnum enumeration = QMetaEnum::fromType<E>();
    int value = 0;
    if (DeviceCommands::itemMode()) {
        if (groupAccepted(climate, {DeviceCommands::enumeratorOf(input, enumeration, value)}, input))
            sendToGroup(climate, Rozodu::Detail::newItem(Rozodu::Action::set, climate.makeAddress(row.cls, true),
                                                         Rozodu::createEnum(E(value), QString())));
        // Item mode ends here even when the input was refused, so a refused item is never retried
        // as a legacy variable.
        return;
    }
    // The legacy variable carries a position, not the flag: an enumerator of value 4 goes out as
    // 2, and a combination such as 6 as -1.
    if (groupAccepted(climate, {legacyFlagOf(input, enumeration, value)}, input))
        climate.sendInt(row.command, ThermoControlValues::getPower(E(value)));
}

// Missing options count as a demo, so the extra item listening in addRef stays off until options
// exist.
bool notDemo()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->projectSrc() != ProjectSrc::Demo;
}

// A group switch from its two legacy flags: all on shows true, all off false, and a state in
// which neither (or both) holds shows the members disagreeing. mine is the flag this index
// reports, other the last one of the other index.
void storeGroup(IStoredChannel& channel, bool flag, bool allOnFlag, bool& mine, bool other, bool valid,
                const QDateTime& timestamp)
{
    // The new flag is kept even when the value is invalid, because the next report of the other
    // index is compared with it. Suppose all members were on and one goes off: all-on arrives as
    // false while all-off is still false, the two are equal, and the channel shows disagreement.
    // When the rest follow, all-off arrives as true, the flags differ, and the channel shows a
    // settled off.
    mine = flag;
    const bool on = allOnFlag ? flag : !flag;
    channel.setData<bool>(QUuid(), timestamp, on, flag == other, false, !valid);
}

// Converts a legacy bit index into the flag the channel holds, the reverse of what settingCommand
// sends: index 2 stands for the flag of value 4. The disagreement marker is set only for a
// negative index, and validity is passed on separately in both cases.
template<typename E>
void storeSetting(IStoredChannel& channel, int power, bool valid, const QDateTime& timestamp)
{
    // A negative index is the building's "members differ".
    if (power < 0)
        channel.setData<E>(QUuid(), timestamp, E(2), true, false, !valid);
    else
        channel.setData<E>(QUuid(), timestamp, E(flagByPower(unsigned(power))), false, false, !valid);
}

} // namespace

// The kind lists start empty and are filled by sortMembers, so that step comes before the rest of
// the setup. The chart storage becomes a child of this object, which ties its lifetime to the
// subsystem. It is given the same item class that createAssistant uses for its charts, and the two
// must stay equal.
ClimateObject::ClimateObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
    , m_storage(new ChartAssistantStorage)
{
    sortMembers();
    setUpValidity();
    installSetters();
    m_storage->setClsId(Wire::chartClass);
    m_storage->setParent(this);
    followChannels();
}

// The entity bases undo what is still registered, so a subsystem destroyed while attached
// leaves nothing behind.
ClimateObject::~ClimateObject() = default;

// Splits the members into one list per kind, going by the type each reports and not by its C++
// class. Members that are no EngineryObject, or are of another type, are left out of the lists.
// The lists hold shared pointers, so a sorted member lives at least as long as its entry here.
void ClimateObject::sortMembers()
{
    using T = Zir::EngineryType;
    for (const QSharedPointer<EngineryShell>& shell : members()) {
        const QSharedPointer<EngineryObject> member = qSharedPointerDynamicCast<EngineryObject>(shell);
        if (!member)
            continue;
        switch (member->type()) {
        case T::TemperatureSensor: m_sensors.append(member); break;
        case T::Thermoregulator: m_thermoregulators.append(member); break;
        case T::Fan: m_fans.append(member); break;
        case T::HeatedFloor: m_heatedFloors.append(member); break;
        default: break;
        }
    }
}

// An entry starts valid when nothing could ever deliver it.
void ClimateObject::setUpValidity()
{
    // Without thermoregulators all seven entries that depend on them start valid: the two switch
    // flags and the five settings. With them, a setting still starts valid if the description does
    // not offer it, for example a preset when the preset set is empty.
    const bool noTrs = !hasThermoregulators();
    addValidity(Wire::temperatureState, !hasTemperatureSensors());
    addValidity(Wire::thermoregulatorsOn.allOnState, noTrs);
    addValidity(Wire::thermoregulatorsOn.allOffState, noTrs);
    addValidity(Wire::target.state, noTrs || !hasTarget());
    addValidity(Wire::preset.state, noTrs || presets() == 0);
    addValidity(Wire::mode.state, noTrs || modes() == 0);
    addValidity(Wire::fanSpeed.state, noTrs || fanSpeeds() == 0);
    addValidity(Wire::louver.state, noTrs || louverModes() == 0);
    addValidity(Wire::heatedFloorsOn.allOnState, !hasHeatedFloors());
    addValidity(Wire::heatedFloorsOn.allOffState, !hasHeatedFloors());
    addValidity(Wire::fansOn.allOnState, !hasFans());
    addValidity(Wire::fansOn.allOffState, !hasFans());
}

void ClimateObject::installSetters()
{
    // The channels are members of this object, not heap allocations. They are destroyed before the
    // QObject base and leave its child list on the way, so having a parent does not lead to a
    // second deletion. The temperature is in this list but gets no setter below, since it is only
    // measured.
    IStoredChannel* const channels[] = {&m_trsOn, &m_hfsOn, &m_fansOn, &m_targetTemp, &m_preset,
                                        &m_mode, &m_fsMode, &m_lvMode, &m_temperature};
    for (IStoredChannel* channel : channels)
        channel->setParent(this);
    // The setters capture this without a guard, which holds because the channels that keep them
    // are part of the same object.
    m_trsOn.assignSetter([this](const QVariant& input) { groupCommand(*this, input, Wire::thermoregulatorsOn); });
    m_targetTemp.assignSetter([this](const QVariant& input) { targetCommand(*this, input); });
    m_preset.assignSetter(
        [this](const QVariant& input) { settingCommand<Zir::Preset::Enum>(*this, input, Wire::preset); });
    m_mode.assignSetter([this](const QVariant& input) { settingCommand<Zir::Mode::Enum>(*this, input, Wire::mode); });
    m_fsMode.assignSetter([this](const QVariant& input) {
        settingCommand<Zir::FanSpeedMode::Enum>(*this, input, Wire::fanSpeed);
    });
    m_lvMode.assignSetter(
        [this](const QVariant& input) { settingCommand<Zir::LouverMode::Enum>(*this, input, Wire::louver); });
    m_hfsOn.assignSetter([this](const QVariant& input) { groupCommand(*this, input, Wire::heatedFloorsOn); });
    m_fansOn.assignSetter([this](const QVariant& input) { groupCommand(*this, input, Wire::fansOn); });
}

void ClimateObject::followChannels()
{
    const auto follow = [this](IStoredChannel& channel, QVector<int> entries) {
        // The channel is both sender and context, so the connection ends with it and the captured
        // reference cannot outlive its target. The entries are captured by value, because the
        // vector passed to follow is gone by the time the signal fires.
        QObject::connect(
            &channel, &IStoredChannel::permanent, &channel,
            [this, entries, &channel](bool, const QDateTime&) {
                // A switch has two validity entries but one channel, so both take the validity of
                // the combined value.
                for (int entry : entries)
                    setValid(entry, channel.storedValue()->isValid());
                DeviceCommands::announce(*this);
            },
            Qt::DirectConnection);
    };
    // The entries named here must be the ones setUpValidity added for the same channel; otherwise
    // an entry would keep its starting validity whatever arrives.
    follow(m_trsOn, {Wire::thermoregulatorsOn.allOnState, Wire::thermoregulatorsOn.allOffState});
    follow(m_hfsOn, {Wire::heatedFloorsOn.allOnState, Wire::heatedFloorsOn.allOffState});
    follow(m_fansOn, {Wire::fansOn.allOnState, Wire::fansOn.allOffState});
    follow(m_targetTemp, {Wire::target.state});
    follow(m_preset, {Wire::preset.state});
    follow(m_mode, {Wire::mode.state});
    follow(m_fsMode, {Wire::fanSpeed.state});
    follow(m_lvMode, {Wire::louver.state});
    // The temperature feeds the latest point of a shown chart instead of announcing a change.
    QObject::connect(
        &m_temperature, &IStoredChannel::permanent, &m_temperature,
        [this](bool, const QDateTime& time) {
            const StoredValue<unsigned short>& stored = m_temperature.stored();
            setValid(Wire::temperatureState, stored.isValid());
            // The chart gets the stored value together with its validity, its time and whether it
            // is empty, so it can tell a real reading from a missing one.
            if (m_storage)
                m_storage->updateCurrent(QVariant::fromValue(stored.value()), stored.isValid(), time,
                                         stored.isEmpty(), QString());
        },
        Qt::DirectConnection);
}

// Gives null when either the attributes or the thermoregulator description is missing. The
// accessors below go through it, so without a description they report no target, zero limits and
// empty sets.
const Zir::ThermoControlDesc* ClimateObject::thermo() const
{
    return attributes() ? attributes()->get_thermoregulator().constData() : nullptr;
}

bool ClimateObject::hasTarget() const
{
    return thermo() && thermo()->has_target();
}

double ClimateObject::minTmp() const
{
    // hasTarget is asked first because it also rules out a null description; the same guard
    // protects the maximum and the step.
    return hasTarget() ? thermo()->get_target()->get_min() : 0.0;
}

double ClimateObject::maxTmp() const
{
    return hasTarget() ? thermo()->get_target()->get_max() : 0.0;
}

double ClimateObject::step() const
{
    return hasTarget() ? thermo()->get_target()->get_step() : 0.0;
}

Zir::Preset::Flags ClimateObject::presets() const
{
    return thermo() ? thermo()->get_presets() : Zir::Preset::Flags();
}

Zir::Mode::Flags ClimateObject::modes() const
{
    return thermo() ? thermo()->get_modes() : Zir::Mode::Flags();
}

Zir::FanSpeedMode::Flags ClimateObject::fanSpeeds() const
{
    return thermo() ? thermo()->get_fanSpeedModes() : Zir::FanSpeedMode::Flags();
}

Zir::LouverMode::Flags ClimateObject::louverModes() const
{
    return thermo() ? thermo()->get_louverModes() : Zir::LouverMode::Flags();
}

// One entry per setting, in the fixed order target, preset, mode, fan speed, louver, with -1 for a
// setting the description does not offer. addRef uses the position to pick the matching reader and
// class, so the order must be the same there. With no modes the third entry is -1, and addRef
// listens for neither the mode item nor the mode variable.
QVector<int> ClimateObject::settingStates() const
{
    const auto when = [](bool subscribed, int state) { return subscribed ? state : -1; };
    return {when(hasTarget(), Wire::target.state), when(presets() != 0, Wire::preset.state),
            when(modes() != 0, Wire::mode.state), when(fanSpeeds() != 0, Wire::fanSpeed.state),
            when(louverModes() != 0, Wire::louver.state)};
}

int ClimateObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    // Only the step from no reference to one registers anything; further references just raise the
    // count.
    if (count != 1)
        return count;
    const QVector<int> settings = settingStates();
    if (DeviceCommands::itemMode()) {
        // Both arrays run parallel to settingStates: position i must mean the same setting in all
        // three, or an item would be delivered to the wrong channel.
        Rozodu::JIItemReader* const readers[] = {&m_targetTemp, &m_preset, &m_mode, &m_fsMode, &m_lvMode};
        const C::Enum classes[] = {Wire::target.cls, Wire::preset.cls, Wire::mode.cls, Wire::fanSpeed.cls,
                                   Wire::louver.cls};
        listen(int(Wire::thermoregulatorsOn.cls), &m_trsOn);
        for (int i = 0; i < settings.size(); ++i)
            if (settings.at(i) >= 0)
                listen(int(classes[i]), readers[i]);
        listen(int(Wire::heatedFloorsOn.cls), &m_hfsOn);
        listen(int(Wire::fansOn.cls), &m_fansOn);
        listen(int(Wire::temperatureClass), &m_temperature);
        if (m_storage)
            listen(m_storage.data());
    } else {
        // Legacy switches need both of their variables, since storeGroup can tell agreement from
        // disagreement only by comparing the two flags.
        listenVariable(Wire::thermoregulatorsOn.allOnState);
        listenVariable(Wire::thermoregulatorsOn.allOffState);
        for (int state : settings)
            if (state >= 0)
                listenVariable(state);
        for (int state : {Wire::heatedFloorsOn.allOnState, Wire::heatedFloorsOn.allOffState, Wire::fansOn.allOnState,
                          Wire::fansOn.allOffState, Wire::temperatureState, Wire::chartAnswer})
            listenVariable(state);
        // Outside a demo the temperature and its chart come by both paths.
        if (notDemo()) {
            listen(int(Wire::temperatureClass), &m_temperature);
            if (m_storage)
                listen(m_storage.data());
        }
    }
    if (mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// Everything still held is taken back whatever the protocol is by now, the broker topics first:
// each call removes only what this subsystem registered.
int ClimateObject::release()
{
    // As long as references remain, nothing is unregistered. A caller must therefore pair each
    // addRef with one release.
    const int count = DuvovodazObjTemplate::release();
    if (count != 0)
        return count;
    mqttUnsubsribe({});
    // This list has to cover every class addRef may listen to, including settings the description
    // does not offer. A class added there and forgotten here would stay registered after the last
    // release.
    for (C::Enum cls : {Wire::thermoregulatorsOn.cls, Wire::target.cls, Wire::preset.cls, Wire::mode.cls,
                        Wire::fanSpeed.cls, Wire::louver.cls, Wire::heatedFloorsOn.cls, Wire::fansOn.cls,
                        Wire::temperatureClass})
        shutdown(int(cls));
    if (m_storage)
        shutdown(m_storage.data());
    // The same holds for the legacy variables: all thirteen are taken back, whichever of them were
    // actually requested.
    for (int state : {Wire::thermoregulatorsOn.allOnState, Wire::thermoregulatorsOn.allOffState,
                      Wire::target.state, Wire::preset.state, Wire::mode.state, Wire::fanSpeed.state,
                      Wire::louver.state, Wire::heatedFloorsOn.allOnState, Wire::heatedFloorsOn.allOffState,
                      Wire::fansOn.allOnState, Wire::fansOn.allOffState, Wire::temperatureState, Wire::chartAnswer})
        shutdownVariable(state);
    return count;
}

// Takes one legacy variable and routes it by index to its channel. Invalid values are stored too,
// marked as such, so that the channel shows the loss. Readers such as GetBool throw on a wrong
// type before the store function is entered, so a mistyped value leaves the channel and the
// remembered flags as they were.
void ClimateObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                       const QDateTime& timestamp, bool)
{
    const int at = int(index);
    try {
        // A chart answer changes no channel, so it returns without announcing; an invalid one is
        // dropped.
        if (at == Wire::chartAnswer) {
            if (valid)
                ClimateCharts::takeAnswer(m_storage.data(), value, timestamp);
            return;
        }
        if (at == Wire::temperatureState) {
            DeviceCommands::storeLegacy(m_temperature, DeviceCommands::readWord(value), valid, timestamp);
        } else if (at == Wire::thermoregulatorsOn.allOnState) {
            storeGroup(m_trsOn, value.GetBool(), true, m_trsFlags.allOn, m_trsFlags.allOff, valid, timestamp);
        } else if (at == Wire::thermoregulatorsOn.allOffState) {
            // The roles swap for the all-off index: its own flag is the one written, and the
            // all-on flag is only read for comparison.
            storeGroup(m_trsOn, value.GetBool(), false, m_trsFlags.allOff, m_trsFlags.allOn, valid, timestamp);
        } else if (at == Wire::heatedFloorsOn.allOnState) {
            storeGroup(m_hfsOn, value.GetBool(), true, m_hfsFlags.allOn, m_hfsFlags.allOff, valid, timestamp);
        } else if (at == Wire::heatedFloorsOn.allOffState) {
            storeGroup(m_hfsOn, value.GetBool(), false, m_hfsFlags.allOff, m_hfsFlags.allOn, valid, timestamp);
        } else if (at == Wire::fansOn.allOnState) {
            storeGroup(m_fansOn, value.GetBool(), true, m_fansFlags.allOn, m_fansFlags.allOff, valid, timestamp);
        } else if (at == Wire::fansOn.allOffState) {
            storeGroup(m_fansOn, value.GetBool(), false, m_fansFlags.allOff, m_fansFlags.allOn, valid, timestamp);
        } else if (at == Wire::target.state) {
            // A report of 29315 is stored as a settled target, while 0 is stored with the
            // disagreement marker set.
            const int target = value.GetInt();
            // The building reports 0 while the members' targets differ.
            m_targetTemp.setData<unsigned short>(QUuid(), timestamp, static_cast<unsigned short>(target & 0xffff),
                                                 target == 0, false, !valid);
        } else if (at == Wire::preset.state) {
            storeSetting<Zir::Preset::Enum>(m_preset, value.GetInt(), valid, timestamp);
        } else if (at == Wire::mode.state) {
            storeSetting<Zir::Mode::Enum>(m_mode, value.GetInt(), valid, timestamp);
        } else if (at == Wire::fanSpeed.state) {
            storeSetting<Zir::FanSpeedMode::Enum>(m_fsMode, value.GetInt(), valid, timestamp);
        } else if (at == Wire::louver.state) {
            storeSetting<Zir::LouverMode::Enum>(m_lvMode, value.GetInt(), valid, timestamp);
        } else {
            // An index that belongs to none of the branches leaves here, so it causes no
            // announcement.
            return;
        }
    } catch (const Synchronizer::Value::TypeError& fault) {
        qCWarning(lcClimate).noquote() << QStringLiteral("Incorrect value type:") << fault.actual << fault.expected
                                       << fault.text;
    }
    // Reached after a type error as well, since the handler above only logs it.
    DeviceCommands::announce(*this);
}

// Asks the storage for the chart under the same key that updateCurrent and takeAnswer use, so live
// readings and legacy answers reach the chart returned here. Without a storage the result is null.
ChartAssistant* ClimateObject::assistant(QObject* owner)
{
    return m_storage ? m_storage->update(owner, this, QString()) : nullptr;
}

// The request index belongs to the legacy path, whose answer returns as Wire::chartAnswer in
// processVariableLow. The class belongs to the item path, which the storage listens to.
ChartAssistant* ClimateObject::createAssistant(QObject* parent)
{
    return ClimateCharts::temperatureChart(parent, *this, Wire::chartRequest, Wire::chartClass);
}

namespace {

// Builds a list with one entry per member, in the order of the kind list. The pointers are plain
// and do not own anything: the shared pointers in the kind list keep the members alive, so a
// caller must not delete them or hold them beyond that.
template<class T>
std::vector<T*> listOf(const QVector<QSharedPointer<EngineryObject>>& kind)
{
    std::vector<T*> list;
    list.reserve(size_t(kind.size()));
    for (const QSharedPointer<EngineryObject>& member : kind)
        list.push_back(qobject_cast<T*>(member.data()));
    return list;
}

} // namespace

// This list and the three below are built anew at each call, so changing a result does not affect
// the subsystem. Their vector types are the ones registerClimateQmlTypes registers; a different
// return type would need its own registration before QML could read it.
std::vector<TmpSensorObject*> ClimateObject::sensors() const
{
    return listOf<TmpSensorObject>(m_sensors);
}

std::vector<ThermoregulatorObject*> ClimateObject::thermoregulators() const
{
    return listOf<ThermoregulatorObject>(m_thermoregulators);
}

std::vector<FanObject*> ClimateObject::fans() const
{
    return listOf<FanObject>(m_fans);
}

std::vector<HeatedFloorObject*> ClimateObject::heatedFloors() const
{
    return listOf<HeatedFloorObject>(m_heatedFloors);
}

} // namespace Vesk::Orvel::Logic::Entities
