/*
 * Simulates a climate subsystem: it takes group commands, drives the member thermoregulators, fans
 * and heated floors, and reports one combined state for them. Commands arrive as items through the
 * units or as legacy variables through processVariableLow; on both paths switches end in setActive
 * and settings in updateDim. The members' changes come back through onItemStateChanged and
 * onDimChanged, which work out the group's state anew and send the reply. On/off state lives in
 * the counters of three groups, the other settings in m_map, where a mark stands for members that
 * disagree. The constructor sorts the members before computing any state and subscribes last.
 */
#include "entities/climate/simulated/ClimateCouple.h"

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"
#include "app/values/Conversions.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/ClimateLog.h"
#include "entities/climate/simulated/ClimateTwin.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/VariableManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <utility>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using SubCls = Rozodu::ClassId;
using SubAct = Rozodu::Action;
using SubType = Zir::EngineryType;
using SubRow = ClimateLayout::Climate;
using SubUnit = Rozodu::LbkFUnitBase;

// Reply times in milliseconds. The acknowledgement has the shorter one, so that it precedes the
// state that closes the same command.
constexpr long long kSubAckMs = 10;
constexpr long long kSubStateMs = 40;
// The average follows the sensors; the period only matters to a series of its own.
constexpr int kSubAutofillMs = 1000;

// What a change announces: the command's key, or nothing for a legacy command.
QByteArray subDetail(const QUuid& key)
{
    return key.isNull() ? QByteArray() : key.toByteArray();
}

// The "no valid value" mark of a dimension.
QVariant subMark(ThermoDims::Enum dim)
{
    return dim == ThermoDims::Target ? QVariant(0.0) : QVariant(-1);
}

// Zero kelvin or any negative bit index. An empty variant converts to 0, which is the mark for the
// target but a real index for the enumerations, so updateDim tests validity before it asks here.
bool isSubMark(ThermoDims::Enum dim, const QVariant& value)
{
    return dim == ThermoDims::Target ? value.toDouble() == 0.0 : value.toInt() < 0;
}

// Target is answered after the switch, so a value outside the enumeration also gets a row.
const ClimateLayout::Dimension& subRow(ThermoDims::Enum dim)
{
    switch (dim) {
    case ThermoDims::Preset: return SubRow::preset;
    case ThermoDims::Mode: return SubRow::mode;
    case ThermoDims::FanSpeedMode: return SubRow::fanSpeed;
    case ThermoDims::LouverMode: return SubRow::louver;
    case ThermoDims::Target: break;
    }
    return SubRow::target;
}

// An enumeration holder of the bit index's flag, or Auto when the index marks no valid value.
template<typename E>
Rozodu::SynDataBase* subEnumHolder(int power)
{
    // Auto by itself does not say that the members disagree; dimHolder reports that separately
    // through its inconsistent result.
    const E flag = power < 0 ? E::Auto : E(flagByPower(unsigned(power)));
    return Rozodu::createEnum(flag, QString());
}

// The same mapping for the plain value a unit stores: -1 gives Auto, 2 gives the flag of bit 2.
// The setters go the opposite way with getPower.
template<typename E>
E subUnitFlag(int power)
{
    return power < 0 ? E::Auto : E(flagByPower(unsigned(power)));
}

// Builds one state item for the initial snapshot. The inconsistent flag tells the reader that the
// value does not speak for the whole group.
Rozodu::SynItem* subStateItem(Rozodu::Address* address, Rozodu::SynDataBase* data, bool inconsistent)
{
    Rozodu::SynItem* item = Rozodu::Detail::newItem(SubAct::state, address, data);
    if (inconsistent)
        item->setFlags(Rozodu::ActionMode::inconsistent);
    return item;
}

} // namespace

ClimateCouple::ClimateCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                             Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    // A subsystem without climate attributes counts as one without a target and with empty
    // sets: every value is refused and the group stays at its marks.
    const Zir::ThermoregulatorPresence* desc = attributes() ? attributes()->get_thermoregulator().constData() : nullptr;
    m_values = ThermoControlValues(desc);
    // The group's settings are reachable through m_data, the same kind of pointer by which
    // updateDim and onDimChanged read each member's settings.
    m_data = &m_map;

    // For every group switchOn is the legacy index of the "on" command and switchOn + 1 that of
    // "off". The two states have an index each, since a mixed group is neither all on nor all off.
    m_trs.cls = SubRow::thermoregulatorsOn.cls;
    m_trs.switchOn = SubRow::thermoregulatorsOn.switchOn;
    m_trs.allOnIndex = SubRow::thermoregulatorsOn.allOnState;
    m_trs.allOffIndex = SubRow::thermoregulatorsOn.allOffState;
    m_hfs.cls = SubRow::heatedFloorsOn.cls;
    m_hfs.switchOn = SubRow::heatedFloorsOn.switchOn;
    m_hfs.allOnIndex = SubRow::heatedFloorsOn.allOnState;
    m_hfs.allOffIndex = SubRow::heatedFloorsOn.allOffState;
    m_fans.cls = SubRow::fansOn.cls;
    m_fans.switchOn = SubRow::fansOn.switchOn;
    m_fans.allOnIndex = SubRow::fansOn.allOnState;
    m_fans.allOffIndex = SubRow::fansOn.allOffState;

    // Gives these units a defined value in the legacy protocol too, where the item branch further
    // down does not fill them.
    m_trsOnUnit.value = false;
    m_targetUnit.value = 0;
    m_hfsOnUnit.value = false;
    m_fansOnUnit.value = false;

    // The starting settings pass through calcDim like any command, so a group that cannot hold
    // them starts at the mark. The target is 25 °C, that is 298.15 K; the enumerations start at
    // bit index 1, not at flag 1.
    m_map[ThermoDims::Target] = m_values.calcDim(ThermoDims::Target, CtoK(25.0));
    for (ThermoDims::Enum dim : {ThermoDims::Preset, ThermoDims::Mode, ThermoDims::FanSpeedMode, ThermoDims::LouverMode})
        m_map[dim] = m_values.calcDim(dim, 1);

    // The units belong to the twin in both protocols, so that they follow it to the gateway's
    // thread.
    for (SubUnit* unit : QVector<SubUnit*>{&m_trsOnUnit, &m_targetUnit, &m_presetUnit, &m_modeUnit, &m_fsModeUnit,
                                     &m_lvModeUnit, &m_hfsOnUnit, &m_fansOnUnit})
        ClimateTwin::adopt(*unit, this);
    m_chartUnit.setParent(this);

    // The groups must be filled before their state is counted, and the count must be done before
    // the units below copy allOn. The three calls pass false for the report, so building the twin
    // announces nothing.
    sortMembers();
    invalidateThermoLayer(false, QByteArray());
    invalidateHFloorLayer(false, QByteArray());
    invalidateFanLayer(false, QByteArray());

    const bool items = ClimateTwin::speaksItems();
    if (items) {
        // The units start from the group's actual state, so a read that comes before the first
        // command finds the true values.
        m_trsOnUnit.value = m_trs.allOn;
        m_hfsOnUnit.value = m_hfs.allOn;
        m_fansOnUnit.value = m_fans.allOn;
        m_targetUnit.value = ClimateTwin::wireTemperature(m_map.value(ThermoDims::Target).toDouble());
        m_presetUnit.value = subUnitFlag<Zir::Preset::Enum>(m_map.value(ThermoDims::Preset).toInt());
        m_modeUnit.value = subUnitFlag<Zir::Mode::Enum>(m_map.value(ThermoDims::Mode).toInt());
        m_fsModeUnit.value = subUnitFlag<Zir::FanSpeedMode::Enum>(m_map.value(ThermoDims::FanSpeedMode).toInt());
        m_lvModeUnit.value = subUnitFlag<Zir::LouverMode::Enum>(m_map.value(ThermoDims::LouverMode).toInt());
        // The on/off units only give feedback and leave the acknowledgement to this class, because
        // a group that is already in the wanted state must stay silent. The units of the settings
        // acknowledge by themselves.
        for (auto* on : {&m_trsOnUnit, &m_hfsOnUnit, &m_fansOnUnit}) {
            on->setFeedback(SubUnit::FeedbackOnly);
            on->link(manager);
        }
        m_trsOnUnit.setClsId(m_trs.cls);
        m_hfsOnUnit.setClsId(m_hfs.cls);
        m_fansOnUnit.setClsId(m_fans.cls);
        for (ThermoDims::Enum dim : {ThermoDims::Target, ThermoDims::Preset, ThermoDims::Mode,
                                     ThermoDims::FanSpeedMode, ThermoDims::LouverMode})
            ClimateTwin::setUp(*dimUnit(dim), subRow(dim).cls, manager);
    }
    // The live subsystem asks for its chart with a run item in both protocols, so the chart
    // unit reads in both; the resource answers on the protocol's own channel.
    m_chartUnit.setClsId(SubRow::chartClass);

    // In each pair the first number is where a request comes in and the second where the answer
    // goes out. The current temperature is never requested, hence the -1.
    LoopbackEntries entries;
    if (items) {
        entries.insert(ChartEntry, qMakePair(int(SubRow::chartClass), int(SubRow::chartClass)));
        entries.insert(CurrentEntry, qMakePair(-1, int(SubRow::temperatureClass)));
    } else {
        entries.insert(ChartEntry, qMakePair(SubRow::chartRequest, SubRow::chartAnswer));
        entries.insert(CurrentEntry, qMakePair(-1, SubRow::temperatureState));
    }
    m_resource = std::make_unique<SubgLbkResource>(this, entries, items, &TmpSensorLbkResource::functions, true,
                                                   true, nullptr);

    if (items) {
        // A set whose holder the unit cannot read leaves the unit's last command in place; that
        // value must not become a new group command.
        for (SubUnit* unit : QVector<SubUnit*>{&m_trsOnUnit, &m_targetUnit, &m_presetUnit, &m_modeUnit, &m_fsModeUnit,
                                               &m_lvModeUnit, &m_hfsOnUnit, &m_fansOnUnit})
            connect(unit, &QMutable::changed, this, [this](bool) { m_setRead = true; });
        // Relies on the unit emitting changed before feedback, so that m_setRead tells whether
        // this feedback brought a readable value. The exchange stands first in the condition and
        // therefore clears the flag for every action; otherwise a leftover true could let a later
        // unreadable set pass.
        const auto connectOn = [this](Rozodu::LbkFUnit<bool>& unit, void (ClimateCouple::*handler)(const QUuid&, bool)) {
            connect(&unit, &SubUnit::feedback, this, [this, &unit, handler](SubAct::Enum action, const QUuid& key) {
                // Only a set commands the group; a read is acknowledged and changes nothing.
                if (!std::exchange(m_setRead, false) || action != SubAct::set) {
                    replyAck(SubCls::Enum(unit.clsId()), key, kSubAckMs);
                    return;
                }
                (this->*handler)(key, unit.value);
            });
        };
        connectOn(m_trsOnUnit, &ClimateCouple::__trsOn);
        connectOn(m_hfsOnUnit, &ClimateCouple::__hfsOn);
        connectOn(m_fansOnUnit, &ClimateCouple::__fansOn);
        for (ThermoDims::Enum dim : {ThermoDims::Target, ThermoDims::Preset, ThermoDims::Mode,
                                     ThermoDims::FanSpeedMode, ThermoDims::LouverMode})
            connectDim(*dimUnit(dim), dim);
    }
    // Connected outside the item branch, as this unit takes chart requests in both protocols.
    connect(&m_chartUnit, &Rozodu::LbkDataSetFUnit::feedback, this,
            [this](const QUuid& key, const QJsonObject& request) { __chart(key, request); });
    // Subscribing is the last step: a command delivered from here on finds the groups, the
    // resource and all handlers ready.
    referenceFromBirth();
}

ClimateCouple::~ClimateCouple()
{
    // The members may outlive the twin (the registry shares them): nothing of theirs reaches it
    // from here on.
    for (const QSharedPointer<EngineryShell>& member : members())
        if (member)
            disconnect(member.data(), nullptr, this, nullptr);
    // The resource was built with a pointer to this twin, so it goes while the twin is still
    // whole.
    m_resource.reset();
    // The units are members: their registrations go before they do.
    ClimateTwin::dropReaders(*this, {&m_trsOnUnit, &m_targetUnit, &m_presetUnit, &m_modeUnit, &m_fsModeUnit,
                                     &m_lvModeUnit, &m_hfsOnUnit, &m_fansOnUnit});
    // The chart unit is not in the list above and is taken out separately, under the variable
    // manager's mutex. Without a manager this step is skipped.
    if (Synchronizer::INavoManager* manager = navoManager()) {
        QMutexLocker lock(&manager->variableManager().mutex());
        shutdown(&m_chartUnit);
    }
}

// Splits the members into the three groups. m_trs.members and m_trFaces are filled together and
// must stay parallel: onDimChanged uses one position for both. Members of other types are passed
// over without a word.
void ClimateCouple::sortMembers()
{
    for (const QSharedPointer<EngineryShell>& shell : members()) {
        if (!shell)
            continue;
        const SubType::Enum type = shell->type();
        if (type != SubType::Thermoregulator && type != SubType::Fan && type != SubType::HeatedFloor)
            continue;
        const QSharedPointer<EngineryCouple> member = qSharedPointerDynamicCast<EngineryCouple>(shell);
        // Only a thermoregulator needs the control interface, since only its settings are pushed
        // and compared; fans and floors are just switched.
        IThermoControlFacility* face =
            member && type == SubType::Thermoregulator ? dynamic_cast<IThermoControlFacility*>(member.data()) : nullptr;
        if (!member || (type == SubType::Thermoregulator && !face)) {
            qCWarning(lcClimate, "climate subsystem %d: member %d \"%s\" is no simulated %s and is left out of its group",
                      devId(), shell->devId(), qPrintable(shell->name()), qPrintable(enumToStr(type)));
            continue;
        }
        Group& group = type == SubType::Thermoregulator ? m_trs : type == SubType::Fan ? m_fans : m_hfs;
        // A thermoregulator listed twice occupies two positions, yet a report names only the
        // object. The counting in updateDim cannot tell the positions apart, so it is turned off
        // for this group.
        if (type == SubType::Thermoregulator && group.index.contains(member.data()))
            m_trsDistinct = false;
        // Taken before the append below, so the size is exactly the position the member is about
        // to get.
        group.index.insert(member.data(), group.members.size());
        if (type == SubType::Thermoregulator) {
            m_trs.members.append(member);
            m_trFaces.append(face);
            // Another implementation of the interface still receives pushed settings, but its
            // changes are not connected here.
            if (auto* thermoregulator = qobject_cast<ThermoregulatorCouple*>(member.data()))
                connect(thermoregulator, &ThermoregulatorCouple::dimChanged, this, &ClimateCouple::onDimChanged);
        } else if (type == SubType::Fan) {
            m_fans.members.append(member);
        } else {
            m_hfs.members.append(member);
        }
    }
}

// Tells whether the group supports a setting at all: the target has its own switch, the others are
// bit sets where zero means no choice. Without a description nothing is supported. subscribe uses
// this to leave out commands that could have no effect.
bool ClimateCouple::allowed(ThermoDims::Enum dim) const
{
    const Zir::ThermoControlDesc* desc = m_values.desc();
    if (!desc)
        return false;
    switch (dim) {
    case ThermoDims::Target: return desc->has_target();
    case ThermoDims::Preset: return int(desc->get_presets()) != 0;
    case ThermoDims::Mode: return int(desc->get_modes()) != 0;
    case ThermoDims::FanSpeedMode: return int(desc->get_fanSpeedModes()) != 0;
    case ThermoDims::LouverMode: return int(desc->get_louverModes()) != 0;
    }
    return false;
}

Rozodu::LbkFUnitBase* ClimateCouple::dimUnit(ThermoDims::Enum dim)
{
    switch (dim) {
    case ThermoDims::Preset: return &m_presetUnit;
    case ThermoDims::Mode: return &m_modeUnit;
    case ThermoDims::FanSpeedMode: return &m_fsModeUnit;
    case ThermoDims::LouverMode: return &m_lvModeUnit;
    case ThermoDims::Target: break;
    }
    return &m_targetUnit;
}

// One routine serves both directions, so each registration is taken back by the line that made it.
// This holds only while the protocol and the answers of allowed are the same at both calls.
void ClimateCouple::subscribe(bool on)
{
    const ThermoDims::Enum dims[] = {ThermoDims::Target, ThermoDims::Preset, ThermoDims::Mode,
                                     ThermoDims::FanSpeedMode, ThermoDims::LouverMode};
    if (ClimateTwin::speaksItems()) {
        on ? listen(&m_trsOnUnit) : shutdown(&m_trsOnUnit);
        for (ThermoDims::Enum dim : dims)
            if (allowed(dim))
                on ? listen(dimUnit(dim)) : shutdown(dimUnit(dim));
        on ? listen(&m_hfsOnUnit) : shutdown(&m_hfsOnUnit);
        on ? listen(&m_fansOnUnit) : shutdown(&m_fansOnUnit);
    } else {
        // Each switch takes two indices, "on" and the following "off", whereas a setting has a
        // single command index that carries the value.
        QVector<int> indices{m_trs.switchOn, m_trs.switchOn + 1};
        for (ThermoDims::Enum dim : dims)
            if (allowed(dim))
                indices << subRow(dim).command;
        indices << m_hfs.switchOn << m_hfs.switchOn + 1 << m_fans.switchOn << m_fans.switchOn + 1 << SubRow::chartRequest;
        for (int index : qAsConst(indices))
            on ? listenVariable(index) : shutdownVariable(index);
    }
    on ? listen(&m_chartUnit) : shutdown(&m_chartUnit);
}

int ClimateCouple::addRef()
{
    const int count = DuvovodazCplTemplate::addRef();
    // Later references must not register again; release undoes this only when the count is back at
    // zero.
    if (count == 1)
        subscribe(true);
    return count;
}

int ClimateCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    if (count == 0)
        subscribe(false);
    return count;
}

void ClimateCouple::connectDim(Rozodu::LbkFUnitBase& unit, ThermoDims::Enum dim)
{
    // The unit has acknowledged every accepted action; only a set commands the group.
    connect(&unit, &SubUnit::feedback, this, [this, dim](SubAct::Enum action, const QUuid& key) {
        // As with the switches, the exchange comes first so that the flag is used up even by an
        // action that is not a set.
        if (!std::exchange(m_setRead, false) || action != SubAct::set)
            return;
        // The signal carries no value, so it is read from the unit now, while it still holds what
        // this set delivered.
        switch (dim) {
        case ThermoDims::Target: __targetTemp(key, m_targetUnit.value); break;
        case ThermoDims::Preset: __preset(key, m_presetUnit.value); break;
        case ThermoDims::Mode: __mode(key, m_modeUnit.value); break;
        case ThermoDims::FanSpeedMode: __fsMode(key, m_fsModeUnit.value); break;
        case ThermoDims::LouverMode: __lvMode(key, m_lvModeUnit.value); break;
        }
    });
}

// Handles an "on" or "off" command from an item. allOn and allOff are not opposites: with two of
// three members on, both are false, so either command goes through.
void ClimateCouple::switchGroup(Group& group, const QUuid& key, bool on)
{
    // A group already there answers nothing at all.
    if (on ? group.allOn : group.allOff)
        return;
    if (ClimateTwin::speaksItems())
        replyAck(group.cls, key, kSubAckMs);
    // No state is answered here. The members take the key along, and invalidateLayer replies under
    // it when their changes alter the group's state.
    setActive(group.members, on, true, key, true);
    Q_EMIT stateChanged(this, subDetail(key));
}

void ClimateCouple::__trsOn(const QUuid& key, bool on)
{
    switchGroup(m_trs, key, on);
}

void ClimateCouple::__hfsOn(const QUuid& key, bool on)
{
    switchGroup(m_hfs, key, on);
}

void ClimateCouple::__fansOn(const QUuid& key, bool on)
{
    switchGroup(m_fans, key, on);
}

// The unit holds the integer used on the wire, while the map and the members work with kelvin as a
// floating-point number, so the value is converted first.
void ClimateCouple::__targetTemp(const QUuid& key, unsigned short value)
{
    updateDim(ThermoDims::Target, QVariant(DtoF(value)), key);
    Q_EMIT stateChanged(this, subDetail(key));
}

// The unit holds a flag but the map holds its bit index, so flag 4 is passed on as 2. The same
// goes for the next three setters. The announcement follows even when updateDim turns the value
// down.
void ClimateCouple::__preset(const QUuid& key, Zir::Preset::Enum flag)
{
    updateDim(ThermoDims::Preset, QVariant(ThermoControlValues::getPower(flag)), key);
    Q_EMIT stateChanged(this, subDetail(key));
}

void ClimateCouple::__mode(const QUuid& key, Zir::Mode::Enum flag)
{
    updateDim(ThermoDims::Mode, QVariant(ThermoControlValues::getPower(flag)), key);
    Q_EMIT stateChanged(this, subDetail(key));
}

void ClimateCouple::__fsMode(const QUuid& key, Zir::FanSpeedMode::Enum flag)
{
    updateDim(ThermoDims::FanSpeedMode, QVariant(ThermoControlValues::getPower(flag)), key);
    Q_EMIT stateChanged(this, subDetail(key));
}

void ClimateCouple::__lvMode(const QUuid& key, Zir::LouverMode::Enum flag)
{
    updateDim(ThermoDims::LouverMode, QVariant(ThermoControlValues::getPower(flag)), key);
    Q_EMIT stateChanged(this, subDetail(key));
}

void ClimateCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

// Pushes one setting to all thermoregulators and makes sure the command is answered. Each member
// may report back through onDimChanged while its setDim runs; that handler decides what the group
// shows and sends the replies.
void ClimateCouple::updateDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key)
{
    if (m_trs.members.isEmpty())
        return;
    // An invalid result ends the command without a reply, as does a group without
    // thermoregulators. A mark, in contrast, is answered.
    const QVariant v = m_values.calcDim(dim, value);
    if (!v.isValid())
        return;
    if (isSubMark(dim, v)) {
        // Pushing the mark would wipe every member's setting: the refused value goes nowhere
        // and the command closes with what the group holds.
        setDim(dim, m_map.value(dim, subMark(dim)), key, true, false);
        return;
    }
    // setDim raises this counter with each reply, so comparing it after the push shows whether a
    // member's report has already answered the command.
    const int answered = m_dimAnswers;
    m_push = Push();
    // Counts how many members hold the old value, the mark and the new value. Without these counts
    // every report would read all members again, and a push to n members would cost up to n times
    // n reads.
    if (m_trsDistinct) {
        m_push.dim = dim;
        m_push.before = m_map.value(dim, subMark(dim));
        m_push.mark = subMark(dim);
        m_push.value = v;
        m_push.values.reserve(m_trFaces.size());
        // The position -1 means the member is only added, as nothing was counted for it before.
        for (const IThermoControlFacility* face : qAsConst(m_trFaces)) {
            m_push.values << (face->m_data ? face->m_data->value(dim) : QVariant());
            countPushed(-1, m_push.values.last());
        }
        m_push.active = true;
    }
    for (int i = 0; i < m_trFaces.size(); ++i) {
        // Tells onDimChanged whose turn it is, so that it can recognise the expected report.
        m_push.at = i;
        m_trFaces.at(i)->setDim(dim, v, key, true, true);
    }
    // Ends the counting before anything else happens; later reports come from outside a push and
    // must read the members themselves.
    m_push = Push();
    // A value the group held already moves nothing; the command still closes with it.
    if (m_dimAnswers == answered)
        setDim(dim, m_map.value(dim, subMark(dim)), key, true, false);
}

// Turns one member's change into the group's value. Three members at preset 1 receive 2: the first
// report finds them divided and sets the mark -1, the second finds the mark already in place and
// sends nothing, the third finds all at 2 and sets 2. The command thus gets two replies, a mixed
// one and the final one.
void ClimateCouple::onDimChanged(const QObject* member, QByteArray json, QUuid key)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return;
    const QJsonObject change = doc.object();
    // Kept as an int so that a name that matches nothing can be rejected before the cast. The test
    // depends on Target being the first enumerator and LouverMode the last.
    const int type = strToEnum<ThermoDims::Enum>(change.value(QStringLiteral("type")).toString());
    if (type < ThermoDims::Target || type > ThermoDims::LouverMode)
        return;
    const auto dim = ThermoDims::Enum(type);
    const QJsonValue value = change.value(QStringLiteral("value"));
    // A missing or unusable value falls back to the mark: 0.0 for the target, -1 for the others.
    const QVariant reported = dim == ThermoDims::Target ? QVariant(value.toDouble(0.0)) : QVariant(value.toInt(-1));

    const QVariant old = m_map.value(dim, subMark(dim));
    // The report is measured by the group's own limits, so a value that only the member supports
    // does not become the group's as it stands.
    QVariant candidate = m_values.calcDim(dim, reported);
    const auto valueOf = [dim](const IThermoControlFacility* face) {
        return face->m_data ? face->m_data->value(dim) : QVariant();
    };
    // Within a push the counts answer for the member whose turn it is; anything else reads
    // every member.
    const int n = m_trFaces.size();
    // Counts are used only if the report concerns the pushed setting and comes from the member
    // being served.
    const int at = m_push.at;
    const bool counted = m_push.active && dim == m_push.dim && at >= 0 && at < n
                         && m_trs.members.at(at).data() == member;
    int holdOld = -1;
    int holdCandidate = -1;
    if (counted) {
        // The member's new value must be counted before the totals are read below.
        countPushed(at, valueOf(m_trFaces.at(at)));
        // Gives the number of members that hold x, or -1 if x is not one of the three counted
        // values; the loops below then find the answer by reading. If two of the three are equal,
        // their totals are equal as well, so the order of the tests does not matter.
        const auto holding = [this](const QVariant& x) {
            return x == m_push.before ? m_push.holdBefore
                 : x == m_push.mark   ? m_push.holdMark
                 : x == m_push.value  ? m_push.holdValue
                                      : -1;
        };
        holdOld = holding(old);
        holdCandidate = holding(candidate);
    } else {
        // An unexpected report may mean that a member changed out of turn, so the counts are given
        // up for the rest of this push.
        m_push.active = false;
    }
    bool allOld = true;
    // All members still holding the old value means that the count equals n; one exception is
    // enough to make it false.
    if (holdOld >= 0) {
        allOld = holdOld == n;
    } else {
        for (const IThermoControlFacility* face : qAsConst(m_trFaces)) {
            if (valueOf(face) != old) {
                allOld = false;
                break;
            }
        }
    }
    bool someDiffers = false;
    if (holdCandidate >= 0) {
        someDiffers = holdCandidate != n;
    } else {
        for (const IThermoControlFacility* face : qAsConst(m_trFaces)) {
            if (valueOf(face) != candidate) {
                someDiffers = true;
                break;
            }
        }
    }
    // The mark is chosen only if some member differs from the candidate and at least one has left
    // the old value. While all still hold the old value, the reported one is taken over directly.
    if (someDiffers && !allOld)
        candidate = subMark(dim);
    // An unchanged group value sends nothing; if that is so for the whole push, updateDim gives
    // the closing answer.
    if (candidate != old)
        setDim(dim, candidate, key, true, false);
}

// Moves one member from its former value to its present one in the totals. With i at 0 or above
// the former value is taken off first; -1 only adds.
void ClimateCouple::countPushed(int i, const QVariant& now)
{
    // The three tests are independent, without else, because the values can coincide: in a mixed
    // group the value before the push is the mark itself, and both totals must move.
    const auto move = [this](const QVariant& x, int by) {
        if (x == m_push.before)
            m_push.holdBefore += by;
        if (x == m_push.mark)
            m_push.holdMark += by;
        if (x == m_push.value)
            m_push.holdValue += by;
    };
    if (i >= 0) {
        move(m_push.values.at(i), -1);
        m_push.values[i] = now;
    }
    move(now, 1);
}

// Converts a stored setting into the data of an item and reports through inconsistent whether it
// is the mark. The mark cannot travel as such: an enumeration goes out as Auto, and only the flag
// shows that it is no real choice.
Rozodu::SynDataBase* ClimateCouple::dimHolder(ThermoDims::Enum dim, const QVariant& value, bool& inconsistent) const
{
    if (dim == ThermoDims::Target) {
        const double kelvin = value.toDouble();
        inconsistent = kelvin == 0.0;
        return Rozodu::createAtom(ClimateTwin::wireTemperature(kelvin));
    }
    const int power = value.toInt();
    inconsistent = power < 0;
    switch (dim) {
    case ThermoDims::Preset: return subEnumHolder<Zir::Preset::Enum>(power);
    case ThermoDims::Mode: return subEnumHolder<Zir::Mode::Enum>(power);
    case ThermoDims::FanSpeedMode: return subEnumHolder<Zir::FanSpeedMode::Enum>(power);
    case ThermoDims::LouverMode: return subEnumHolder<Zir::LouverMode::Enum>(power);
    // Target has already returned above; the case only completes the switch.
    case ThermoDims::Target: break;
    }
    return nullptr;
}

// Stores the group's value and, if asked, answers. The map is written first, so it is current even
// when no reply is wanted.
void ClimateCouple::setDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key, bool reply, bool)
{
    m_map[dim] = value;
    if (!reply)
        return;
    // Counted in both protocols and also without a key, as updateDim looks only at whether an
    // answer was given.
    ++m_dimAnswers;
    const ClimateLayout::Dimension& row = subRow(dim);
    if (ClimateTwin::speaksItems()) {
        bool inconsistent = false;
        Rozodu::SynDataBase* data = dimHolder(dim, value, inconsistent);
        replySyn(row.cls, key, kSubStateMs, data, inconsistent);
        return;
    }
    // Legacy variables have no inconsistent flag, so here the mark of an enumeration goes out as
    // the number -1.
    if (dim == ThermoDims::Target)
        sendInt(row.state, int(ClimateTwin::wireTemperature(value.toDouble())));
    else
        sendInt(row.state, value.toInt());
}

// Corrects the total by the difference: +1 if the member went on, -1 if it went off, 0 if nothing
// changed. A repeated call therefore does no harm.
void ClimateCouple::refresh(Group& group, int i)
{
    const bool on = group.members.at(i)->isActive();
    group.onCount += int(on) - int(group.on.at(i));
    group.on[i] = on;
}

// Recounts a group and reports if its combined state changed. With a member given, only that
// member's positions are read; with null, all of them.
void ClimateCouple::invalidateLayer(Group& group, bool report, const QByteArray& keyText, const QObject* member)
{
    const int size = group.members.size();
    if (size == 0)
        return;
    // On the first call there are no earlier states to correct, so everything starts at off and
    // the member is dropped to force a full count.
    if (group.on.size() != size) {
        group.on.fill(false, size);
        group.onCount = 0;
        member = nullptr;
    }
    if (member) {
        // A member can stand at several positions; equal keys lie next to each other, so the walk
        // ends at the first different one.
        for (auto at = group.index.constFind(member); at != group.index.cend() && at.key() == member; ++at)
            refresh(group, at.value());
    } else {
        for (int i = 0; i < size; ++i)
            refresh(group, i);
    }
    // The size is not zero here, so the two can never both be true. Equal values therefore mean
    // both false, that is, a mixed group.
    const bool allOn = group.onCount == size;
    const bool allOff = group.onCount == 0;
    const QUuid key = QUuid::fromString(QString::fromLatin1(keyText));
    if (ClimateTwin::speaksItems()) {
        // Switching three members on from all off changes the pair twice: after the first member
        // the group is mixed, after the second nothing is new, after the third it is all on. With
        // a key that makes two replies.
        if (allOn == group.allOn && allOff == group.allOff)
            return;
        group.allOn = allOn;
        group.allOff = allOff;
        // Mixed members: off with the inconsistent flag. A change without a key stays silent.
        if (report && !key.isNull())
            replySyn(group.cls, key, kSubStateMs, Rozodu::createAtom(group.allOn), group.allOn == group.allOff);
        return;
    }
    // Legacy reports carry no key.
    invalidateActive(allOn, group.allOnIndex, group.allOn, QUuid(), report);
    invalidateActive(allOff, group.allOffIndex, group.allOff, QUuid(), report);
}

// This and the next two methods recount the whole group, as no single member is known to have
// changed.
void ClimateCouple::invalidateThermoLayer(bool report, const QByteArray& key)
{
    invalidateLayer(m_trs, report, key, nullptr);
}

void ClimateCouple::invalidateHFloorLayer(bool report, const QByteArray& key)
{
    invalidateLayer(m_hfs, report, key, nullptr);
}

void ClimateCouple::invalidateFanLayer(bool report, const QByteArray& key)
{
    invalidateLayer(m_fans, report, key, nullptr);
}

// Passes a member's change to the group of its type. A member that sortMembers left out is not in
// the index, so its change moves no count.
void ClimateCouple::onItemStateChanged(const QObject* member, const QByteArray& key)
{
    const auto* shell = dynamic_cast<const EngineryShell*>(member);
    if (!shell)
        return;
    switch (shell->type()) {
    case SubType::Thermoregulator: invalidateLayer(m_trs, true, key, member); break;
    case SubType::Fan: invalidateLayer(m_fans, true, key, member); break;
    case SubType::HeatedFloor: invalidateLayer(m_hfs, true, key, member); break;
    default: break;
    }
}

// Entry point of the legacy commands. They carry no key, so an empty one is passed on, and an
// invalid variable is ignored altogether.
void ClimateCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                       const QDateTime&, bool)
{
    if (!valid)
        return;
    const QUuid none;
    // Returns false when the group is already in the wanted state, so that the caller leaves
    // without announcing a change.
    const auto legacySwitch = [this, &none](Group& group, bool on) {
        if (on ? group.allOn : group.allOff)
            return false;
        setActive(group.members, on, true, none, true);
        return true;
    };
    const auto legacyDim = [this, &value, &none](ThermoDims::Enum dim) {
        int number = 0;
        if (!ClimateTwin::readInt(value, number))
            return;
        // A target arrives in hundredths, so 29815 becomes 298.15 K. The enumerations arrive as
        // bit indices already and need no conversion from a flag, unlike those from the units.
        updateDim(dim, dim == ThermoDims::Target ? QVariant(number / 100.0) : QVariant(number), none);
    };
    const int i = int(index);
    // The first of the two indices means "on", so the comparison with switchOn yields the wanted
    // state directly.
    if (i == m_trs.switchOn || i == m_trs.switchOn + 1) {
        if (!legacySwitch(m_trs, i == m_trs.switchOn))
            return;
    } else if (i == m_hfs.switchOn || i == m_hfs.switchOn + 1) {
        if (!legacySwitch(m_hfs, i == m_hfs.switchOn))
            return;
    } else if (i == m_fans.switchOn || i == m_fans.switchOn + 1) {
        if (!legacySwitch(m_fans, i == m_fans.switchOn))
            return;
    } else if (i == SubRow::target.command) {
        legacyDim(ThermoDims::Target);
    } else if (i == SubRow::preset.command) {
        legacyDim(ThermoDims::Preset);
    } else if (i == SubRow::mode.command) {
        legacyDim(ThermoDims::Mode);
    } else if (i == SubRow::fanSpeed.command) {
        legacyDim(ThermoDims::FanSpeedMode);
    } else if (i == SubRow::louver.command) {
        legacyDim(ThermoDims::LouverMode);
    } else if (i == SubRow::chartRequest) {
        try {
            // A request that is served returns here, ahead of the announcement at the end, because
            // a chart changes nothing in the group.
            __chart(none, getJSON(value.GetString()));
            return;
        } catch (const Synchronizer::Value::TypeError& error) {
            qCWarning(lcClimate, "Wrong value type: %d", int(error.actual));
        }
    } else {
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

void ClimateCouple::startAutofilling()
{
    if (m_resource)
        m_resource->startAutofilling(kSubAutofillMs);
}

// The group's state for a new session in the item protocol. In the legacy protocol the list is
// empty and initialVariables supplies the state instead, so just one of the two has content.
QVector<Rozodu::SynItem*> ClimateCouple::initialRozodu()
{
    if (!ClimateTwin::speaksItems())
        return {};
    // What the members show, not the last commands: a resumed session must see the group as
    // it stands.
    const auto onItem = [this](const Group& group) {
        return subStateItem(makeAddress(group.cls, false), Rozodu::createAtom(group.allOn), group.allOn == group.allOff);
    };
    // Uses the same conversion as a reply, so the snapshot and later answers show a mixed setting
    // alike.
    const auto dimItem = [this](ThermoDims::Enum dim) {
        bool inconsistent = false;
        Rozodu::SynDataBase* data = dimHolder(dim, m_map.value(dim, subMark(dim)), inconsistent);
        return subStateItem(makeAddress(subRow(dim).cls, false), data, inconsistent);
    };
    // Settings the group does not support are listed too; they stand at their mark and therefore
    // carry the inconsistent flag.
    return {onItem(m_trs),
            dimItem(ThermoDims::Target),
            dimItem(ThermoDims::Preset),
            dimItem(ThermoDims::Mode),
            dimItem(ThermoDims::FanSpeedMode),
            dimItem(ThermoDims::LouverMode),
            onItem(m_hfs),
            onItem(m_fans)};
}

QVector<Synchronizer::Variable> ClimateCouple::initialVariables()
{
    if (ClimateTwin::speaksItems())
        return {};
    const int id = devId();
    using ClimateTwin::boolVariable;
    using ClimateTwin::intVariable;
    // Every group reports two variables, and a mixed group shows false in both. For the
    // enumerations the fallback -1 is their mark, the same number that setDim sends.
    return {boolVariable(id, m_trs.allOnIndex, m_trs.allOn),
            boolVariable(id, m_trs.allOffIndex, m_trs.allOff),
            intVariable(id, SubRow::target.state,
                        int(ClimateTwin::wireTemperature(m_map.value(ThermoDims::Target).toDouble()))),
            intVariable(id, SubRow::preset.state, m_map.value(ThermoDims::Preset, -1).toInt()),
            intVariable(id, SubRow::mode.state, m_map.value(ThermoDims::Mode, -1).toInt()),
            intVariable(id, SubRow::fanSpeed.state, m_map.value(ThermoDims::FanSpeedMode, -1).toInt()),
            intVariable(id, SubRow::louver.state, m_map.value(ThermoDims::LouverMode, -1).toInt()),
            boolVariable(id, m_hfs.allOnIndex, m_hfs.allOn),
            boolVariable(id, m_hfs.allOffIndex, m_hfs.allOff),
            boolVariable(id, m_fans.allOnIndex, m_fans.allOn),
            boolVariable(id, m_fans.allOffIndex, m_fans.allOff)};
}

} // namespace Vesk::Orvel::Logic::Entities
