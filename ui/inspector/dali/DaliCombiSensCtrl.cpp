/*
 * Runs the page of a combined light or presence sensor, with the provider's type choosing which of
 * the two kinds applies. componentComplete() casts the provider, binds the shared group and the
 * units of that kind, then makes the two assistants, resets and may request values. get() and
 * set() afterwards each work on one bundle. They rest on one rule: once setup has finished, a
 * non-null m_sensor means that exactly one of m_light and m_presence is set, which is why their
 * else branches use the other pointer directly.
 */
#include "ui/inspector/dali/DaliCombiSensCtrl.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "ui/inspector/dali/DaliPageItems.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/inspector/dali/VintraAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <iterator>

namespace Vesk::Orvel::Logic::HardwareControls {

// The rows of the channel table that name a view, in the order a reset puts them back.
enum DaliCombiSensCtrl::View : int {
    // Row numbers index kCombiViewNames and m_views alike, so both lists and kViewCount change
    // together. TarLuminosity is 3, for example, and its name is the fourth.
    TarGroups, Mode, TuningSpeed, TarLuminosity, CurLuminosity, Delay, Sensitivity, TarBrightness, ViewCount
};

namespace {

using Type = Zir::ProviderType;

const char* const kCombiViewNames[] = {"tarGroups",     "mode",  "tuningSpeed", "tarLuminosity",
                                       "curLuminosity", "delay", "sensitivity", "tarBrightness"};

// A target group of 255 is "none" and travels as an empty value.
constexpr unsigned char kNoGroup = 255;

} // namespace

DaliCombiSensCtrl::DaliCombiSensCtrl(QQuickItem* parent) : DaliPvdCtrl(parent) {}

DaliCombiSensCtrl::~DaliCombiSensCtrl() = default;

bool DaliCombiSensCtrl::isCLCtrl() const
{
    const int type = providerType();
    return type == Type::VintraCombiLight || type == Type::KestraDaliCombiLight;
}

bool DaliCombiSensCtrl::isCPCtrl() const
{
    const int type = providerType();
    return type == Type::VintraCombiPresence || type == Type::KestraDaliCombiPresence;
}

void DaliCombiSensCtrl::componentComplete()
{
    DaliPvdCtrl::componentComplete();
    Entities::ProviderObject* device = provider();
    // A null provider gives a null cast, so one test covers both a missing device and one without
    // the interface.
    m_sensor = dynamic_cast<Rozodu::JIOVLDaliCombiSens*>(device);
    m_light = isCLCtrl() ? dynamic_cast<Rozodu::JIOVLDaliCombiLight*>(device) : nullptr;
    m_presence = isCPCtrl() ? dynamic_cast<Rozodu::JIOVLDaliCombiPresence*>(device) : nullptr;
    if (!m_sensor) {
        if (device)
            updateEntityInfo();
        return;
    }
    static_assert(ViewCount == kViewCount && std::size(kCombiViewNames) == ViewCount,
                  "one view per row of the channel table");
    const auto bind = [this](View row, IStoredChannel* unit) { m_views[row] = bindChannel(kCombiViewNames[row], unit); };
    connect(m_sensor->discovery(), &QMutable::changed, this, &DaliCombiSensCtrl::updateDiscovery);
    bind(TarGroups, m_sensor->tarGroup());
    if (m_light) {
        bind(Mode, m_light->mode());
        bind(TuningSpeed, m_light->tuningSpeed());
        bind(TarLuminosity, m_light->tarLuminosity());
        bind(CurLuminosity, m_light->curLuminosity());
    } else if (m_presence) {
        bind(Delay, m_presence->delay());
        bind(Sensitivity, m_presence->sensitivity());
        bind(TarBrightness, m_presence->tarLevelRaw());
    } else {
        // Neither kind: the group stays shown, the page does nothing.
        m_sensor = nullptr;
        updateEntityInfo();
        return;
    }
    updateEntityInfo();
    // The class id of the test depends on the presence type. A light sensor keeps the initial 0,
    // and testBrightnessCP() takes that as no test to run.
    if (providerType() == Type::VintraCombiPresence)
        m_testTarget = Rozodu::ClassId::VintraCombiPresence_TestTarget;
    else if (providerType() == Type::KestraDaliCombiPresence)
        m_testTarget = Rozodu::ClassId::KestraDaliCombiPresence_TestTarget;
    m_vintra = new VintraAssistante(this);
    m_raw = new DaliRawAssistante(this);
    reset();
    if (initialGet())
        get(true);
}

void DaliCombiSensCtrl::get(bool initial)
{
    if (!m_sensor)
        return;
    QVector<Rozodu::ClassId::Enum> classes{idOf(m_sensor->discovery()), idOf(m_sensor->tarGroup())};
    // For a presence sensor tarLevel is asked for besides tarLevelRaw, though only the raw level
    // has a view on this page.
    if (m_light)
        classes << idOf(m_light->mode()) << idOf(m_light->tuningSpeed()) << idOf(m_light->tarLuminosity())
                << idOf(m_light->curLuminosity());
    else
        classes << idOf(m_presence->delay()) << idOf(m_presence->sensitivity()) << idOf(m_presence->tarLevelRaw())
                << idOf(m_presence->tarLevel());
    getItems(provider(), classes);
    if (m_vintra && m_vintra->isActive())
        m_vintra->get(initial);
    if (m_raw && m_raw->isActive())
        m_raw->get(initial);
}

void DaliCombiSensCtrl::set()
{
    if (!m_sensor)
        return;
    Entities::ProviderObject* device = provider();
    DaliPageItems made(device);
    qint64 group = 0;
    // The group needs its own handling because 255 must be sent as an empty value. The bounds 0 to
    // 255 make the cast to unsigned char lossless, and a value equal to the stored one is left
    // out. With 3 stored, 3 adds nothing, 7 is sent as 7, and 255 is sent empty.
    if (Engine::StoredChannelView* holder = m_views[TarGroups];
        holder && BuilderDetail::readWhole(holder, "value", 0, kNoGroup, group)
        && (unsigned char)(group) != m_sensor->tarGroup()->stored().value())
        made.items().append(Rozodu::prepareNVal<unsigned char>(
            (unsigned char)(group), made.address(m_sensor->tarGroup()), [](unsigned char g) { return g == kNoGroup; }));
    if (m_presence) {
        made.atom(m_presence->sensitivity(), m_views[Sensitivity]);
        made.enumerated(m_presence->delay(), m_views[Delay], QStringLiteral("d"));
        made.atom(m_presence->tarLevelRaw(), m_views[TarBrightness]);
    } else {
        // The current luminosity is a reading, so get() requests it but nothing is sent for it.
        made.enumerated(m_light->mode(), m_views[Mode]);
        made.enumerated(m_light->tuningSpeed(), m_views[TuningSpeed], QStringLiteral("ts"));
        made.atom(m_light->tarLuminosity(), m_views[TarLuminosity]);
    }
    sendItems(device, made.items());
}

void DaliCombiSensCtrl::reset()
{
    if (!m_sensor)
        return;
    // The discovery display is not one of m_views, so resetViews() would miss it.
    updateDiscovery(true);
    resetViews(m_views.data(), int(m_views.size()));
}

void DaliCombiSensCtrl::setDiscovery(bool on)
{
    if (!m_sensor)
        return;
    // Discovery goes out through its own call and is not part of set(), so it does not wait for
    // the page's edits.
    sendDiscovery(m_sensor, on);
}

void DaliCombiSensCtrl::testBrightnessCP()
{
    if (!m_sensor || !m_testTarget)
        return;
    QVector<Rozodu::SynItem*> items;
    _prepareSimpleRun(items, provider()->makeAddress(m_testTarget, true));
    // No answer comes for the test, so the page does not wait for one.
    sendItems(provider(), items, false);
}

void DaliCombiSensCtrl::updateDiscovery(bool synced)
{
    if (!m_sensor)
        return;
    showDiscovery(m_sensor, synced);
}

} // namespace Vesk::Orvel::Logic::HardwareControls
