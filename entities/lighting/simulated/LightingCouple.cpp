/*
 * Runs the lighting subsystem of demo mode by passing group commands to the member twins and
 * deriving the group states back from them. Commands arrive as unit feedback when the twin speaks
 * items, or through processVariableLow() when it speaks legacy variables, and both ways meet in
 * the same few methods. When a member announces a change, onItemStateChanged() updates that
 * light's entry and the counts, and the layer methods compare the result with the stored flags and
 * report what differs. The flags therefore follow the members, not the commands, and the
 * constructor must sort the members before it derives anything.
 */
#include "entities/lighting/simulated/LightingCouple.h"

#include "app/json/JsonReaders.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/lighting/LightingLog.h"
#include "entities/lighting/simulated/ILightingCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/Value.h"
#include "sync/variables/VarId.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;
using Unit = Rozodu::LbkFUnitBase;
using T = Zir::EngineryType;

using SubsystemRow = LightLayout::Lighting;

// The acknowledgement gets the smaller time, 10 against 40, so that it comes before the state
// report of the same command.
constexpr long long kAckMs = 10;
constexpr long long kStateMs = 40;
// Scene-number units start at a number that names no scene.
constexpr unsigned char kNoScene = 255;
// The demo series tick once a second, as the sensors' do.
constexpr int kAutofillMs = 1000;

// What a change announces: the command's key, or nothing for a legacy command.
QByteArray detailOf(const QUuid& key)
{
    // The null case needs its own branch, because toByteArray() would write a null key out as
    // zeros in braces and not as an empty array. onItemStateChanged() turns the empty array back
    // into a null key.
    return key.isNull() ? QByteArray() : key.toByteArray();
}

bool isLight(T::Enum type)
{
    // A range test, so it depends on the order of the enumeration: any type placed between these
    // two counts as a light here.
    return type >= T::SwitchingLight && type <= T::DynamicLight;
}

// The start values are sent as they are, without a time of their own.
Synchronizer::Variable startVariable(int deviceId, int index, const Synchronizer::Value& value)
{
    Synchronizer::Variable v(Synchronizer::buildVarId(uint(deviceId), uint(index)), value);
    v.setTimeStamp(QDateTime());
    return v;
}

Synchronizer::Value boolValue(bool on)
{
    Synchronizer::Value value;
    value.SetBool(on);
    return value;
}

Synchronizer::Value intValue(int number)
{
    Synchronizer::Value value;
    value.SetInt(number);
    return value;
}

bool readText(const Synchronizer::Value& value, QString& out)
{
    // GetString() throws when the value holds another type. The exception is caught here so that a
    // wrong write cannot break out of processVariableLow(); out then keeps its old content and the
    // caller gets false.
    try {
        out = value.GetString();
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        qCWarning(lcLighting, "Wrong value type: %d", int(error.actual));
        return false;
    }
}

} // namespace

LightingCouple::LightingCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                               Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    // The order matters: sorting fills the groups and counts, the layers turn them into flags
    // without reporting, and the units below then copy those flags as their start values.
    sortMembers();
    lightsLayer(false, QUuid());
    const Group lss = lightSensorGroup();
    const Group pss = presenceSensorGroup();
    sensorLayer(lss, false, QUuid());
    sensorLayer(pss, false, QUuid());

    const bool items = Twin::speaksItems();
    if (items) {
        // The save and scene reactions below accept only 1 and 2, so this start value can never be
        // carried out as a command.
        m_saveUnit.value = kNoScene;
        m_sceneUnit.value = kNoScene;
        m_onUnit.value = m_allOn;
        m_offUnit.value = m_allOff;
        m_levelUnit.value = static_cast<unsigned char>(m_level);
        m_lssOnUnit.value = m_lssAllOn;
        m_lssOffUnit.value = m_lssAllOff;
        m_pssOnUnit.value = m_pssAllOn;
        m_pssOffUnit.value = m_pssAllOff;
        const std::pair<Unit*, R::Enum> units[] = {
            {&m_onUnit, R::Lighting_On},
            {&m_offUnit, R::Lighting_Off},
            {&m_levelUnit, R::Lighting_BrightnessLevel},
            {&m_saveUnit, R::Lighting_SaveScene},
            {&m_sceneUnit, R::Lighting_SceneOn},
            {&m_lssOnUnit, R::Lighting_LightSensorsOn},
            {&m_lssOffUnit, R::Lighting_LightSensorsOff},
            {&m_pssOnUnit, R::Lighting_PresenceSensorsOn},
            {&m_pssOffUnit, R::Lighting_PresenceSensorsOff},
        };
        for (const auto& unit : units)
            Twin::setUp(*unit.first, unit.second, Unit::FeedbackOnly, -1, manager, this);
    }
    // The live subsystem asks for its chart with a run item in both protocols, so the chart
    // unit reads in both; it answers through the resource and needs no writer.
    m_chartUnit.setClsId(R::Lighting_Chart);
    m_chartUnit.setParent(this);

    // Each pair names the request first and the answer second, as the legacy chart entry shows.
    // With items one class serves the chart in both directions.
    LoopbackEntries entries;
    if (items) {
        entries.insert(ChartEntry, qMakePair(int(R::Lighting_Chart), int(R::Lighting_Chart)));
        entries.insert(CurrentEntry, qMakePair(-1, int(R::Lighting_Power)));
    } else {
        entries.insert(ChartEntry, qMakePair(int(SubsystemRow::chartRequest), int(SubsystemRow::chartAnswer)));
        entries.insert(CurrentEntry, qMakePair(-1, int(SubsystemRow::powerState)));
    }
    // The resource is handed this object and the address of m_nominalPower, so it must be gone
    // before either of them is. The sum over the lights is already formed at this point.
    m_resource = std::make_unique<SubgLbkResource>(this, entries, items, &GLightingLbkResource::functions, true,
                                                   false, &m_nominalPower);

    // Only items reach the units, so only then are the reactions connected; legacy commands take
    // the way through processVariableLow() and end in the same methods.
    if (items) {
        const auto react = [this](Unit& unit, auto reaction) {
            // The reaction is captured by copy, since the parameter is gone by the time the signal
            // fires. The action is dropped, and only the key is passed on to tie the answers to
            // the command.
            connect(&unit, &Unit::feedback, this, [reaction](Rozodu::Action::Enum, const QUuid& key) { reaction(key); });
        };
        // Feedback of the on or off unit is itself the command: the value in the unit is not
        // looked at. The sensor groups below work the same way.
        react(m_onUnit, [this](const QUuid& key) { switchGroup(lightGroup(), true, R::Lighting_On, key); });
        react(m_offUnit, [this](const QUuid& key) { switchGroup(lightGroup(), false, R::Lighting_Off, key); });
        react(m_lssOnUnit,
              [this](const QUuid& key) { switchGroup(lightSensorGroup(), true, R::Lighting_LightSensorsOn, key); });
        react(m_lssOffUnit,
              [this](const QUuid& key) { switchGroup(lightSensorGroup(), false, R::Lighting_LightSensorsOff, key); });
        react(m_pssOnUnit, [this](const QUuid& key) {
            switchGroup(presenceSensorGroup(), true, R::Lighting_PresenceSensorsOn, key);
        });
        react(m_pssOffUnit, [this](const QUuid& key) {
            switchGroup(presenceSensorGroup(), false, R::Lighting_PresenceSensorsOff, key);
        });
        // stateChanged goes out even when the level is the one already held, in which case
        // changeLevel() reports nothing.
        react(m_levelUnit, [this](const QUuid& key) {
            changeLevel(m_levelUnit.value, key);
            Q_EMIT stateChanged(this, detailOf(key));
        });
        react(m_saveUnit, [this](const QUuid& key) {
            const int scene = m_saveUnit.value;
            // The scene number becomes an index into two entries, so others must stop here: 0
            // would give -1 and 255 would give 254.
            if (scene != 1 && scene != 2)
                return;
            storeScene(scene, key);
            Q_EMIT stateChanged(this, detailOf(key));
        });
        react(m_sceneUnit, [this](const QUuid& key) {
            const int scene = m_sceneUnit.value;
            // No stateChanged here, unlike the save reaction, because recallScene() emits it
            // itself when it does anything.
            if (scene == 1 || scene == 2)
                recallScene(scene, key);
        });
    }
    // Connected in both protocols. A legacy chart request goes to the same sendWrite(), but with a
    // null key.
    connect(&m_chartUnit, &Rozodu::LbkDataSetFUnit::feedback, this,
            [this](const QUuid& key, const QJsonObject& request) { m_resource->sendWrite(key, request); });
    referenceFromBirth();
}

LightingCouple::~LightingCouple()
{
    // Before the members' resources and this object's QObject part go.
    m_resource.reset();
}

void LightingCouple::sortMembers()
{
    // Members that are not twins are passed over, and so are lights without the lighting
    // interface. m_lights and m_lightFaces thus grow together and one index fits both.
    for (const QSharedPointer<EngineryShell>& shell : members()) {
        const QSharedPointer<EngineryCouple> member = qSharedPointerDynamicCast<EngineryCouple>(shell);
        if (!member)
            continue;
        const T::Enum type = member->type();
        if (isLight(type)) {
            auto* light = dynamic_cast<ILightingCouple*>(member.data());
            if (!light)
                continue;
            // Taken before the append, when the size is just the position this light is about to
            // get: 0 for the first, 1 for the second.
            m_lightIndex.insert(member.data(), m_lights.size());
            m_lights.append(member);
            m_lightFaces.append(light);
            // Both scenes start with random items, so that a recall has something to show before
            // anyone has saved. The items are kept by device id, so a member listed twice has one
            // item per scene, the one inserted last.
            m_scene[0].items.insert(member->devId(), light->rand());
            m_scene[1].items.insert(member->devId(), light->rand());
            m_nominalPower += light->powerValue();
        } else if (type == T::LightSensor) {
            m_lightSensors.append(member);
        } else if (type == T::PresenceSensor) {
            m_presenceSensors.append(member);
        }
    }
    if (!m_lights.isEmpty())
        m_scene[0].saved = m_scene[1].saved = true;
    // New entries start as off and showing both scenes, which agrees with the counts of zero.
    // refreshLight() only adds differences, so entries and counts must start in step.
    m_lightStates.resize(m_lights.size());
    for (int i = 0; i < m_lights.size(); ++i)
        refreshLight(i);
}

void LightingCouple::refreshLight(int i)
{
    // Works by difference, so it may run any number of times for the same light. A light going
    // from off to on adds 1 - 0 to m_lightsOn; a second call adds 1 - 1 and changes nothing.
    LightState& state = m_lightStates[i];
    const bool on = m_lights.at(i)->isActive();
    m_lightsOn += int(on) - int(state.on);
    state.on = on;
    const int id = m_lights.at(i)->devId();
    for (int scene : {1, 2}) {
        const bool shows = m_lightFaces.at(i)->isMatchSceneItem(m_scene[scene - 1].items.value(id));
        // The sign is turned round because this counts lights that do not match: one that stops
        // showing the scene adds 1 - 0, and one that comes to show it adds 0 - 1.
        m_mismatches[scene - 1] += int(state.shows[scene - 1]) - int(shows);
        state.shows[scene - 1] = shows;
    }
}

LightingCouple::Group LightingCouple::lightGroup()
{
    // The group holds pointers to the flags, not copies, so switchGroup() reads the current state
    // and sensorLayer() updates the fields themselves. The values must follow the field order of
    // Group.
    return {&m_lights, &m_allOn, &m_allOff, R::Lighting_On, R::Lighting_Off, SubsystemRow::allOnState,
            SubsystemRow::allOffState};
}

LightingCouple::Group LightingCouple::lightSensorGroup()
{
    return {&m_lightSensors, &m_lssAllOn, &m_lssAllOff, R::Lighting_LightSensorsOn, R::Lighting_LightSensorsOff,
            SubsystemRow::lightSensorsOnState, SubsystemRow::lightSensorsOffState};
}

LightingCouple::Group LightingCouple::presenceSensorGroup()
{
    return {&m_presenceSensors, &m_pssAllOn, &m_pssAllOff, R::Lighting_PresenceSensorsOn,
            R::Lighting_PresenceSensorsOff, SubsystemRow::presenceSensorsOnState,
            SubsystemRow::presenceSensorsOffState};
}

QVector<Rozodu::LbkFUnitBase*> LightingCouple::commandUnits()
{
    // m_chartUnit is left out because subscribe() handles it in both protocols, while these units
    // are used with items only.
    return {&m_onUnit,    &m_offUnit,    &m_levelUnit, &m_saveUnit,   &m_sceneUnit,
            &m_lssOnUnit, &m_lssOffUnit, &m_pssOnUnit, &m_pssOffUnit};
}

void LightingCouple::subscribe(bool on)
{
    if (Twin::speaksItems()) {
        for (Unit* unit : commandUnits())
            on ? listen(unit) : shutdown(unit);
    } else {
        using S = SubsystemRow;
        // These are the indexes that processVariableLow() has a case for. A new command needs
        // both: without its entry here it is never listened to, and without its case there it is
        // ignored.
        for (int index : {S::allOnCommand, S::allOffCommand, S::levelCommand, S::saveScene1Command,
                          S::saveScene2Command, S::recallScene1Command, S::recallScene2Command,
                          S::lightSensorsOnCommand, S::lightSensorsOffCommand, S::presenceSensorsOnCommand,
                          S::presenceSensorsOffCommand, S::chartRequest})
            on ? listenVariable(index) : shutdownVariable(index);
    }
    on ? listen(&m_chartUnit) : shutdown(&m_chartUnit);
}

int LightingCouple::addRef()
{
    // Only the step from 0 to 1 subscribes, and only the step back to 0 in release() ends it. With
    // two users the second addRef() and the first release() change nothing.
    const int count = DuvovodazCplTemplate::addRef();
    if (count == 1)
        subscribe(true);
    return count;
}

int LightingCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    if (count == 0)
        subscribe(false);
    return count;
}

bool LightingCouple::switchGroup(const Group& group, bool on, Rozodu::ClassId::Enum ackClass, const QUuid& key)
{
    // The flags mean all on and all off, so a mixed group has neither: with one of three lights
    // on, both commands go through. A command whose state holds already gets no acknowledgement
    // and no signal.
    if (on ? *group.allOn : *group.allOff)
        return false;
    if (Twin::speaksItems())
        replyAck(ackClass, key, kAckMs);
    // The flags are not set here. They change when the members announce themselves and
    // onItemStateChanged() derives the state anew.
    setActive(*group.members, on, true, key, true);
    Q_EMIT stateChanged(this, detailOf(key));
    return true;
}

void LightingCouple::changeLevel(unsigned int level, const QUuid& key)
{
    // A repeated level is not reported again. This method keeps and reports the level of the group
    // and touches no light.
    if (level == m_level)
        return;
    m_level = level;
    // The cast to a byte loses nothing, since both callers pass 0 to 255: the unit holds a byte
    // and the legacy command is clamped.
    if (Twin::speaksItems())
        replySyn(R::Lighting_BrightnessLevel, key, kStateMs, Rozodu::createAtom(static_cast<unsigned char>(level)),
                 false);
    else
        sendInt(SubsystemRow::levelState, int(level));
}

void LightingCouple::storeScene(int scene, const QUuid& key)
{
    // Without lights there is nothing to store, so the scene stays unsaved and nothing is
    // reported.
    if (m_lights.isEmpty())
        return;
    Scene& stored = m_scene[scene - 1];
    // All items are stored before any light is refreshed. Lights that share a device id share an
    // item, and refreshing in this loop would compare the first of them with an item about to be
    // replaced.
    for (int i = 0; i < m_lights.size(); ++i)
        stored.items.insert(m_lights.at(i)->devId(), m_lightFaces.at(i)->getSceneItem());
    // The new items against what the lights show.
    for (int i = 0; i < m_lights.size(); ++i)
        refreshLight(i);
    // Set directly, so that the next lightsLayer() finds the flag in place and does not report the
    // scene a second time. The other scene keeps its items and so its flag.
    stored.matched = stored.saved = true;
    reportScene(scene, key);
}

bool LightingCouple::recallScene(int scene, const QUuid& key)
{
    Scene& stored = m_scene[scene - 1];
    // A scene that the lights show already is not acknowledged, and no light is touched.
    if (stored.matched)
        return false;
    if (Twin::speaksItems())
        replyAck(scene == 1 ? R::Lighting_Scene1On : R::Lighting_Scene2On, key, kAckMs);
    if (stored.saved) {
        const QByteArray detail = detailOf(key);
        for (int i = 0; i < m_lights.size(); ++i) {
            EngineryCouple* light = m_lights.at(i).data();
            const QVariant item = stored.items.value(light->devId());
            // Lights that show their item already stay silent. If one of three does, the mismatch
            // count goes from 2 through 1 to 0 as the other two change.
            if (m_lightFaces.at(i)->isMatchSceneItem(item))
                continue;
            m_lightFaces.at(i)->setSceneItem(item);
            // This announcement brings the change into onItemStateChanged(), which updates the
            // counts and reports the scene once the last light matches. Without it the matched
            // flag would stay behind the lights.
            Q_EMIT light->stateChanged(light, detail);
        }
    }
    Q_EMIT stateChanged(this, detailOf(key));
    return true;
}

void LightingCouple::reportScene(int scene, const QUuid& key)
{
    // Sends the stored flag, so callers must set it first. The class is that of the single scene,
    // not Lighting_SceneOn, which carries the number of the scene to recall.
    const bool matched = m_scene[scene - 1].matched;
    if (Twin::speaksItems())
        replySyn(scene == 1 ? R::Lighting_Scene1On : R::Lighting_Scene2On, key, kStateMs, Rozodu::createAtom(matched),
                 false);
    else
        sendBool(scene == 1 ? SubsystemRow::scene1State : SubsystemRow::scene2State, matched);
}

void LightingCouple::lightsLayer(bool notify, const QUuid& key)
{
    // Without lights the flags keep their start values, all off and not all on. The counts alone
    // would claim both, since 0 lights on equals both the size and zero.
    if (m_lights.isEmpty())
        return;
    const bool items = Twin::speaksItems();
    // Reads the counts only, so they must be up to date before the call. With two of three lights
    // on, neither all on nor all off holds.
    invalidateActive(m_lightsOn == m_lights.size(), items ? int(R::Lighting_On) : int(SubsystemRow::allOnState),
                     m_allOn, key, notify);
    for (int scene : {1, 2}) {
        Scene& stored = m_scene[scene - 1];
        // A scene is matched when no light differs from its item. One light that leaves it is
        // enough to clear the flag, and only such a change of the flag is reported.
        const bool matched = m_mismatches[scene - 1] == 0;
        if (matched == stored.matched)
            continue;
        stored.matched = matched;
        if (notify)
            reportScene(scene, key);
    }
    invalidateActive(m_lightsOn == 0, items ? int(R::Lighting_Off) : int(SubsystemRow::allOffState), m_allOff, key,
                     notify);
}

void LightingCouple::sensorLayer(const Group& group, bool notify, const QUuid& key)
{
    const bool items = Twin::speaksItems();
    // Sensor groups keep no counts: the member list and the wanted state are passed on instead, on
    // for the first call and off for the second.
    invalidateActive(*group.members, items ? int(group.onClass) : group.onIndex, *group.allOn, true, key, notify);
    invalidateActive(*group.members, items ? int(group.offClass) : group.offIndex, *group.allOff, false, key, notify);
}

void LightingCouple::onItemStateChanged(const QObject* member, const QByteArray& detail)
{
    const auto* shell = dynamic_cast<const EngineryShell*>(member);
    if (!shell)
        return;
    // An empty detail gives a null key, so changes without a command behind them are reported
    // without one.
    const QUuid key(detail);
    const T::Enum type = shell->type();
    if (isLight(type)) {
        // Equal keys lie next to each other in the hash, so the walk ends at the first other key.
        // Every place of a member listed twice is refreshed before the layer reads the counts.
        for (auto at = m_lightIndex.constFind(member); at != m_lightIndex.cend() && at.key() == member; ++at)
            refreshLight(at.value());
        lightsLayer(true, key);
    } else if (type == T::LightSensor) {
        sensorLayer(lightSensorGroup(), true, key);
    } else if (type == T::PresenceSensor) {
        sensorLayer(presenceSensorGroup(), true, key);
    }
}

void LightingCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                        const QDateTime&, bool)
{
    // Only valid values act. For switching, saving and recalling, the arrival of the variable is
    // the command and its content is not read; only the level and the chart request look at the
    // value.
    if (!valid)
        return;
    const QUuid none;
    // A case that ends in break also emits stateChanged below, and one that returns does not.
    // Switching and recalling return because they have emitted it themselves if anything happened.
    switch (index) {
    case SubsystemRow::allOnCommand:
    case SubsystemRow::allOffCommand:
        // Each switch announces itself; a group already there stays silent.
        switchGroup(lightGroup(), index == unsigned(SubsystemRow::allOnCommand), R::Lighting_On, none);
        return;
    case SubsystemRow::lightSensorsOnCommand:
    case SubsystemRow::lightSensorsOffCommand:
        // The on class is passed for the off command too: switchGroup() uses it only to
        // acknowledge items, and legacy commands get no acknowledgement.
        switchGroup(lightSensorGroup(), index == unsigned(SubsystemRow::lightSensorsOnCommand),
                    R::Lighting_LightSensorsOn, none);
        return;
    case SubsystemRow::presenceSensorsOnCommand:
    case SubsystemRow::presenceSensorsOffCommand:
        switchGroup(presenceSensorGroup(), index == unsigned(SubsystemRow::presenceSensorsOnCommand),
                    R::Lighting_PresenceSensorsOn, none);
        return;
    case SubsystemRow::saveScene1Command:
    case SubsystemRow::saveScene2Command:
        storeScene(index == unsigned(SubsystemRow::saveScene1Command) ? 1 : 2, none);
        break;
    case SubsystemRow::recallScene1Command:
    case SubsystemRow::recallScene2Command:
        recallScene(index == unsigned(SubsystemRow::recallScene1Command) ? 1 : 2, none);
        return;
    case SubsystemRow::levelCommand: {
        // A value of -5 becomes 0 and 300 becomes 255. The clamp comes before the conversion to
        // unsigned, which would turn -5 into a huge number.
        int level = 0;
        // Out of the byte's range is the nearest end, as every level is.
        if (Twin::readInt(value, level))
            changeLevel(unsigned(qBound(0, level, 255)), none);
        break;
    }
    case SubsystemRow::chartRequest: {
        QString text;
        if (!readText(value, text))
            break;
        m_resource->sendWrite(none, getJSON(text));
        return;
    }
    default:
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

void LightingCouple::startAutofilling()
{
    // The constructor makes the resource in both protocols, so the pointer is null only once
    // destruction has begun.
    if (m_resource)
        m_resource->startAutofilling(kAutofillMs);
}

QVector<Rozodu::SynItem*> LightingCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    // The states as they are, not the last commands: a resumed session must see what the
    // members show.
    const auto at = [this](R::Enum cls) { return makeAddress(cls, false); };
    // Scenes are given by their two matched flags. The save and recall units are missing because
    // they hold a number last commanded and not a state.
    return {Rozodu::prepareAtomSt(m_allOn, at(R::Lighting_On)),
            Rozodu::prepareAtomSt(m_allOff, at(R::Lighting_Off)),
            Rozodu::prepareAtomSt(static_cast<unsigned char>(m_level), at(R::Lighting_BrightnessLevel)),
            Rozodu::prepareAtomSt(m_scene[0].matched, at(R::Lighting_Scene1On)),
            Rozodu::prepareAtomSt(m_scene[1].matched, at(R::Lighting_Scene2On)),
            Rozodu::prepareAtomSt(m_lssAllOn, at(R::Lighting_LightSensorsOn)),
            Rozodu::prepareAtomSt(m_lssAllOff, at(R::Lighting_LightSensorsOff)),
            Rozodu::prepareAtomSt(m_pssAllOn, at(R::Lighting_PresenceSensorsOn)),
            Rozodu::prepareAtomSt(m_pssAllOff, at(R::Lighting_PresenceSensorsOff))};
}

QVector<Synchronizer::Variable> LightingCouple::initialVariables()
{
    const int id = devId();
    // The nominal power goes out as a variable in both protocols, so with items this list still
    // has one entry, while the other states come from initialRozodu().
    const Synchronizer::Variable total = startVariable(id, SubsystemRow::nominalPower, intValue(int(m_nominalPower)));
    if (Twin::speaksItems())
        return {total};
    return {startVariable(id, SubsystemRow::allOnState, boolValue(m_allOn)),
            startVariable(id, SubsystemRow::allOffState, boolValue(m_allOff)),
            startVariable(id, SubsystemRow::levelState, intValue(int(m_level))),
            startVariable(id, SubsystemRow::scene1State, boolValue(m_scene[0].matched)),
            startVariable(id, SubsystemRow::scene2State, boolValue(m_scene[1].matched)),
            startVariable(id, SubsystemRow::lightSensorsOnState, boolValue(m_lssAllOn)),
            startVariable(id, SubsystemRow::lightSensorsOffState, boolValue(m_lssAllOff)),
            startVariable(id, SubsystemRow::presenceSensorsOnState, boolValue(m_pssAllOn)),
            startVariable(id, SubsystemRow::presenceSensorsOffState, boolValue(m_pssAllOff)),
            total};
}

} // namespace Vesk::Orvel::Logic::Entities
