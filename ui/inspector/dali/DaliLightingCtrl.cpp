/*
 * Runs the page of DALI control gear: dimmers, relays, tunable white, RGBWAF and emergency units.
 * componentComplete() casts the provider to the lighting interface, takes the optional interfaces
 * for the special kinds from it, binds views, makes two assistants, resets and may request values.
 * The level, scene, group and fade rows are common; the extra rows need both the matching type and
 * a non-null extra interface, and bindAll(), get() and set() apply that pair of tests wherever
 * they handle them. A null m_lighting makes the page inactive. Edits leave in one bundle from
 * set(), while discovery is sent separately.
 */
#include "ui/inspector/dali/DaliLightingCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "ui/inspector/dali/DaliPageItems.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/inspector/dali/VintraAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Type = Zir::ProviderType;

// Used for both the scenes and the groups in set(); DALI gear has 16 of each.
constexpr int kCells = 16;

// The rows of the channel table that name a view, in its order.
enum View {
    // The order is also the index into kViewNames and m_views. CurLevel is 1 and its name
    // "curLevel" stands second; ViewCount ends the list as the number of rows, 29, and has to
    // equal kViewCount.
    MinPhLevel, CurLevel, MinLevel, MaxLevel, PowerOnLevel, SysFailLevel, Scenes, Groups, FadeTimeView, FadeRateView,
    DimmingCurve, ChargeLevel, EmergencyMode, EmergencyLevel, EmergencyMinLevel, EmergencyMaxLevel,
    DaysBetweenFunctionTest, WeeksBetweenDurationTest, EmergencyStatus, HardwiredSettings, FailureStatus,
    DurationTestResult, RatedDuration, UntilNextFunctionTest, UntilNextDurationTest, CurTmp, WarmestTmp, CoolestTmp,
    ChannelsCount, ViewCount
};

// The array takes its size from ViewCount, so one name too many does not compile, while one too
// few leaves a null pointer in the last entry. Add a row and its name at the same place in both
// lists.
const char* const kViewNames[ViewCount] = {
    "minPhLevel", "curLevel", "minLevel", "maxLevel", "powerOnLevel", "sysFailLevel", "scenes", "groups", "fadeTime",
    "fadeRate", "dimmingCurve", "chargeLevel", "emergencyMode", "emergencyLevel", "emergencyMinLevel",
    "emergencyMaxLevel", "daysBetweenFunctionTest", "weeksBetweenDurationTest", "emergencyStatus",
    "hardwiredSettings", "failureStatus", "durationTestResult", "ratedDuration", "untilNextFunctionTest",
    "untilNextDurationTest", "curTmp", "warmestTmp", "coolestTmp", "channelsCount"};

} // namespace

DaliLightingCtrl::DaliLightingCtrl(QQuickItem* parent) : DaliPvdCtrl(parent) {}

DaliLightingCtrl::~DaliLightingCtrl() = default;

bool DaliLightingCtrl::isELCtrl() const
{
    // This test and the four after it split the provider types into separate groups, so at most
    // one of them is true.
    return providerType() == Type::DaliEmergency;
}

bool DaliLightingCtrl::isDmCtrl() const
{
    const int type = providerType();
    return type == Type::DaliDimmer || type == Type::VintraDimmer || type == Type::KestraDaliDimmer;
}

bool DaliLightingCtrl::isRlCtrl() const
{
    const int type = providerType();
    return type == Type::DaliRelay || type == Type::VintraRelay || type == Type::KestraDaliRelay;
}

bool DaliLightingCtrl::isTWCtrl() const
{
    const int type = providerType();
    return type == Type::DaliTunableWhite || type == Type::KestraDaliTunableWhite;
}

bool DaliLightingCtrl::isRGBWAFCtrl() const
{
    return providerType() == Type::DaliRgbwaf;
}

void DaliLightingCtrl::componentComplete()
{
    DaliPvdCtrl::componentComplete();
    m_lighting = dynamic_cast<Rozodu::JIOVLDaliLighting*>(provider());
    if (!m_lighting) {
        updateEntityInfo();
        return;
    }
    // These come from the lighting interface and may be null, so the code pairs each with a test
    // of the type before use.
    m_el = m_lighting->elInterface();
    m_tw = m_lighting->twInterface();
    m_rgbwaf = m_lighting->rgbwafInterface();
    // Discovery has no row in View, so its changes reach the page through this slot and not
    // through a bound view.
    connect(m_lighting->discovery(), &QMutable::changed, this, &DaliLightingCtrl::updateDiscovery);
    bindAll();
    updateEntityInfo();
    m_vintra = new VintraAssistante(this);
    m_raw = new DaliRawAssistante(this);
    reset();
    if (initialGet())
        get(true);
}

void DaliLightingCtrl::bindAll()
{
    static_assert(ViewCount == kViewCount, "one view per row of the channel table");
    // Stores the bound view under its row, so that set() can read the edit back from the same
    // place. Rows not bound for this type stay null.
    const auto bind = [this](View row, IStoredChannel* unit) { m_views[row] = bindChannel(kViewNames[row], unit); };
    Rozodu::JIOVLDaliLighting& gear = *m_lighting;
    bind(MinPhLevel, gear.phMinLevelRaw());
    bind(CurLevel, gear.curLevelRaw());
    bind(MinLevel, gear.minLevelRaw());
    bind(MaxLevel, gear.maxLevelRaw());
    bind(PowerOnLevel, gear.powerOnLevelRaw());
    bind(SysFailLevel, gear.sysFailLevelRaw());
    bind(Scenes, gear.sceneLevelsRaw());
    bind(Groups, gear.groups());
    bind(FadeTimeView, gear.fadeTime());
    bind(FadeRateView, gear.fadeRate());
    bind(DimmingCurve, gear.dimmingCurve());
    if (isELCtrl() && m_el) {
        bind(ChargeLevel, m_el->chargeLevelRaw());
        bind(EmergencyMode, m_el->emergencyMode());
        bind(EmergencyLevel, m_el->emergencyLevelRaw());
        bind(EmergencyMinLevel, m_el->emergencyMinLevelRaw());
        bind(EmergencyMaxLevel, m_el->emergencyMaxLevelRaw());
        bind(DaysBetweenFunctionTest, m_el->daysBetweenFunctionTest());
        bind(WeeksBetweenDurationTest, m_el->weeksBetweenDurationTest());
        bind(EmergencyStatus, m_el->emergencyStatus());
        bind(HardwiredSettings, m_el->hardwiredSettings());
        bind(FailureStatus, m_el->failureStatus());
        bind(DurationTestResult, m_el->durationTestResult());
        bind(RatedDuration, m_el->ratedDuration());
        bind(UntilNextFunctionTest, m_el->untilNextFunctionTest());
        bind(UntilNextDurationTest, m_el->untilNextDurationTest());
    }
    if (isTWCtrl() && m_tw) {
        bind(CurTmp, m_tw->temperature());
        bind(WarmestTmp, m_tw->warmest());
        bind(CoolestTmp, m_tw->coolest());
    }
    if (isRGBWAFCtrl() && m_rgbwaf)
        bind(ChannelsCount, m_rgbwaf->channelsCount());
}

void DaliLightingCtrl::get(bool initial)
{
    if (!m_lighting)
        return;
    Rozodu::JIOVLDaliLighting& gear = *m_lighting;
    QVector<Rozodu::ClassId::Enum> classes;
    // Lists the types covered by the five kind tests. For any other type the shared classes are
    // left out, and as the extra classes also depend on those tests, the list stays empty.
    switch (providerType()) {
    case Type::DaliDimmer:
    case Type::DaliRelay:
    case Type::VintraDimmer:
    case Type::VintraRelay:
    case Type::KestraDaliDimmer:
    case Type::KestraDaliRelay:
    case Type::DaliTunableWhite:
    case Type::KestraDaliTunableWhite:
    case Type::DaliRgbwaf:
    case Type::DaliEmergency:
        classes = {idOf(gear.discovery()),      idOf(gear.curLevelRaw()),    idOf(gear.phMinLevelRaw()),
                   idOf(gear.minLevelRaw()),    idOf(gear.maxLevelRaw()),    idOf(gear.powerOnLevelRaw()),
                   idOf(gear.sysFailLevelRaw()), idOf(gear.sceneLevelsRaw()), idOf(gear.groups()),
                   idOf(gear.fadeTime()),       idOf(gear.fadeRate()),       idOf(gear.dimmingCurve())};
        break;
    default:
        break;
    }
    // Extra classes follow the shared ones in the same list, so a tunable white unit asks for 12
    // shared and 3 extra classes in one call.
    if (isTWCtrl() && m_tw)
        classes << idOf(m_tw->temperature()) << idOf(m_tw->warmest()) << idOf(m_tw->coolest());
    if (isRGBWAFCtrl() && m_rgbwaf)
        classes << idOf(m_rgbwaf->channelsCount());
    if (isELCtrl() && m_el)
        classes << idOf(m_el->chargeLevelRaw()) << idOf(m_el->emergencyMode()) << idOf(m_el->emergencyLevelRaw())
                << idOf(m_el->emergencyMinLevelRaw()) << idOf(m_el->emergencyMaxLevelRaw())
                << idOf(m_el->daysBetweenFunctionTest()) << idOf(m_el->weeksBetweenDurationTest())
                << idOf(m_el->emergencyStatus()) << idOf(m_el->hardwiredSettings()) << idOf(m_el->failureStatus())
                << idOf(m_el->durationTestResult()) << idOf(m_el->ratedDuration())
                << idOf(m_el->untilNextFunctionTest()) << idOf(m_el->untilNextDurationTest());
    getItems(provider(), classes);
    // The assistants ask for their own rows; they exist only once setup got that far, hence the
    // null tests ahead of isActive().
    if (m_vintra && m_vintra->isActive())
        m_vintra->get(initial);
    if (m_raw && m_raw->isActive())
        m_raw->get(initial);
}

void DaliLightingCtrl::set()
{
    if (!m_lighting)
        return;
    Entities::ProviderObject* gear = provider();
    Rozodu::JIOVLDaliLighting& lighting = *m_lighting;
    DaliPageItems made(gear);
    made.atom(lighting.curLevelRaw(), m_views[CurLevel]);
    made.atom(lighting.minLevelRaw(), m_views[MinLevel]);
    made.atom(lighting.maxLevelRaw(), m_views[MaxLevel]);
    made.atom(lighting.powerOnLevelRaw(), m_views[PowerOnLevel]);
    made.atom(lighting.sysFailLevelRaw(), m_views[SysFailLevel]);
    // Scenes and groups hold 16 cells each, so what is built is the set of changed cells and not
    // one value; the items join those of the other units in made.
    _prepare_VarVector(changedLevels(m_views[Scenes], kCells), made.items(), made.address(lighting.sceneLevelsRaw()));
    _prepare_VarVector(changedBits(m_views[Groups], kCells), made.items(), made.address(lighting.groups()));
    made.enumerated(lighting.fadeTime(), m_views[FadeTimeView]);
    made.enumerated(lighting.fadeRate(), m_views[FadeRateView]);
    made.enumerated(lighting.dimmingCurve(), m_views[DimmingCurve]);
    if (isELCtrl() && m_el) {
        // Of the emergency rows only these three are written. The others, such as the charge level
        // and the duration test result, are requested and shown.
        made.atom(m_el->emergencyLevelRaw(), m_views[EmergencyLevel]);
        made.atom(m_el->daysBetweenFunctionTest(), m_views[DaysBetweenFunctionTest]);
        made.atom(m_el->weeksBetweenDurationTest(), m_views[WeeksBetweenDurationTest]);
    }
    if (isTWCtrl() && m_tw) {
        made.atom(m_tw->temperature(), m_views[CurTmp]);
        made.atom(m_tw->warmest(), m_views[WarmestTmp]);
        made.atom(m_tw->coolest(), m_views[CoolestTmp]);
    }
    sendItems(gear, made.items());
}

void DaliLightingCtrl::reset()
{
    if (!m_lighting)
        return;
    // Shown separately because resetViews() works on m_views, which has no entry for discovery.
    updateDiscovery(true);
    resetViews(m_views.data(), int(m_views.size()));
}

void DaliLightingCtrl::setDiscovery(bool on)
{
    if (!m_lighting)
        return;
    sendDiscovery(m_lighting, on);
}

void DaliLightingCtrl::updateDiscovery(bool synced)
{
    if (!m_lighting)
        return;
    showDiscovery(m_lighting, synced);
}

} // namespace Vesk::Orvel::Logic::HardwareControls
