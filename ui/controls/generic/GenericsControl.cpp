#include "ui/controls/generic/GenericsControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/generic/live/IGenericObject.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

Logic::Entities::IGenericObject* genericOf(Logic::Entities::EngineryShell* entity)
{
    return dynamic_cast<Logic::Entities::IGenericObject*>(entity);
}

} // namespace

GenericsControl::GenericsControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
    if (const Logic::Entities::IGenericObject* generic = genericOf(entity))
        m_projectSurfaces = generic->zirSurfaces();
}

GenericsControl::~GenericsControl()
{
    releasePopup();
}

QQuickItem* GenericsControl::showPopup(const char* document, const QVariantMap& properties, const QPoint& point)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return nullptr;
    releasePopup();
    QQuickItem* item = root->createItem(QLatin1String(document), properties);
    if (!item)
        return nullptr;
    setPopup(item);
    QMetaObject::invokeMethod(item, "open", Q_ARG(QVariant, QVariant(point)));
    return item;
}

void GenericsControl::releasePopup()
{
    QQuickItem* item = popup();
    if (!item)
        return;
    if (RootUIControl* root = getRootUI()) {
        root->releaseItem(&item);
    } else {
        item->setParentItem(nullptr);
        item->deleteLater();
    }
    setPopup(nullptr);
}

QList<Rozodu::GenericSurface> GenericsControl::liveSurfaces() const
{
    Logic::Entities::IGenericObject* generic = genericOf(entity());
    return generic && generic->surfaces() ? generic->surfaces()->stored().value() : QList<Rozodu::GenericSurface>();
}

void GenericsControl::setFullScreenMode(bool on)
{
    if (on == m_fullScreenMode)
        return;
    m_fullScreenMode = on;
    emit fullScreenModeChanged();
    setVisible(on);
}

void GenericsControl::Awake()
{
    DadodControl::Awake();
    for (QMetaObject::Connection& c : m_watched)
        disconnect(c);
    if (Logic::Entities::IGenericObject* generic = genericOf(entity()); generic && generic->surfaces())
        m_watched[0] = connect(generic->surfaces(), &IStoredChannelProp::updated, this, &GenericsControl::registerSurfaces);
    if (IStoredChannelProp* state = stateChannel()) {
        m_watched[1] = connect(state, &IStoredChannelProp::updated, this, &GenericsControl::followState);
        followState();
    }
    registerSurfaces();
}

void GenericsControl::Sleep()
{
    for (QMetaObject::Connection& c : m_watched)
        disconnect(c);
    DadodControl::Sleep();
}

void GenericsControl::followState()
{
    // A blinking state keeps the scene repainting the control; setAnimated marks it changed.
    setAnimated(blinks());
}

void GenericsControl::registerSurfaces()
{
    registerSurfacesList(liveSurfaces());
}

void GenericsControl::repaint_Editor()
{
    calcColors(liveSurfaces());
}

void GenericsControl::registerSurfacesList(const QList<Rozodu::GenericSurface>& list)
{
    clearClickSurfaces();
    clearRenderSurfaces();
    // addRenderSurface takes every surface of a signature: each signature once.
    QVector<qint32> drawn;
    for (const DadodSurface& s : surfaces()) {
        if (s.signature != 'C' && !drawn.contains(s.signature)) {
            drawn.append(s.signature);
            addRenderSurface(char(s.signature));
        }
    }
    calcColors(list);
    addClickSurface('S');
    addClickSurface('C');
}

void GenericsControl::calcColors(const QList<Rozodu::GenericSurface>& list)
{
    if (const Logic::Skin* skin = skinSettings()) {
        const QColor main = skin->getColorByDuvovodaz(group());
        const float width = float(skin->lighting().switchingLightBorderThickness);
        for (DadodSurface& s : surfaces()) {
            if (s.signature == 'C')
                continue;
            s.fillColor = main;
            s.edgeColor = main;
            s.edgeThickness = width;
        }
    }
    const auto apply = [this](const Rozodu::GenericSurface& entry) {
        for (DadodSurface& s : surfaces()) {
            if (s.signature != entry.key())
                continue;
            if (entry.fillColor().isValid())
                s.fillColor = entry.fillColor();
            if (entry.edgeColor().isValid())
                s.edgeColor = entry.edgeColor();
            // The switch counts by being there: a description that names it lights the surface.
            if (entry.useLight())
                s.useLight = true;
            s.writeToDepth = true;
        }
    };
    for (const Rozodu::GenericSurface& entry : m_projectSurfaces)
        apply(entry);
    for (const Rozodu::GenericSurface& entry : list)
        apply(entry);
}

} // namespace Vesk::Orvel::Engine::Controls
