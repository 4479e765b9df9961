#include "ui/inspector/dali/DaliLightingCtrl.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/inspector/dali/VintraAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QVariantMap>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Type = Zir::ProviderType;

constexpr int kCells = 16;

Rozodu::ClassId::Enum idOf(const Rozodu::JIItemReader* unit)
{
    return Rozodu::ClassId::Enum(unit->clsId());
}

// The cells of a scene or group view whose edited value differs from the reported one, each as
// its index and edited value; a level beyond a byte is clamped to it.
template<typename T>
QList<Rozodu::IdxVal<T>> changedCells(QObject* view)
{
    QList<Rozodu::IdxVal<T>> changed;
    if (!view)
        return changed;
    for (int index = 0; index < kCells; ++index) {
        QVariant answer;
        if (!QMetaObject::invokeMethod(view, "info", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, index)))
            return {};
        const QVariantMap cell = answer.toMap();
        Rozodu::IdxVal<T> entry;
        entry.index = static_cast<unsigned char>(index);
        if constexpr (std::is_same_v<T, bool>) {
            const bool cur = cell.value(QStringLiteral("cur")).toBool();
            entry.value = cell.value(QStringLiteral("val")).toBool();
            if (cur == entry.value)
                continue;
        } else {
            const int cur = cell.value(QStringLiteral("cur")).toInt();
            const int val = cell.value(QStringLiteral("val")).toInt();
            if (cur == val)
                continue;
            entry.value = static_cast<T>(qBound(0, val, 255));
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
    const auto bind = [this](const char* name, IStoredChannel* unit) {
        if (Engine::StoredChannelView* view = bindChannel(name, unit))
            m_views.append(view);
    };
    Rozodu::JIOVLDaliLighting& gear = *m_lighting;
    bind("minPhLevel", gear.phMinLevelRaw());
    bind("curLevel", gear.curLevelRaw());
    bind("minLevel", gear.minLevelRaw());
    bind("maxLevel", gear.maxLevelRaw());
    bind("powerOnLevel", gear.powerOnLevelRaw());
    bind("sysFailLevel", gear.sysFailLevelRaw());
    bind("scenes", gear.sceneLevelsRaw());
    bind("groups", gear.groups());
    bind("fadeTime", gear.fadeTime());
    bind("fadeRate", gear.fadeRate());
    bind("dimmingCurve", gear.dimmingCurve());
    if (isELCtrl() && m_el) {
        bind("chargeLevel", m_el->chargeLevelRaw());
        bind("emergencyMode", m_el->emergencyMode());
        bind("emergencyLevel", m_el->emergencyLevelRaw());
        bind("emergencyMinLevel", m_el->emergencyMinLevelRaw());
        bind("emergencyMaxLevel", m_el->emergencyMaxLevelRaw());
        bind("daysBetweenFunctionTest", m_el->daysBetweenFunctionTest());
        bind("weeksBetweenDurationTest", m_el->weeksBetweenDurationTest());
        bind("emergencyStatus", m_el->emergencyStatus());
        bind("hardwiredSettings", m_el->hardwiredSettings());
        bind("failureStatus", m_el->failureStatus());
        bind("durationTestResult", m_el->durationTestResult());
        bind("ratedDuration", m_el->ratedDuration());
        bind("untilNextFunctionTest", m_el->untilNextFunctionTest());
        bind("untilNextDurationTest", m_el->untilNextDurationTest());
    }
    if (isTWCtrl() && m_tw) {
        bind("curTmp", m_tw->temperature());
        bind("warmestTmp", m_tw->warmest());
        bind("coolestTmp", m_tw->coolest());
    }
    if (isRGBWAFCtrl() && m_rgbwaf)
        bind("channelsCount", m_rgbwaf->channelsCount());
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
    const auto view = [this](const char* name) { return property(name).value<QObject*>(); };
    const auto level = [&](Rozodu::OVLFUnit<unsigned char, 0>* unit, const char* name) {
        if (QObject* holder = view(name))
            _prepare_Atom<unsigned char>(unit->stored().value(), holder, "value", items, address(unit));
    };
    level(lighting.curLevelRaw(), "curLevel");
    level(lighting.minLevelRaw(), "minLevel");
    level(lighting.maxLevelRaw(), "maxLevel");
    level(lighting.powerOnLevelRaw(), "powerOnLevel");
    level(lighting.sysFailLevelRaw(), "sysFailLevel");
    _prepare_VarVector(changedCells<unsigned char>(view("scenes")), items, address(lighting.sceneLevelsRaw()));
    _prepare_VarVector(changedCells<bool>(view("groups")), items, address(lighting.groups()));
    if (QObject* holder = view("fadeTime"))
        _prepare_Enum(lighting.fadeTime()->stored().value(), holder, "value", items, address(lighting.fadeTime()), QString());
    if (QObject* holder = view("fadeRate"))
        _prepare_Enum(lighting.fadeRate()->stored().value(), holder, "value", items, address(lighting.fadeRate()), QString());
    if (QObject* holder = view("dimmingCurve"))
        _prepare_Enum(lighting.dimmingCurve()->stored().value(), holder, "value", items, address(lighting.dimmingCurve()),
                      QString());
    if (isELCtrl() && m_el) {
        level(m_el->emergencyLevelRaw(), "emergencyLevel");
        level(m_el->daysBetweenFunctionTest(), "daysBetweenFunctionTest");
        level(m_el->weeksBetweenDurationTest(), "weeksBetweenDurationTest");
    }
    if (isTWCtrl() && m_tw) {
        const auto kelvin = [&](Rozodu::OVLFUnit<unsigned short, 0>* unit, const char* name) {
            if (QObject* holder = view(name))
                _prepare_Atom<unsigned short>(unit->stored().value(), holder, "value", items, address(unit));
        };
        kelvin(m_tw->temperature(), "curTmp");
        kelvin(m_tw->warmest(), "warmestTmp");
        kelvin(m_tw->coolest(), "coolestTmp");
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
