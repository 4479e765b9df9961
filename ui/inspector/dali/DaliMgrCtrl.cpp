/*
 * Runs a manager's bus actions and steers the blink of the lighting device at the configurator's
 * address. componentComplete finds the bus unit and connects its response, found and progress
 * values to slots; busSave then enters a key as pending, sends the run and opens the bar, and the
 * slots pass settled values on to that bar. A progress of 100 asks for the bus state through
 * busGet, whose answer comes back by the response slot. Without a bar the slots show nothing.
 * Address and group are kept in the configurator behind ZirConfigurator::m_current, which can be
 * null.
 */
#include "ui/inspector/dali/DaliMgrCtrl.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonEnum.h"
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/ManagerObject.h"
#include "model/Manager.h"
#include "model/attributes/MqttBusDesc.h"
#include "model/attributes/PollRateDesc.h"
#include "packets/dali/BusActionParams.h"
#include "packets/dali/ScanResult.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/dali/DaliBusRows.h"
#include "ui/inspector/dali/ExpanderState.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QUuid>

#include <algorithm>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

const char kProgressBar[] = "Classic/Common/Bars/ModalBars/Centered/BusProgressModalBar";
const char kInspectorBar[] = "Classic/Common/Bars/EntityInspector/EntityInspectorModalBar";

// Below 2 only 1 stays itself, from 2 on everything is the last: a negative command scans, a
// negative scope is both generations.
int normalised(int value)
{
    // For example, -3 and 0 give 0, 1 gives 1, and 2 and 7 give 2.
    return value < 2 ? (value == 1 ? 1 : 0) : 2;
}

QString expanderText(bool expanded)
{
    return enumToStr<ExpanderState>(expanded ? ExpanderState::expanded : ExpanderState::collapsed);
}

} // namespace

DaliMgrCtrl::DaliMgrCtrl(QQuickItem* parent) : ManagerCtrl(parent) {}

DaliMgrCtrl::~DaliMgrCtrl()
{
    // A blinking device keeps blinking: only a new address or a discovery write switches it off.
    m_selectedDiscovery = nullptr;
    // Released after m_selectedDiscovery is cleared, because that raw pointer leads into the
    // provider held here.
    m_selected.reset();
}

int DaliMgrCtrl::daliAddress() const
{
    // Without a configurator this reads 0, which is also a valid address, so the value alone does
    // not tell that one exists.
    return ZirConfigurator::m_current ? ZirConfigurator::m_current->daliAddress() : 0;
}

void DaliMgrCtrl::setDaliAddress(int address)
{
    ZirConfigurator* configurator = ZirConfigurator::m_current;
    // DALI short addresses run from 0 to 63, so 70 becomes 63 and -1 becomes 0. The comparison
    // below takes the clamped value: asking for 70 while 63 is set changes nothing and emits
    // nothing.
    const int clamped = std::clamp(address, 0, 63);
    if (!configurator || clamped == configurator->daliAddress())
        return;
    configurator->setDaliAddress(clamped);
    // Selected before the signal, so that a listener reading selectedProvider() already gets the
    // result for the new address.
    selectLtProvider(clamped);
    emit daliAddressChanged();
}

int DaliMgrCtrl::daliGroup() const
{
    return ZirConfigurator::m_current ? ZirConfigurator::m_current->daliGroup() : 0;
}

void DaliMgrCtrl::setDaliGroup(int group)
{
    ZirConfigurator* configurator = ZirConfigurator::m_current;
    // DALI has the groups 0 to 15, so 16 becomes 15. Unlike a new address, a new group leaves the
    // selected provider and its blink alone.
    const int clamped = std::clamp(group, 0, 15);
    if (!configurator || clamped == configurator->daliGroup())
        return;
    configurator->setDaliGroup(clamped);
    emit daliGroupChanged();
}

QString DaliMgrCtrl::daliAddressES() const
{
    const ZirConfigurator* configurator = ZirConfigurator::m_current;
    // Without a configurator this and daliGroupES both read collapsed. They test the same
    // configType for different modes, so at most one of them reads expanded.
    return expanderText(configurator && configurator->configType() == ZirConfigurator::CHANNEL);
}

QString DaliMgrCtrl::daliGroupES() const
{
    const ZirConfigurator* configurator = ZirConfigurator::m_current;
    return expanderText(configurator && configurator->configType() == ZirConfigurator::GROUP);
}

void DaliMgrCtrl::setDiscovery(bool on)
{
    // A repeated value sends nothing, and neither does a switch while no lighting provider is
    // selected.
    if (on == m_discovery || !m_selected || !m_selectedDiscovery)
        return;
    QVector<Rozodu::SynItem*> items;
    const auto cls = Rozodu::ClassId::Enum(m_selectedDiscovery->discovery()->clsId());
    _prepareSimpleBool(on, items, m_selected->makeAddress(cls, true));
    // The blink is a command to the device: the gate's, like every change.
    if (!sendItems(m_selected.data(), items, false))
        return;
    // Recorded only once the send was accepted: after a refusal the property keeps its old value
    // and no signal goes out.
    m_discovery = on;
    emit discoveryChanged();
}

// Looks for the provider by walking the manager's list and casting, first to a DALI device for its
// binding, then to a lighting device. When none fits, both selection members stay null and
// setDiscovery does nothing.
void DaliMgrCtrl::selectLtProvider(int address)
{
    // Has to come before the selection is dropped, since the off command is addressed through the
    // provider that m_selected still holds.
    setDiscovery(false);
    m_selected.reset();
    m_selectedDiscovery = nullptr;
    if (!manager())
        return;
    for (const QSharedPointer<Entities::ProviderShell>& provider : manager()->providers()) {
        const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider.data());
        if (!device)
            continue;
        const Rozodu::BusBinder binder = device->binder();
        // The number counts only together with a Device binding: for a Group binding address()
        // holds the group, so a provider bound to group 5 must not pass for device 5.
        if (binder.binding() != Zir::BusBinding::Device || binder.address() != address)
            continue;
        // The last lighting device bound there wins, as the scene shows it.
        if (auto* lighting = dynamic_cast<Rozodu::JIOVLDaliLighting*>(provider.data())) {
            // Both members are set together: m_selectedDiscovery is a second view of the same
            // object and stays valid only as long as m_selected keeps it alive.
            m_selected = provider;
            m_selectedDiscovery = lighting;
        }
    }
}

void DaliMgrCtrl::componentComplete()
{
    ManagerCtrl::componentComplete();
    if (!manager())
        return;
    m_dali = dynamic_cast<Rozodu::JIOVLDaliManager*>(manager());
    m_selected.reset();
    m_selectedDiscovery = nullptr;
    if (!m_dali || !m_dali->bus()) {
        // A null m_dali also stands for a manager without a bus unit, so busSave, busGet and
        // updateEntityInfo need to test only this one pointer before they use the bus.
        m_dali = nullptr;
        return;
    }
    Rozodu::OVLBusFUnit* bus = m_dali->bus();
    connect(&bus->response(), &QMutable::changed, this, &DaliMgrCtrl::onBusState);
    connect(&bus->found(), &QMutable::changed, this, &DaliMgrCtrl::onBusFound);
    connect(&bus->progress(), &QMutable::changed, this, &DaliMgrCtrl::onBusProgress);
    // The configurator may already hold an address, and setDaliAddress returns early for an
    // unchanged one, so the provider has to be looked up here.
    selectLtProvider(daliAddress());
    // Comes after m_dali is set, as the bus rows are added only with it.
    updateEntityInfo();
}

void DaliMgrCtrl::updateEntityInfo()
{
    if (manager() && m_dali) {
        const Zir::Attributes* attributes = manager()->record()->get_attributes();
        // Either cast gives null when the attributes do not carry that description, and its row is
        // then left out.
        const auto* bus = dynamic_cast<const Zir::MqttBusDesc*>(attributes);
        const auto* poll = dynamic_cast<const Zir::PollRateDesc*>(attributes);
        switch (manager()->record()->get_type()) {
        case Zir::ManagerType::Dali:
            if (bus)
                addInfo("barInspectorBusTopic", bus->get_bus());
            if (poll)
                addInfo("barInspectorPollRate", poll->get_pollRate());
            break;
        case Zir::ManagerType::Vintra:
        case Zir::ManagerType::KestraDali:
            if (poll)
                addInfo("barInspectorPollRate", poll->get_pollRate());
            break;
        default:
            break;
        }
    }
    ManagerCtrl::updateEntityInfo();
}

void DaliMgrCtrl::busSave(int command, int scope, bool flag)
{
    if (!manager() || !m_dali)
        return;
    const auto run = Rozodu::BusCommand::Enum(normalised(command));
    const auto range = Rozodu::BusScope::Enum(normalised(scope));
    Rozodu::BusActionParams* parameters = nullptr;
    // Tests the raw command, yet agrees with normalised(): -1 makes run 0 and takes BusScanParams,
    // while 5 makes run 2 and takes BusCollectParams. Change one and the other must follow, or the
    // parameters no longer fit the command.
    if (command <= 0) {
        auto* scan = new Rozodu::BusScanParams;
        scan->set_scope(range);
        parameters = scan;
    } else {
        // The box as ticked: "Intersecting addresses" on sends intersect true.
        auto* collect = new Rozodu::BusCollectParams;
        collect->set_scope(range);
        collect->set_intersect(flag);
        parameters = collect;
    }
    Rozodu::OVLBusFUnit* bus = m_dali->bus();
    const QUuid key = QUuid::createUuid();
    // Entered before the item leaves, so that its acknowledgement is known for a run's.
    bus->pendingActions().insert(key, Rozodu::Action::run);
    QVector<Rozodu::SynItem*> items;
    _prepareBusSave(items, manager()->makeAddress(Entities::busClassOf(manager()->record()->get_type()), true), key, run,
                    parameters);
    if (!sendItems(manager(), items, false)) {
        // A refused run gets no acknowledgement, so its key is taken out again, and no bar is
        // opened for it.
        bus->pendingActions().remove(key);
        return;
    }
    Engine::RootUIControl* root = Engine::getRootUI();
    // The connections are made only for a newly created bar. Connecting a reused one again would
    // open the inspector twice for one showDevice.
    if (!m_bar && root) {
        if (Engine::ModalBar* made = root->createBar(QLatin1String(kProgressBar))) {
            m_bar = made;
            // The string form finds showDevice by name at run time, so ModalBar itself need not
            // declare it, but a renamed signal shows up only as a runtime warning.
            connect(made, SIGNAL(showDevice(int)), this, SLOT(openInspectorBar(int)));
            connect(made, &Engine::ModalBar::closed, this, &DaliMgrCtrl::closedProgressBar);
        }
    }
    // The run has already been sent here; without a bar it goes on, only unseen.
    if (!m_bar)
        return;
    const char* caption = run == Rozodu::BusCommand::construct ? "barEntityInspectorLabelConstruct"
                        : run == Rozodu::BusCommand::extend    ? "barEntityInspectorLabelExtend"
                                                               : "barEntityInspectorLabelScan";
    if (auto* text = m_bar->property("caption").value<QObject*>())
        text->setProperty("text", Engine::MessageController::currentText(caption));
    m_bar->open();
}

void DaliMgrCtrl::busGet()
{
    if (!manager() || !m_dali)
        return;
    const QUuid key = QUuid::createUuid();
    // Entered before the send, as in busSave, but marked as a get so that the answer is not taken
    // for a run's.
    m_dali->bus()->pendingActions().insert(key, Rozodu::Action::get);
    QVector<Rozodu::SynItem*> items;
    _prepareBusGet(items, manager()->makeAddress(Entities::busClassOf(manager()->record()->get_type()), true), key);
    // A read changes nothing on the bus: it passes without a right.
    manager()->sendBundle(items);
}

// showProgress, showFound and showState use m_bar and m_dali unchecked. They rely on their slots
// testing the bar first, and on the slots being connected only once m_dali is set.
void DaliMgrCtrl::onBusProgress(bool settled)
{
    if (settled && m_bar)
        runGuarded(QStringLiteral("bus progress of manager %1").arg(entityId()), [this] { showProgress(); });
}

void DaliMgrCtrl::showProgress()
{
    const double progress = m_dali->bus()->progress().value().value();
    m_bar->setProperty("progress", progress);
    // As the device side writes it at the end of a run; a run that ends elsewhere is read with Get.
    if (progress == 100.0)
        busGet();
}

void DaliMgrCtrl::onBusFound(bool settled)
{
    if (settled && m_bar)
        runGuarded(QStringLiteral("bus found device of manager %1").arg(entityId()), [this] { showFound(); });
}

void DaliMgrCtrl::showFound()
{
    const Rozodu::BusFoundEvent found = m_dali->bus()->found().value().value();
    const std::optional<FoundRow> row = foundRow(found.value);
    // An event that yields no row leaves the bar as it is.
    if (!row)
        return;
    // Functions written in QML take QVariant parameters, so each argument is passed as one. A
    // wrong name, count or type fails only at run time.
    QMetaObject::invokeMethod(m_bar.data(), "appendDeviceInfo", Q_ARG(QVariant, found.total),
                              Q_ARG(QVariant, row->address.toVariant()), Q_ARG(QVariant, row->types),
                              Q_ARG(QVariant, row->gtin), Q_ARG(QVariant, row->isDali2));
}

void DaliMgrCtrl::onBusState(bool settled)
{
    if (settled && m_bar)
        runGuarded(QStringLiteral("bus state of manager %1").arg(entityId()), [this] { showState(); });
}

void DaliMgrCtrl::showState()
{
    const QJsonObject object = Entities::busStateOf(m_dali->bus()->response().value().value().object);
    // An empty state ends here, leaving the rows already in the bar untouched.
    if (object.isEmpty()) {
        qCWarning(lcInspector) << "Bus state data is empty";
        return;
    }
    Rozodu::ScanResult state;
    state.fill(object);
    for (const BusLink& link : busLinks(*manager(), state))
        QMetaObject::invokeMethod(m_bar.data(), "updateDeviceInfo", Q_ARG(QVariant, link.address),
                                  Q_ARG(QVariant, link.devId), Q_ARG(QVariant, link.isDali2));
}

void DaliMgrCtrl::openInspectorBar(int providerId)
{
    runGuarded(QStringLiteral("inspector of provider %1").arg(providerId), [providerId] {
        Engine::RootUIControl* root = Engine::getRootUI();
        Engine::ModalBar* bar = root ? root->createBar(QLatin1String(kInspectorBar)) : nullptr;
        if (!bar)
            return;
        auto* inspector = qobject_cast<Bars::EntityInspector*>(bar->property("inspector").value<QObject*>());
        bar->open();
        // A bar without an EntityInspector still opens, just with no provider selected.
        if (inspector)
            inspector->selectByData(QStringLiteral("provider"), providerId);
    });
}

void DaliMgrCtrl::closedProgressBar()
{
    // The closed bar may live on for a while, so the QPointer is cleared by hand: the slots stop
    // showing at once, and the next busSave creates a new bar.
    m_bar = nullptr;
}

} // namespace Vesk::Orvel::Logic::HardwareControls
