#include "ui/inspector/dali/DaliLightingCtrl.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/inspector/dali/VintraAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QAbstractItemModel>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Type = Zir::ProviderType;

constexpr int kCells = 16;

// The rows of the channel table that name a view, in its order.
enum View {
    MinPhLevel, CurLevel, MinLevel, MaxLevel, PowerOnLevel, SysFailLevel, Scenes, Groups, FadeTimeView, FadeRateView,
    DimmingCurve, ChargeLevel, EmergencyMode, EmergencyLevel, EmergencyMinLevel, EmergencyMaxLevel,
    DaysBetweenFunctionTest, WeeksBetweenDurationTest, EmergencyStatus, HardwiredSettings, FailureStatus,
    DurationTestResult, RatedDuration, UntilNextFunctionTest, UntilNextDurationTest, CurTmp, WarmestTmp, CoolestTmp,
    ChannelsCount, ViewCount
};

const char* const kViewNames[ViewCount] = {
    "minPhLevel", "curLevel", "minLevel", "maxLevel", "powerOnLevel", "sysFailLevel", "scenes", "groups", "fadeTime",
    "fadeRate", "dimmingCurve", "chargeLevel", "emergencyMode", "emergencyLevel", "emergencyMinLevel",
    "emergencyMaxLevel", "daysBetweenFunctionTest", "weeksBetweenDurationTest", "emergencyStatus",
    "hardwiredSettings", "failureStatus", "durationTestResult", "ratedDuration", "untilNextFunctionTest",
    "untilNextDurationTest", "curTmp", "warmestTmp", "coolestTmp", "channelsCount"};

Rozodu::ClassId::Enum idOf(const Rozodu::JIItemReader* unit)
{
    return Rozodu::ClassId::Enum(unit->clsId());
}

// The cells of a scene or group view whose edited value differs from the reported one, each as
// its index and edited value; a level beyond a byte is clamped to it. The cells are read from the
// list the view keeps them in (roles "cur" and "val"), as its info(index) reads them: a call into
// the script per cell would cost a save several times what building its items does. A view that
// holds no edit has no cell to read.
template<typename T>
QList<Rozodu::IdxVal<T>> changedCells(const Engine::StoredChannelView* view)
{
    QList<Rozodu::IdxVal<T>> changed;
    if (!view || !view->changed())
        return changed;
    const QAbstractItemModel* cells = nullptr;
    int curRole = -1;
    int valRole = -1;
    for (const QAbstractItemModel* model : view->findChildren<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QHash<int, QByteArray> roles = model->roleNames();
        curRole = roles.key("cur", -1);
        valRole = roles.key("val", -1);
        if (curRole >= 0 && valRole >= 0) {
            cells = model;
            break;
        }
    }
    if (!cells) {
        qCWarning(lcInspector).noquote() << "the view" << view->objectName() << "keeps no cells; none of its edits is sent";
        return changed;
    }
    const int count = qMin(cells->rowCount(), kCells);
    for (int index = 0; index < count; ++index) {
        const QModelIndex at = cells->index(index, 0);
        const QVariant cur = cells->data(at, curRole);
        const QVariant val = cells->data(at, valRole);
        Rozodu::IdxVal<T> entry;
        entry.index = static_cast<unsigned char>(index);
        if constexpr (std::is_same_v<T, bool>) {
            entry.value = val.toBool();
            if (cur.toBool() == entry.value)
                continue;
        } else {
            if (cur.toInt() == val.toInt())
                continue;
            entry.value = static_cast<T>(qBound(0, val.toInt(), 255));
        }
        changed.append(entry);
    }
    return changed;
}

} // namespace

DaliLightingCtrl::DaliLightingCtrl(QQuickItem* parent) : DaliPvdCtrl(parent) {}

DaliLightingCtrl::~DaliLightingCtrl() = default;

int DaliLightingCtrl::providerType() const
{
    return provider() ? int(provider()->record()->get_type()) : -1;
}

bool DaliLightingCtrl::isELCtrl() const
{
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
    m_el = m_lighting->elInterface();
    m_tw = m_lighting->twInterface();
    m_rgbwaf = m_lighting->rgbwafInterface();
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
    QVector<Rozodu::SynItem*> items;
    const auto address = [gear](const Rozodu::JIItemReader* unit) { return gear->makeAddress(idOf(unit), true); };
    const auto atom = [&](auto* unit, View row) {
        using Value = std::decay_t<decltype(unit->stored().value())>;
        if (Engine::StoredChannelView* holder = m_views[row])
            _prepare_Atom<Value>(unit->stored().value(), holder, "value", items, address(unit));
    };
    const auto enumerated = [&](auto* unit, View row) {
        if (Engine::StoredChannelView* holder = m_views[row])
            _prepare_Enum(unit->stored().value(), holder, "value", items, address(unit), QString());
    };
    atom(lighting.curLevelRaw(), CurLevel);
    atom(lighting.minLevelRaw(), MinLevel);
    atom(lighting.maxLevelRaw(), MaxLevel);
    atom(lighting.powerOnLevelRaw(), PowerOnLevel);
    atom(lighting.sysFailLevelRaw(), SysFailLevel);
    _prepare_VarVector(changedCells<unsigned char>(m_views[Scenes]), items, address(lighting.sceneLevelsRaw()));
    _prepare_VarVector(changedCells<bool>(m_views[Groups]), items, address(lighting.groups()));
    enumerated(lighting.fadeTime(), FadeTimeView);
    enumerated(lighting.fadeRate(), FadeRateView);
    enumerated(lighting.dimmingCurve(), DimmingCurve);
    if (isELCtrl() && m_el) {
        atom(m_el->emergencyLevelRaw(), EmergencyLevel);
        atom(m_el->daysBetweenFunctionTest(), DaysBetweenFunctionTest);
        atom(m_el->weeksBetweenDurationTest(), WeeksBetweenDurationTest);
    }
    if (isTWCtrl() && m_tw) {
        atom(m_tw->temperature(), CurTmp);
        atom(m_tw->warmest(), WarmestTmp);
        atom(m_tw->coolest(), CoolestTmp);
    }
    sendItems(gear, items);
}

void DaliLightingCtrl::reset()
{
    if (!m_lighting)
        return;
    updateDiscovery(true);
    for (const auto& view : qAsConst(m_views))
        if (view)
            view->reset();
}

void DaliLightingCtrl::setDiscovery(bool on)
{
    if (!m_lighting)
        return;
    QVector<Rozodu::SynItem*> items;
    _prepareSimpleBool(on, items, provider()->makeAddress(idOf(m_lighting->discovery()), true));
    sendItems(provider(), items);
}

void DaliLightingCtrl::updateDiscovery(bool synced)
{
    if (!m_lighting)
        return;
    const auto* unit = m_lighting->discovery();
    setProperty("discoveryIsValid", unit->stored().isValid());
    setProperty("askDiscovery", !synced);
    if (synced)
        setProperty("discovery", unit->stored().value());
    // A switch of the identification alone edits no view, so nothing else would end the wait
    // its send began.
    if (synced && isActionPending() && !changed())
        setIsActionPending(false);
}

} // namespace Vesk::Orvel::Logic::HardwareControls
