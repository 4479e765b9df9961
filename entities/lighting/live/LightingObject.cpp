/*
 * Presents the lights, sensors and lighting areas of one subsystem as a single object with group
 * commands, reported states, a power chart and a combined on/off state of its areas. The
 * constructor sorts the members by type before anything else, because the validity entries depend
 * on which kinds are present. Channel setters send items in item mode and numbered variables
 * otherwise; reports reach the same channels through their readers or through processVariableLow.
 * addRef starts the listening with the first reference and release ends it with the last, while
 * onAttach and onDetach bracket the watch over the areas.
 */
#include "entities/lighting/live/LightingObject.h"

#include "app/json/JsonReaders.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/lighting/live/LightCommands.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "model/HistoryResponses.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"
#include "sync/variables/Value.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;
using LightCommands::Parsed;
using SubsystemRow = LightLayout::Lighting;

// Legacy variables beyond the channels': chart answers, and the nominal power the building
// reports, which is listened to in every protocol.
constexpr unsigned int kChartAnswer = SubsystemRow::chartAnswer;
constexpr unsigned int kNominalPower = SubsystemRow::nominalPower;
constexpr int kChartRequest = SubsystemRow::chartRequest;

// Validity entries by member kind.
const int kLightEntries[] = {SubsystemRow::allOnState, SubsystemRow::allOffState, SubsystemRow::scene1State,
                             SubsystemRow::scene2State, SubsystemRow::powerState};
const int kLightSensorEntries[] = {SubsystemRow::lightSensorsOnState, SubsystemRow::lightSensorsOffState};
const int kPresenceSensorEntries[] = {SubsystemRow::presenceSensorsOnState, SubsystemRow::presenceSensorsOffState};

bool accepted(const LightingObject& lighting, std::initializer_list<Parsed> parts, const QVariant& input)
{
    return LightCommands::accepted(lighting, lighting.accessRights(), parts, input);
}

// The type of value decides what kind of atom is built, so callers pass the width they mean, as
// levelCommand does by casting to unsigned char.
template<typename T>
void sendItem(LightingObject& lighting, C::Enum cls, const T& value)
{
    lighting.sendBundle({Rozodu::prepareAtom(value, lighting.makeAddress(cls, true))});
}

// Only true commands; false is no command at all.
void trigger(LightingObject& lighting, const QVariant& input, C::Enum cls, int legacyIndex)
{
    bool wanted = false;
    const Parsed parsed = LightCommands::flagOf(input, wanted);
    // A well-formed false leaves here before accepted is asked. Malformed input fails the first
    // test, because parsed is not Ok, and so still reaches accepted with its parse result.
    if ((parsed == Parsed::Ok && !wanted) || !accepted(lighting, {parsed}, input))
        return;
    if (LightCommands::itemMode())
        sendItem(lighting, cls, true);
    else
        lighting.sendBool(legacyIndex, true);
}

void levelCommand(LightingObject& lighting, const QVariant& input)
{
    quint32 level = 0;
    // 255 is the largest unsigned char, so the cast in the item branch keeps the number intact.
    // The other branch sends the same range as an int.
    if (!accepted(lighting, {LightCommands::numberOf(input, 255, level)}, input))
        return;
    if (LightCommands::itemMode())
        sendItem(lighting, C::Lighting_BrightnessLevel, static_cast<unsigned char>(level));
    else
        lighting.sendInt(SubsystemRow::levelCommand, int(level));
}

// true recalls the scene; only an explicit false stores the present state as the scene, so
// that a malformed write never overwrites it.
void sceneCommand(LightingObject& lighting, const QVariant& input, unsigned char scene, int recall, int save)
{
    bool wanted = false;
    if (!accepted(lighting, {LightCommands::flagOf(input, wanted)}, input))
        return;
    // Items name the direction by class id and carry the scene number as value: true for scene 2
    // sends Lighting_SceneOn with 2, false sends Lighting_SaveScene with 2. Variables have an
    // index for each scene and direction instead, so what they carry is always true, even when
    // saving.
    if (LightCommands::itemMode())
        sendItem(lighting, wanted ? C::Lighting_SceneOn : C::Lighting_SaveScene, scene);
    else
        lighting.sendBool(wanted ? recall : save, true);
}

} // namespace

// One state channel as both transports see it: cls and reader serve items, legacyIndex and read
// serve numbered variables. channel and reader point to the same object through two interfaces,
// and that object is a member of the LightingObject, so a row must not outlive it.
struct LightingObject::Function
{
    enum Read {
        Flag,
        Whole,
        Byte,
    };
    IStoredChannel* channel;
    Rozodu::JIItemReader* reader;
    Rozodu::ClassId::Enum cls;
    unsigned int legacyIndex;
    // Selects the conversion for a legacy value; a new kind also needs a case in
    // processVariableLow.
    Read read;
};

LightingObject::LightingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
    , m_storage(new ChartAssistantStorage)
{
    // Has to run first: the has... checks below look at the lists it fills, and would find them
    // empty otherwise.
    sortMembers();
    // The flag is true for a kind without members. A subsystem with two dimming lights and no
    // sensors passes false for the light entries and true for both groups of sensor entries.
    for (int entry : kLightEntries)
        addValidity(entry, !hasLights());
    for (int entry : kLightSensorEntries)
        addValidity(entry, !hasLightSensors());
    for (int entry : kPresenceSensorEntries)
        addValidity(entry, !hasPresenceSensors());

    m_on.setTimeout(2000);
    m_off.setTimeout(2000);
    for (const Function& f : functions())
        f.channel->setParent(this);
    const auto triggered = [this](IStoredChannelProp& channel, C::Enum cls, int legacyIndex) {
        // cls and legacyIndex are copied, because the setter is called after this helper and the
        // constructor have returned.
        channel.assignSetter([this, cls, legacyIndex](const QVariant& input) {
            trigger(*this, input, cls, legacyIndex);
        });
    };
    triggered(m_on, C::Lighting_On, SubsystemRow::allOnCommand);
    triggered(m_off, C::Lighting_Off, SubsystemRow::allOffCommand);
    m_level.assignSetter([this](const QVariant& input) { levelCommand(*this, input); });
    m_scene1On.assignSetter([this](const QVariant& input) {
        sceneCommand(*this, input, 1, SubsystemRow::recallScene1Command, SubsystemRow::saveScene1Command);
    });
    m_scene2On.assignSetter([this](const QVariant& input) {
        sceneCommand(*this, input, 2, SubsystemRow::recallScene2Command, SubsystemRow::saveScene2Command);
    });
    triggered(m_lssOn, C::Lighting_LightSensorsOn, SubsystemRow::lightSensorsOnCommand);
    triggered(m_lssOff, C::Lighting_LightSensorsOff, SubsystemRow::lightSensorsOffCommand);
    triggered(m_pssOn, C::Lighting_PresenceSensorsOn, SubsystemRow::presenceSensorsOnCommand);
    triggered(m_pssOff, C::Lighting_PresenceSensorsOff, SubsystemRow::presenceSensorsOffCommand);
    m_storage->setClsId(C::Lighting_Chart);
    m_storage->setParent(this);

    follow(m_on, SubsystemRow::allOnState);
    follow(m_off, SubsystemRow::allOffState);
    // The level has no entry in the validity arrays above, so it cannot use follow and its handler
    // only announces.
    QObject::connect(
        &m_level, &IStoredChannel::permanent, &m_level,
        [this](bool, const QDateTime&) { LightCommands::announce(*this); }, Qt::DirectConnection);
    follow(m_scene1On, SubsystemRow::scene1State);
    follow(m_scene2On, SubsystemRow::scene2State);
    follow(m_lssOn, SubsystemRow::lightSensorsOnState);
    follow(m_lssOff, SubsystemRow::lightSensorsOffState);
    follow(m_pssOn, SubsystemRow::presenceSensorsOnState);
    follow(m_pssOff, SubsystemRow::presenceSensorsOffState);
    // The power feeds the latest point of a shown chart instead of announcing a change.
    QObject::connect(
        &m_power, &IStoredChannel::permanent, &m_power,
        [this](bool, const QDateTime& time) {
            const StoredValue<int>& power = m_power.stored();
            setValid(SubsystemRow::powerState, power.isValid());
            // The value is passed on even when it is invalid or empty; the flags beside it are
            // what tells the chart so.
            if (m_storage)
                m_storage->updateCurrent(QVariant(power.value()), power.isValid(), time, power.isEmpty(), QString());
        },
        Qt::DirectConnection);
}

// The entity bases undo what is still registered, so a subsystem destroyed while attached
// leaves nothing behind; the area connections die with this object as their context.
LightingObject::~LightingObject() = default;

// Ties a channel to one of the entries the constructor added. The channel is sender and context at
// once, so the connection ends with it; being a member of this object, it cannot leave the
// captured pointer behind. Validity is set first, so that the announcement already finds it up to
// date.
void LightingObject::follow(IStoredChannel& channel, int validity)
{
    QObject::connect(
        &channel, &IStoredChannel::permanent, &channel,
        [this, validity, &channel](bool, const QDateTime&) {
            setValid(validity, channel.storedValue()->isValid());
            LightCommands::announce(*this);
        },
        Qt::DirectConnection);
}

// The single table behind parenting, listening, shutting down and legacy decoding; a row added
// here takes part in all four, but its setter and permanent handler still have to be set up in the
// constructor. The scenes report under an id of their own, Lighting_Scene1On and
// Lighting_Scene2On, whereas their commands share Lighting_SceneOn and Lighting_SaveScene. The
// table is built anew for each call.
QVector<LightingObject::Function> LightingObject::functions()
{
    using F = Function;
    return {
        {&m_on, &m_on, C::Lighting_On, SubsystemRow::allOnState, F::Flag},
        {&m_off, &m_off, C::Lighting_Off, SubsystemRow::allOffState, F::Flag},
        {&m_level, &m_level, C::Lighting_BrightnessLevel, SubsystemRow::levelState, F::Byte},
        {&m_scene1On, &m_scene1On, C::Lighting_Scene1On, SubsystemRow::scene1State, F::Flag},
        {&m_scene2On, &m_scene2On, C::Lighting_Scene2On, SubsystemRow::scene2State, F::Flag},
        {&m_lssOn, &m_lssOn, C::Lighting_LightSensorsOn, SubsystemRow::lightSensorsOnState, F::Flag},
        {&m_lssOff, &m_lssOff, C::Lighting_LightSensorsOff, SubsystemRow::lightSensorsOffState, F::Flag},
        {&m_pssOn, &m_pssOn, C::Lighting_PresenceSensorsOn, SubsystemRow::presenceSensorsOnState, F::Flag},
        {&m_pssOff, &m_pssOff, C::Lighting_PresenceSensorsOff, SubsystemRow::presenceSensorsOffState, F::Flag},
        {&m_power, &m_power, C::Lighting_Power, SubsystemRow::powerState, F::Whole},
    };
}

// Files each member under its type and adds up the nominal power of the lights: powerValue results
// of 40 and 60 give 100. That sum stands until the building reports its own figure, which replaces
// it in processVariableLow. Members that are not an EngineryObject, or have a type without a case,
// enter no list.
void LightingObject::sortMembers()
{
    using T = Zir::EngineryType;
    for (const QSharedPointer<EngineryShell>& shell : members()) {
        const QSharedPointer<EngineryObject> member = qSharedPointerDynamicCast<EngineryObject>(shell);
        if (!member)
            continue;
        Kind* kind = nullptr;
        // Cleared by the types whose power is left out of the sum, so a new case for something
        // other than a light must clear it too.
        bool light = true;
        switch (member->type()) {
        case T::SwitchingLight: kind = &m_switchingLights; break;
        case T::DimmingLight: kind = &m_dimmingLights; break;
        case T::TunableWhiteLight: kind = &m_tunableWhiteLights; break;
        case T::RgbLight: kind = &m_rgbLights; break;
        case T::RgbwLight: kind = &m_rgbwLights; break;
        case T::DynamicLight: kind = &m_dynamicLights; break;
        case T::EmergencyUnit: kind = &m_emergencyUnits; light = false; break;
        case T::LightSensor: kind = &m_lightSensors; light = false; break;
        case T::PresenceSensor: kind = &m_presenceSensors; light = false; break;
        case T::LightingArea: kind = &m_areas; light = false; break;
        // Moves on to the next member, so kind is never null at the append below.
        default: continue;
        }
        kind->append(member);
        if (light)
            if (const auto* lighting = dynamic_cast<const ILightingObject*>(member.data()))
                m_nominalPower += double(lighting->powerValue());
    }
}

// Emergency units count as lights here, and thus for the validity entries, although sortMembers
// leaves their power out.
bool LightingObject::hasLights() const
{
    for (const Kind* kind : {&m_switchingLights, &m_dimmingLights, &m_tunableWhiteLights, &m_rgbLights, &m_rgbwLights,
                             &m_dynamicLights, &m_emergencyUnits})
        if (!kind->isEmpty())
            return true;
    return false;
}

int LightingObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    // Further references change nothing, so each registration below is made once however many
    // users there are.
    if (count != 1)
        return count;
    const QVector<Function> table = functions();
    // Only the numbered variables depend on the mode; the class ids below are registered in
    // either.
    if (!LightCommands::itemMode()) {
        for (const Function& f : table)
            listenVariable(int(f.legacyIndex));
        listenVariable(int(kChartAnswer));
    }
    for (const Function& f : table)
        listen(int(f.cls), f.reader);
    if (m_storage)
        listen(m_storage.data());
    listenVariable(int(kNominalPower));
    if (mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// Withdraws with the last reference what addRef registered with the first. itemMode() has to give
// the same answer in both, or the numbered variables would stay registered or be withdrawn without
// having been registered.
int LightingObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count != 0)
        return count;
    if (mqttAndUseFerroProto())
        mqttUnsubsribe({});
    const QVector<Function> table = functions();
    for (const Function& f : table)
        shutdown(int(f.cls));
    if (m_storage)
        shutdown(m_storage.data());
    if (!LightCommands::itemMode()) {
        for (const Function& f : table)
            shutdownVariable(int(f.legacyIndex));
        shutdownVariable(int(kChartAnswer));
    }
    shutdownVariable(int(kNominalPower));
    return count;
}

void LightingObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                        const QDateTime& timestamp, bool)
{
    // The conversions may throw TypeError. The target is then left as it was, because the throw
    // comes before the store, and the catch reports the actual type and still announces.
    try {
        // The nominal power and the chart answer have no row in functions(), so they are handled
        // before the table is searched. Neither makes an announcement here.
        if (index == kNominalPower) {
            m_nominalPower = double(value.GetInt());
            return;
        }
        if (index == kChartAnswer) {
            // The text is read before valid and chart are tested, so an answer of the wrong type
            // is reported even when no chart is waiting for it.
            const QString text = value.GetString();
            ChartAssistant* chart = m_storage ? m_storage->object(QString()) : nullptr;
            if (valid && chart)
                System::prosessChartResponse(getJSON(text), timestamp, chart->requesters());
            return;
        }
        // An index that matches no row falls out of the loop and is ignored without an
        // announcement.
        for (const Function& f : functions()) {
            if (f.legacyIndex != index)
                continue;
            switch (f.read) {
            case Function::Flag:
                LightCommands::storeLegacy(*f.channel, LightCommands::readBool(value), valid, timestamp);
                break;
            case Function::Whole:
                LightCommands::storeLegacy(*f.channel, LightCommands::readInt(value), valid, timestamp);
                break;
            case Function::Byte:
                LightCommands::storeLegacy(*f.channel, LightCommands::readByte(value), valid, timestamp);
                break;
            }
            LightCommands::announce(*this);
            return;
        }
    } catch (const Synchronizer::Value::TypeError& fault) {
        LightCommands::reportWrongType(QtCriticalMsg, fault.actual);
        LightCommands::announce(*this);
    }
}

void LightingObject::onAttach()
{
    // Brings the state up to date first, since changes made before this point had no connection to
    // arrive by. From here on each change of an area's on channel repeats the check.
    checkLightAreasState();
    for (const QSharedPointer<EngineryObject>& member : qAsConst(m_areas))
        if (auto* area = qobject_cast<LightingAreaObject*>(member.data()))
            m_areaConnections.append(
                connect(area->on(), &QMutable::changed, this, &LightingObject::checkLightAreasState));
}

void LightingObject::onDetach()
{
    // Without this a second attach would connect the areas again, and every change would run the
    // check twice. Clearing the list then keeps stale handles out of the next round.
    for (const QMetaObject::Connection& connection : qAsConst(m_areaConnections))
        disconnect(connection);
    m_areaConnections.clear();
}

// On needs every area valid and switched on, Off needs every area valid and switched off. One area
// on and one off gives Unknown, and so does a single invalid area among others that are on. With
// no areas at all the state is Off.
void LightingObject::checkLightAreasState()
{
    OnOffState::Enum state = OnOffState::Off;
    if (!m_areas.isEmpty()) {
        // Both start true and each area clears at least one of them, so they cannot both survive a
        // list that is not empty.
        bool allOn = true;
        bool allOff = true;
        for (const QSharedPointer<EngineryObject>& member : qAsConst(m_areas)) {
            auto* area = qobject_cast<LightingAreaObject*>(member.data());
            const StoredValue<bool>* on = area ? &area->on()->stored() : nullptr;
            // False also when the member is not a LightingAreaObject; either way both flags are
            // cleared and the result is Unknown.
            const bool valid = on && on->isValid();
            allOn = allOn && valid && on->value();
            allOff = allOff && valid && !on->value();
        }
        state = allOff ? OnOffState::Off : (allOn ? OnOffState::On : OnOffState::Unknown);
    }
    // The signal goes out only for a real change, so several areas reporting the same state in
    // turn cause one at most.
    if (state == m_areasState)
        return;
    m_areasState = state;
    emit isLightAreasOnChanged();
}

// Writes to each area's on channel separately. m_areasState is not touched here: it follows when
// those channels signal a change to checkLightAreasState.
void LightingObject::turnLightAreasOn(bool on)
{
    for (const QSharedPointer<EngineryObject>& member : qAsConst(m_areas))
        if (auto* area = qobject_cast<LightingAreaObject*>(member.data()))
            area->on()->setValue(on);
}

ChartAssistant* LightingObject::assistant(QObject* owner)
{
    return m_storage ? m_storage->update(owner, this, QString()) : nullptr;
}

ChartAssistant* LightingObject::createAssistant(QObject* owner)
{
    auto* made = new ChartAssistantTmpl<PowerDS>(owner, this, kChartRequest, C::Lighting_Chart, QString());
    // The data source gets the address of m_nominalPower, not a copy, so a figure reported later
    // is visible through it. This object must therefore outlive the source.
    made->setChartDS(new PowerDS(made, {ChartDSrcReader::DOUBLE, 1, QStringLiteral("Wt")}, PowerDS::fnsPower,
                                 &m_nominalPower));
    made->setRawDBDS(new RawDBDataSource(made));
    // Both data sources are set before init is called. The cast yields null when the manager is
    // not a PendingSession.
    made->init(dynamic_cast<Synchronizer::PendingSession*>(navoManager()));
    return made;
}

namespace {

// Turns one of the sorted lists into typed pointers, in the same order. A member whose class does
// not match is dropped, so the result can be shorter than the list but never holds null. The
// pointers are borrowed: ownership stays with the shared pointers in the member list.
template<class T>
std::vector<T*> listOf(const QVector<QSharedPointer<EngineryObject>>& kind)
{
    std::vector<T*> list;
    list.reserve(size_t(kind.size()));
    for (const QSharedPointer<EngineryObject>& member : kind)
        if (T* object = qobject_cast<T*>(member.data()))
            list.push_back(object);
    return list;
}

} // namespace

// This accessor and those below build a new vector for each call, so a caller may alter the result
// without affecting the sorted lists.
std::vector<SwitchingLightObject*> LightingObject::switchingLights() const
{
    return listOf<SwitchingLightObject>(m_switchingLights);
}

std::vector<DimmingLightObject*> LightingObject::dimmingLights() const
{
    return listOf<DimmingLightObject>(m_dimmingLights);
}

std::vector<TunableWhiteLightObject*> LightingObject::tunableWhiteLights() const
{
    return listOf<TunableWhiteLightObject>(m_tunableWhiteLights);
}

std::vector<RgbLightObject*> LightingObject::rgbLights() const
{
    return listOf<RgbLightObject>(m_rgbLights);
}

std::vector<RgbwLightObject*> LightingObject::rgbwLights() const
{
    return listOf<RgbwLightObject>(m_rgbwLights);
}

std::vector<DynamicLightObject*> LightingObject::dynamicLights() const
{
    return listOf<DynamicLightObject>(m_dynamicLights);
}

std::vector<EmergencyUnitObject*> LightingObject::emergencyUnits() const
{
    return listOf<EmergencyUnitObject>(m_emergencyUnits);
}

std::vector<LightingAreaObject*> LightingObject::lightingAreas() const
{
    return listOf<LightingAreaObject>(m_areas);
}

} // namespace Vesk::Orvel::Logic::Entities
