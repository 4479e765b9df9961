/*
 * Decides whether a scene control's balloon item exists and carries values into it. Changes of
 * rights, highlight, side-bar state and the all-levels option all lead to stateChanged(), which
 * creates or releases the item through the factory and then lets the derived control react in
 * qmlItemChanged(). Text labels write straight into the item, while list and parameter labels
 * collect rows first and hand them over in updateQml(), so a refill goes clear(), addProperty(),
 * updateQml(). The subscription reference on the provider is held independently of the item.
 */
#include "ui/scene/labels/DadodLabelControl.h"

#include <QMutexLocker>
#include <QtDebug>

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/controls/SceneOwner.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/LabelsFactory.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::EngineryShell;
using Logic::Entities::ProviderShell;

namespace {

// The side-bar state of a duvovodaz type; null outside the 16 types that have one, or without
// root UI.
DuvovodazState* labelStateOf(Zir::DuvovodazType::Enum type)
{
    const RootUIControl* root = getRootUI();
    const int index = int(type);
    // Unknown is the exclusive upper bound of the types; the size is tested as well because the
    // list is indexed unchecked below.
    if (!root || index < 0 || index >= int(Zir::DuvovodazType::Unknown) || index >= int(root->subgStates().size()))
        return nullptr;
    return root->subgStates()[size_t(index)];
}

// A reference step under the lock the provider's session manager holds around subscriptions,
// so that no delivery interleaves with it.
template<typename Step>
void underProviderLock(ProviderShell& provider, Step step)
{
    // The locker lives until the return, so the whole step runs under the mutex. A provider
    // without a manager has no such lock, and the step runs without one.
    if (Synchronizer::INavoManager* manager = provider.navoManager()) {
        QMutexLocker lock(&manager->variableManager().mutex());
        step(provider);
        return;
    }
    step(provider);
}

bool labelRight(Auth::AccessRights::Enum right)
{
    return right == Auth::AccessRights::Reviewer || right == Auth::AccessRights::Editor;
}

} // namespace

DadodLabelControl::~DadodLabelControl()
{
    // Hidden at once, since deleteLater() leaves the item alive until control returns to the event
    // loop.
    if (m_label) {
        m_label->setVisible(false);
        m_label->deleteLater();
    }
    releaseProvider();
}

DadodLabel* DadodLabelControl::label() const
{
    return m_label.data();
}

void DadodLabelControl::connectState()
{
    // Each source is looked up once and skipped when absent. The presented flag is not among them:
    // setPresented() only stores it, so a change takes effect at the next stateChanged().
    if (EngineryShell* device = entity())
        connect(device, &EngineryShell::relAccessRightsChanged, this, &DadodLabelControl::stateChanged);
    if (SceneOwner* host = scene())
        host->onHighlightChanged(this, [this] { stateChanged(); });
    if (DuvovodazState* state = labelStateOf(m_duvovodaz)) {
        connect(state, &DuvovodazState::stateChanged, this, &DadodLabelControl::stateChanged);
        connect(state, &DuvovodazState::layerChanged, this, &DadodLabelControl::stateChanged);
    }
    if (System::CoreOptions* options = GetCoreOptions()) {
        connect(options, &System::CoreOptions::labelsOnAllLevelsChanged, this, &DadodLabelControl::stateChanged);
        connect(options, &System::CoreOptions::languageChanged, this, &DadodLabelControl::languageChanged);
    }
}

void DadodLabelControl::languageChanged()
{
    // A language change alters the texts but not the conditions for showing, so an existing item
    // is refilled and nothing is created or removed.
    if (m_label)
        updateContent();
}

SceneOwner* DadodLabelControl::scene() const
{
    const QObject* area = parent();
    return area ? SceneOwner::of(area->parent()) : nullptr;
}

EngineryShell* DadodLabelControl::entity() const
{
    return m_control ? m_control->entity() : nullptr;
}

ProviderShell* DadodLabelControl::firstProvider() const
{
    const EngineryShell* device = entity();
    if (!device || device->providers().isEmpty())
        return nullptr;
    return device->providers().first().data();
}

ProviderShell* DadodLabelControl::referenceProvider()
{
    // A held reference wins over the device's current first provider; to move to another one, call
    // releaseProvider() first.
    if (m_referenced)
        return m_referenced.data();
    const EngineryShell* device = entity();
    if (!device || device->providers().isEmpty() || !device->providers().first())
        return nullptr;
    // The shared pointer is kept so that the matching release() reaches this same provider, even
    // if the device has dropped it since.
    m_referenced = device->providers().first();
    underProviderLock(*m_referenced, [](ProviderShell& p) { p.addRef(); });
    return m_referenced.data();
}

void DadodLabelControl::releaseProvider()
{
    // Taken out first: the provider is the only thing read here, never the scene control or
    // the device, which a rebuild may already have destroyed.
    const QSharedPointer<ProviderShell> provider = std::exchange(m_referenced, {});
    // Null when nothing was held or a release already happened, so a repeated call cannot release
    // twice.
    if (provider)
        underProviderLock(*provider, [](ProviderShell& p) { p.release(); });
}

void DadodLabelControl::stateChanged()
{
    bool shown = false;
    const EngineryShell* device = entity();
    // A device whose group has no side-bar state, or a session without root UI, shows no label.
    if (m_presented && device && labelStateOf(m_duvovodaz) && calcVisible() && labelRight(device->relAccessRights())) {
        // Without options the all-levels choice counts as off, and only an active control shows
        // its label.
        const System::CoreOptions* options = GetCoreOptions();
        const bool onAllLevels = options && options->labelsOnAllLevels();
        if (m_control->active() || onAllLevels) {
            const SceneOwner* host = scene();
            const QSet<qint32> highlighted = host ? host->highlightControls() : QSet<qint32>();
            // An empty set means no highlight restricts the labels. With devices 12 and 15
            // highlighted, the label of 12 may show and that of 20 may not.
            shown = highlighted.isEmpty() || highlighted.contains(m_control->devId());
        }
    }
    // Only a change between shown and hidden acts, so repeated signals neither rebuild the item
    // nor call qmlItemChanged() again, and the connections made there are not doubled.
    if (shown && !m_label) {
        DadodLabel* made = factory.createLabel(m_kind);
        // When the factory gives no item, qmlItemChanged() is not called and the next
        // stateChanged() tries again.
        if (!made)
            return;
        m_label = made;
        made->setParentItem(qobject_cast<QQuickItem*>(parent()));
        qmlItemChanged();
    } else if (!shown && m_label) {
        DadodLabel* gone = m_label;
        // Cleared before qmlItemChanged(), where a null label() is how a derived control tells
        // removal from creation.
        m_label.clear();
        factory.releaseLabel(m_kind, gone);
        qmlItemChanged();
    }
}

// Text label

DadodTextLabelControl::DadodTextLabelControl(DadodLabelsArea* area, DadodControl* control,
                                             Zir::DuvovodazType::Enum duvovodaz)
    : DadodLabelControl(area, control, duvovodaz, LabelType::TextLabel)
{
}

void DadodTextLabelControl::write(const char* property, const QVariant& value)
{
    // Nothing is remembered here: a value written while there is no item is lost, so a new item
    // has to be filled after its creation. The property is found by name, and setProperty() on an
    // undeclared name merely adds a dynamic property that no binding sees.
    if (DadodLabel* item = label())
        item->setProperty(property, value);
}

void DadodTextLabelControl::setText(const QVariant& text)
{
    write("value", text);
}

void DadodTextLabelControl::setOptional(const QVariant& text)
{
    write("optional", text);
}

void DadodTextLabelControl::setColor(const QColor& colour)
{
    write("textColor", colour);
}

void DadodTextLabelControl::setOptionalColor(const QColor& colour)
{
    write("optionalColor", colour);
}

void DadodTextLabelControl::clear()
{
    write("value", QString());
    write("optional", QString());
}

QString DadodTextLabelControl::escaped(const QString& text)
{
    // Replaces angle brackets, ampersands and double quotes with entities, so that a name
    // containing them is not read as markup.
    return text.toHtmlEscaped();
}

// List label

DadodListLabelControl::DadodListLabelControl(DadodLabelsArea* area, DadodControl* control,
                                             Zir::DuvovodazType::Enum duvovodaz)
    : DadodLabelControl(area, control, duvovodaz, LabelType::ListLabel)
{
}

void DadodListLabelControl::addProperty(const QString& name, const QString& value, const QString& state)
{
    // Only collects the row; the item keeps showing its former rows until updateQml().
    m_rows.append(QJsonObject{{QStringLiteral("name"), name},
                              {QStringLiteral("value"), value},
                              {QStringLiteral("state"), state}});
}

void DadodListLabelControl::clear()
{
    m_rows = QJsonArray();
}

QJsonObject DadodListLabelControl::value() const
{
    return QJsonObject{{QStringLiteral("caption"), m_caption},
                       {QStringLiteral("name"), m_name},
                       {QStringLiteral("properties"), m_rows}};
}

void DadodListLabelControl::updateQml()
{
    DadodLabel* item = label();
    if (!item)
        return;
    item->setProperty("capColor", m_headerColor);
    // The whole value is replaced in one write, so the item never shows a half-built list. The
    // rows stay here afterwards, and without clear() the next refill would append to them.
    item->setProperty("value", value().toVariantMap());
}

// Parameters label

DadodParamsLabelControl::DadodParamsLabelControl(DadodLabelsArea* area, DadodControl* control,
                                                 Zir::DuvovodazType::Enum duvovodaz)
    : DadodLabelControl(area, control, duvovodaz, LabelType::ParamsLabel)
{
}

QString DadodParamsLabelControl::colourName(const QColor& colour)
{
    if (!colour.isValid())
        return QStringLiteral("#000000");
    // The alpha comes first: red at alpha 128 gives #80ff0000, opaque red #ff0000.
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

void DadodParamsLabelControl::addProperty(const QString& title, const QJsonValue& value, const QString& units,
                                          const QColor& colour)
{
    // The value stays a JSON value, so a number reaches the item as a number; the colour goes as
    // text, as JSON has no colour type.
    m_rows.append(QJsonObject{{QStringLiteral("title"), title},
                              {QStringLiteral("value"), value},
                              {QStringLiteral("units"), units},
                              {QStringLiteral("color"), colourName(colour)}});
}

void DadodParamsLabelControl::clear()
{
    m_rows = QJsonArray();
}

QJsonObject DadodParamsLabelControl::value() const
{
    return QJsonObject{{QStringLiteral("caption"), m_caption}, {QStringLiteral("properties"), m_rows}};
}

void DadodParamsLabelControl::updateQml()
{
    DadodLabel* item = label();
    // Without an item the collected rows are kept, and a later call with an item present still
    // delivers them.
    if (!item)
        return;
    item->setProperty("color", m_color);
    item->setProperty("value", value().toVariantMap());
}

} // namespace Vesk::Orvel::Engine
