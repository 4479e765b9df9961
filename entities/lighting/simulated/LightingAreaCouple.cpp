/*
 * Holds a lighting area as 19 units that store what items set, with no control logic tying one to
 * another. The constructor gives them start values, pairs each with its class id by position and
 * takes the first reference; from then on the reference count decides whether they listen.
 * initialRozodu() reads the same units back as state items, so what it reports is whatever was
 * last stored in them.
 */
#include "entities/lighting/simulated/LightingAreaCouple.h"

#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;
using Unit = Rozodu::LbkFUnitBase;

// The class ids of the units, in the order of units().
constexpr const auto& kAreaClasses = LightLayout::LightingArea::states;

// The enum counterpart of prepareAtomSt(), for the four units whose value is an enum: tuning type,
// occupancy action, vacancy action and current profile.
template<typename E>
Rozodu::SynItem* enumState(E value, Rozodu::Address* address)
{
    return Rozodu::Detail::newItem(Rozodu::Action::state, address, Rozodu::createEnum(value, QString()));
}

} // namespace

LightingAreaCouple::LightingAreaCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                       Synchronizer::INavoManager* manager, const QSet<int>&,
                                       const QMap<int, QSet<int>>&)
    : EngineryCplTemplate(record, providers, manager)
{
    m_on.value = false;
    m_discovery.value = false;
    m_pause.value = false;
    m_occupancyLevel.value = 0.0;
    m_occupancyScene.value = 1;
    m_vacancyLevel.value = 0.0;
    m_vacancyScene.value = 2;
    m_targetLuminosity.value = 0;
    m_hysteresis.value = 10;
    m_tuningSpeed.value = 500.0;
    m_presence.value = false;
    m_luminosity.value = 0;
    m_holdTime.value = 10;
    m_profiles.value = defaultProfiles();
    m_buttons.value = defaultButtons();
    // The units keep their own answer settings; the area speaks items whatever the option.
    const QVector<Unit*> all = units();
    // Pairing is purely by position: m_occupancyLevel is the sixth unit, so at i = 5 it takes
    // kAreaClasses[5]. A unit added or moved in units() needs the same change in the class table,
    // or each later unit answers under another one's class id.
    for (int i = 0; i < all.size(); ++i) {
        all.at(i)->setClsId(kAreaClasses[i]);
        all.at(i)->link(manager);
        // Parenting a member is sound here: members are destroyed before the QObject base, so each
        // unit has left the child list before the area would delete its children.
        all.at(i)->setParent(this);
    }
    // Comes after the loop because the first reference starts the listening, which needs the class
    // ids in place.
    referenceFromBirth();
}

LightingAreaCouple::~LightingAreaCouple() = default;

// The five profiles differ only in their two actions and the hold time; the other fields are the
// same constants in each.
QJsonObject LightingAreaCouple::defaultProfiles()
{
    struct Row
    {
        const char* occupancy;
        const char* vacancy;
        int holdTime;
    };
    static const Row rows[] = {
        {"LastLevel", "MinLevel", 600}, {"MaxLevel", "Level", 120}, {"Scene", "Scene", 360},
        {"Scene", "Off", 180},          {"Scene", "Off", 10},
    };
    QJsonObject profiles;
    // The bound is the number of rows, so a new row needs it raised too. Names count from 1: i = 0
    // gives Profile1 with LastLevel, MinLevel and a hold time of 600.
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        profiles.insert(QStringLiteral("Profile%1").arg(i + 1),
                        QJsonObject{{"TuningType", "Idle"},
                                    {"OccupancyAction", row.occupancy},
                                    {"OccupancyScene", 2},
                                    {"OccupancyLevel", 100},
                                    {"VacancyAction", row.vacancy},
                                    {"VacancyLevel", 0},
                                    {"VacancyScene", 2},
                                    {"TargetLuminosity", 0},
                                    {"Hysteresis", 10},
                                    {"TuningSpeed", 500},
                                    {"HoldTime", row.holdTime}});
    }
    return profiles;
}

QJsonArray LightingAreaCouple::defaultButtons()
{
    return QJsonArray{QJsonObject{{"index", 0}, {"preset", 1}}, QJsonObject{{"index", 1}, {"preset", 3}}};
}

// The order is a contract with kAreaClasses. The pointers refer to members, so the list is valid
// only as long as the area, and callers own nothing.
QVector<Rozodu::LbkFUnitBase*> LightingAreaCouple::units()
{
    return {&m_on,           &m_discovery,        &m_pause,         &m_tuningType,   &m_occupancyAction,
            &m_occupancyLevel, &m_occupancyScene, &m_vacancyAction, &m_vacancyLevel, &m_vacancyScene,
            &m_targetLuminosity, &m_hysteresis,   &m_tuningSpeed,   &m_presence,     &m_luminosity,
            &m_holdTime,     &m_currentProfile,   &m_profiles,      &m_buttons};
}

int LightingAreaCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Listens once, on the first reference. release() walks the same list when the count returns
    // to 0, so a unit missing from units() would neither listen nor be shut down.
    if (count == 1)
        for (Unit* unit : units())
            listen(unit);
    return count;
}

int LightingAreaCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        for (Unit* unit : units())
            shutdown(unit);
    return count;
}

// Works on the active flag alone: force and key are ignored, nothing here replies, and m_on keeps
// its own value.
void LightingAreaCouple::setActive(bool active, bool, const QUuid&)
{
    if (active != isActive())
        storeActive(active);
}

// There is no mode check, unlike in the sensors, because the area speaks items in either mode.
// Each value is paired with its class id by name here, so a new unit needs an entry in this list
// as well as in units().
QVector<Rozodu::SynItem*> LightingAreaCouple::initialRozodu()
{
    const auto at = [this](R::Enum cls) { return makeAddress(cls, false); };
    return {
        Rozodu::prepareAtomSt(m_on.value, at(R::LightingArea_On)),
        Rozodu::prepareAtomSt(m_discovery.value, at(R::LightingArea_Discovery)),
        Rozodu::prepareAtomSt(m_pause.value, at(R::LightingArea_Pause)),
        enumState(m_tuningType.value, at(R::LightingArea_TuningType)),
        enumState(m_occupancyAction.value, at(R::LightingArea_OccupancyAction)),
        Rozodu::prepareAtomSt(m_occupancyLevel.value, at(R::LightingArea_OccupancyLevel)),
        Rozodu::prepareAtomSt(m_occupancyScene.value, at(R::LightingArea_OccupancyScene)),
        enumState(m_vacancyAction.value, at(R::LightingArea_VacancyAction)),
        Rozodu::prepareAtomSt(m_vacancyLevel.value, at(R::LightingArea_VacancyLevel)),
        Rozodu::prepareAtomSt(m_vacancyScene.value, at(R::LightingArea_VacancyScene)),
        Rozodu::prepareAtomSt(m_targetLuminosity.value, at(R::LightingArea_TargetLuminosity)),
        Rozodu::prepareAtomSt(m_hysteresis.value, at(R::LightingArea_Hysteresis)),
        Rozodu::prepareAtomSt(m_tuningSpeed.value, at(R::LightingArea_TuningSpeed)),
        Rozodu::prepareAtomSt(m_presence.value, at(R::LightingArea_Presence)),
        Rozodu::prepareAtomSt(m_luminosity.value, at(R::LightingArea_Luminosity)),
        Rozodu::prepareAtomSt(m_holdTime.value, at(R::LightingArea_HoldTime)),
        enumState(m_currentProfile.value, at(R::LightingArea_CurrentProfile)),
        Rozodu::prepareAtomSt(m_profiles.value, at(R::LightingArea_Profiles)),
        Rozodu::prepareAtomSt(m_buttons.value, at(R::LightingArea_Buttons)),
    };
}

} // namespace Vesk::Orvel::Logic::Entities
