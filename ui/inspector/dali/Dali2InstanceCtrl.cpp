/*
 * Drives the page of a DALI-2 instance by casting its one provider to several interfaces and
 * pairing their units with QML views by the row numbers of View. componentComplete() finds the
 * interfaces, binds views and signals, makes the raw assistant, resets the page and, if
 * initialGet() allows, asks for values. From then on get() gathers class ids into one request,
 * set() turns edited views into one bundle, and changed signals refresh the discovery display and
 * the assistant rows. A null m_instance marks a page without a usable provider, so the operations
 * test it before they touch the other pointers.
 */
#include "ui/inspector/dali/Dali2InstanceCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "ui/inspector/dali/DaliPageItems.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <iterator>

namespace Vesk::Orvel::Logic::HardwareControls {

// The rows of the channel table that name a view: the common ones first, then those of the three
// kinds, in the order a reset puts them back.
enum Dali2InstanceCtrl::View : int {
    // A value here is the index into both kDali2ViewNames and m_views, so a new row needs its name
    // at the same position and a higher kViewCount in the header. ViewCount must stay last, since
    // its value is the number of rows before it, 24.
    OperationMode, GroupsGrid, Groups0, Groups1, Groups2, Resolution, EnabledCheckBox, EventSchemeView,
    EventPriority, EventFilter, CurrentLuminocity, CurrentPresence, LastEvent, DeadTime, ReportTime, Hysteresis,
    HysteresisMin, HoldTime, ShortTime, ShortTimeMin, DoubleTime, DoubleTimeMin, RepeatTime, StuckTime, ViewCount
};

namespace {

using Type = Zir::ProviderType;

constexpr int kGroupCells = 32;

// Entry n names the view of row n in View: Resolution is 5 and the sixth name is "resolution".
// bindAll() checks at compile time that the lengths agree, but two names in swapped places would
// still compile and bind units to the wrong views.
const char* const kDali2ViewNames[] = {
    "operationMode", "groupsGrid", "groups0", "groups1", "groups2", "resolution", "enabledCheckBox", "eventScheme",
    "eventPriority", "eventFilter", "currentLuminocity", "currentPresence", "lastEvent", "deadTime", "reportTime",
    "hysteresis", "hysteresisMin", "holdTime", "shortTime", "shortTimeMin", "doubleTime", "doubleTimeMin",
    "repeatTime", "stuckTime"};

} // namespace

Dali2InstanceCtrl::Dali2InstanceCtrl(QQuickItem* parent) : DaliPvdCtrl(parent) {}

Dali2InstanceCtrl::~Dali2InstanceCtrl() = default;

bool Dali2InstanceCtrl::isLSCtrl() const
{
    // The type alone decides the kind here, not the interfaces the provider has;
    // componentComplete() tests those separately.
    const int type = providerType();
    return type == Type::DaliLightSensor || type == Type::KestraDaliLightSensor;
}

bool Dali2InstanceCtrl::isPSCtrl() const
{
    const int type = providerType();
    return type == Type::DaliPresenceSensor || type == Type::KestraDaliPresenceSensor;
}

bool Dali2InstanceCtrl::isPBCtrl() const
{
    return providerType() == Type::DaliPushButton;
}

void Dali2InstanceCtrl::componentComplete()
{
    DaliPvdCtrl::componentComplete();
    Entities::ProviderObject* device = provider();
    // These casts give further pointers to the same provider object, so nothing here owns it. A
    // null device makes each cast null and ends in the early return below.
    m_desc = dynamic_cast<Rozodu::JIOVLDali2Desc*>(device);
    m_instance = dynamic_cast<Rozodu::JIOVLDali2Instance*>(device);
    m_ls = isLSCtrl() ? dynamic_cast<Rozodu::JIOVLDali2LightSensor*>(device) : nullptr;
    m_ps = isPSCtrl() ? dynamic_cast<Rozodu::JIOVLDali2PresenceSensor*>(device) : nullptr;
    m_pb = isPBCtrl() ? dynamic_cast<Rozodu::JIOVLDali2PushButton*>(device) : nullptr;
    // A provider has one type, so at most one kind is expected; kindMissing is true when the type
    // promises a kind whose interface the object lacks. A type outside the three kinds leaves it
    // false and goes on with the common units alone.
    const bool kindMissing = (isLSCtrl() && !m_ls) || (isPSCtrl() && !m_ps) || (isPBCtrl() && !m_pb);
    if (!m_desc || !m_instance || kindMissing) {
        // Only the provider's own rows: the page stays empty, every operation does nothing.
        if (m_desc && m_instance)
            bindAll();
        // Clearing both after bindAll() matters: the signal connections it made stay in place, and
        // the slots then find null pointers and return.
        m_desc = nullptr;
        m_instance = nullptr;
        if (device)
            updateEntityInfo();
        return;
    }
    bindAll();
    updateEntityInfo();
    m_raw = new DaliRawAssistante(this);
    reset();
    if (initialGet())
        get(true);
}

void Dali2InstanceCtrl::bindAll()
{
    static_assert(ViewCount == kViewCount && std::size(kDali2ViewNames) == ViewCount,
                  "one view per row of the channel table");
    const auto bind = [this](View row, IStoredChannel* unit) { m_views[row] = bindChannel(kDali2ViewNames[row], unit); };
    bind(OperationMode, m_desc->operationMode());
    bind(GroupsGrid, m_desc->groups());
    // Units without a view of their own are connected to slots instead; four of them become
    // assistant rows and the discovery unit drives the discovery display.
    connect(m_desc->instancesNumber(), &QMutable::changed, this, &Dali2InstanceCtrl::updateInstancesNumber);
    bind(Groups0, m_instance->group0());
    bind(Groups1, m_instance->group1());
    bind(Groups2, m_instance->group2());
    bind(Resolution, m_instance->resolution());
    connect(m_instance->discovery(), &QMutable::changed, this, &Dali2InstanceCtrl::updateDiscovery);
    bind(EnabledCheckBox, m_instance->enabled());
    bind(EventSchemeView, m_instance->eventScheme());
    bind(EventPriority, m_instance->eventPriority());
    connect(m_instance->instanceIndex(), &QMutable::changed, this, &Dali2InstanceCtrl::updateInstanceIndex);
    connect(m_instance->instanceType(), &QMutable::changed, this, &Dali2InstanceCtrl::updateInstanceType);
    connect(m_instance->featureTypes(), &QMutable::changed, this, &Dali2InstanceCtrl::updateFeatureTypes);
    // At most one of the three pointers is set, so the rows of the other kinds keep null views.
    // EventFilter, DeadTime and ReportTime are rows shared between kinds, filled from whichever
    // interface is present.
    if (m_ls) {
        bind(EventFilter, m_ls->eventFilterLS());
        bind(CurrentLuminocity, m_ls->curLuminosity());
        bind(DeadTime, m_ls->deadTime());
        bind(ReportTime, m_ls->reportTime());
        bind(Hysteresis, m_ls->hysteresis());
        bind(HysteresisMin, m_ls->hysteresisMin());
    } else if (m_ps) {
        bind(EventFilter, m_ps->eventFilterPS());
        bind(CurrentPresence, m_ps->curPresence());
        bind(DeadTime, m_ps->deadTime());
        bind(ReportTime, m_ps->reportTime());
        bind(HoldTime, m_ps->holdTime());
    } else if (m_pb) {
        bind(EventFilter, m_pb->eventFilterBtn());
        bind(LastEvent, m_pb->lastEvent());
        bind(ShortTime, m_pb->shortTime());
        bind(ShortTimeMin, m_pb->shortTimeMin());
        bind(DoubleTime, m_pb->doubleTime());
        bind(DoubleTimeMin, m_pb->doubleTimeMin());
        bind(RepeatTime, m_pb->repeatTime());
        bind(StuckTime, m_pb->stuckTime());
    }
}

void Dali2InstanceCtrl::get(bool initial)
{
    if (!m_instance)
        return;
    QVector<Rozodu::ClassId::Enum> classes;
    // The common classes are added inside each branch rather than up front, so for a provider of
    // none of the three kinds the list stays empty and getItems() is not called.
    const auto common = [&] {
        Rozodu::JIOVLDali2Desc& d = *m_desc;
        Rozodu::JIOVLDali2Instance& i = *m_instance;
        classes = {idOf(d.operationMode()), idOf(d.groups()),        idOf(d.instancesNumber()),
                   idOf(i.discovery()),     idOf(i.group0()),        idOf(i.group1()),
                   idOf(i.group2()),        idOf(i.resolution()),    idOf(i.enabled()),
                   idOf(i.eventScheme()),   idOf(i.eventPriority()), idOf(i.instanceIndex()),
                   idOf(i.instanceType()),  idOf(i.featureTypes())};
    };
    if (m_ls) {
        common();
        classes << idOf(m_ls->eventFilterLS()) << idOf(m_ls->deadTime()) << idOf(m_ls->reportTime())
                << idOf(m_ls->hysteresis()) << idOf(m_ls->hysteresisMin()) << idOf(m_ls->curLuminosity());
    } else if (m_ps) {
        common();
        classes << idOf(m_ps->eventFilterPS()) << idOf(m_ps->deadTime()) << idOf(m_ps->reportTime())
                << idOf(m_ps->holdTime()) << idOf(m_ps->curPresence());
    } else if (m_pb) {
        // The last event is the button's own report; asking for it would only repeat the past.
        common();
        classes << idOf(m_pb->eventFilterBtn()) << idOf(m_pb->shortTime()) << idOf(m_pb->shortTimeMin())
                << idOf(m_pb->doubleTime()) << idOf(m_pb->doubleTimeMin()) << idOf(m_pb->repeatTime())
                << idOf(m_pb->stuckTime());
    }
    if (!classes.isEmpty())
        getItems(provider(), classes);
    if (m_raw && m_raw->isActive())
        m_raw->get(initial);
}

void Dali2InstanceCtrl::set()
{
    if (!m_instance)
        return;
    Entities::ProviderObject* device = provider();
    // Items gather in made in the order of these calls, and sendItems() gets them together at the
    // end. Units that only report, such as resolution and the current luminosity, have no line
    // here.
    DaliPageItems made(device);
    Rozodu::JIOVLDali2Instance& instance = *m_instance;
    made.atom(m_desc->operationMode(), m_views[OperationMode]);
    // Groups are sent as the changed cells out of 32 rather than through atom(), so the item is
    // built from changedBits() and put into the same list as the others.
    _prepare_VarVector(changedBits(m_views[GroupsGrid], kGroupCells), made.items(), made.address(m_desc->groups()));
    made.atom(instance.group0(), m_views[Groups0]);
    made.atom(instance.group1(), m_views[Groups1]);
    made.atom(instance.group2(), m_views[Groups2]);
    made.atom(instance.enabled(), m_views[EnabledCheckBox]);
    made.enumerated(instance.eventScheme(), m_views[EventSchemeView]);
    made.atom(instance.eventPriority(), m_views[EventPriority]);
    if (m_ls) {
        made.flags(m_ls->eventFilterLS(), m_views[EventFilter]);
        made.atom(m_ls->deadTime(), m_views[DeadTime]);
        made.atom(m_ls->reportTime(), m_views[ReportTime]);
        made.atom(m_ls->hysteresis(), m_views[Hysteresis]);
        made.atom(m_ls->hysteresisMin(), m_views[HysteresisMin]);
    } else if (m_ps) {
        made.flags(m_ps->eventFilterPS(), m_views[EventFilter]);
        made.atom(m_ps->deadTime(), m_views[DeadTime]);
        made.atom(m_ps->holdTime(), m_views[HoldTime]);
        made.atom(m_ps->reportTime(), m_views[ReportTime]);
    } else if (m_pb) {
        made.flags(m_pb->eventFilterBtn(), m_views[EventFilter]);
        made.atom(m_pb->shortTime(), m_views[ShortTime]);
        made.atom(m_pb->doubleTime(), m_views[DoubleTime]);
        made.atom(m_pb->repeatTime(), m_views[RepeatTime]);
        made.atom(m_pb->stuckTime(), m_views[StuckTime]);
    }
    sendItems(device, made.items());
}

void Dali2InstanceCtrl::reset()
{
    if (!m_instance)
        return;
    updateDiscovery(true);
    // The updaters do not test for an empty value themselves. These checks keep a row from
    // appearing with a default number when nothing has been stored yet.
    if (!m_desc->instancesNumber()->stored().isEmpty())
        updateInstancesNumber(true);
    if (!m_instance->instanceIndex()->stored().isEmpty())
        updateInstanceIndex(true);
    if (!m_instance->instanceType()->stored().isEmpty())
        updateInstanceType(true);
    if (!m_instance->featureTypes()->stored().isEmpty())
        updateFeatureTypes(true);
    resetViews(m_views.data(), int(m_views.size()));
}

void Dali2InstanceCtrl::setDiscovery(bool on)
{
    if (!m_instance)
        return;
    sendDiscovery(m_instance, on);
}

void Dali2InstanceCtrl::updateDiscovery(bool synced)
{
    if (!m_instance)
        return;
    showDiscovery(m_instance, synced);
}

void Dali2InstanceCtrl::updateInstancesNumber(bool synced)
{
    // A change that is not synced leaves the row as it was. The other three row updaters follow
    // the same rule, and the null test covers a page that was given up after its signals were
    // connected.
    if (synced && m_desc)
        showAssistantRow("barInspectorDaliInstancesNumber", int(m_desc->instancesNumber()->stored().value()));
}

void Dali2InstanceCtrl::updateInstanceIndex(bool synced)
{
    if (synced && m_instance)
        showAssistantRow("barInspectorDaliInstanceIndex", int(m_instance->instanceIndex()->stored().value()));
}

void Dali2InstanceCtrl::updateInstanceType(bool synced)
{
    if (synced && m_instance)
        showAssistantRow("barInspectorDaliInstanceType", int(m_instance->instanceType()->stored().value()));
}

void Dali2InstanceCtrl::updateFeatureTypes(bool synced)
{
    if (synced && m_instance)
        showAssistantRow("barInspectorDaliFeatureTypes", toInfoValue(m_instance->featureTypes()->stored().value()));
}

} // namespace Vesk::Orvel::Logic::HardwareControls
