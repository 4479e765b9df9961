/*
 * Colours a generic device's surfaces and keeps them in step with its reports. Awake() connects
 * the surfaces and state channels, and each report re-registers the surfaces or re-reads the
 * state; Sleep() cuts both. Colouring has two stages: computeLooks() merges skin, project and live
 * descriptions into m_looks, and calcColors() copies the result onto the surfaces, recomputing
 * only when an input has changed. The control also owns at most one gesture popup, released before
 * a new one is made and on destruction.
 */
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
    // A cast across to an interface the entity's base type does not show; null in gives null out.
    return dynamic_cast<Logic::Entities::IGenericObject*>(entity);
}

} // namespace

GenericsControl::GenericsControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
    , m_group(entity ? group() : 0)
{
    Logic::Entities::IGenericObject* generic = genericOf(entity);
    if (!generic)
        return;
    m_projectSurfaces = generic->zirSurfaces();
    if (Logic::Entities::IGenericObject::SurfacesUnit* unit = generic->surfaces()) {
        m_surfacesChannel = unit;
        m_live = &unit->stored().value();
    }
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
    // Comes after the root check, so without a root UI an open popup stays as it is.
    releasePopup();
    QQuickItem* item = root->createItem(QLatin1String(document), properties);
    if (!item)
        return nullptr;
    setPopup(item);
    // Called by name because open() lives in the QML document; QML functions take their arguments
    // as QVariant.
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
        // Taking the item off its visual parent hides it at once; the deletion itself waits for
        // the event loop.
        item->setParentItem(nullptr);
        item->deleteLater();
    }
    setPopup(nullptr);
}

const QList<Rozodu::GenericSurface>& GenericsControl::liveSurfaces() const
{
    // A reference is returned, so the empty answer must outlive the call.
    static const QList<Rozodu::GenericSurface> none;
    return m_live ? *m_live : none;
}

void GenericsControl::setFullScreenMode(bool on)
{
    if (on == m_fullScreenMode)
        return;
    // Stored before the signal, so that listeners read the new value.
    m_fullScreenMode = on;
    emit fullScreenModeChanged();
    setVisible(on);
}

void GenericsControl::Awake()
{
    DadodControl::Awake();
    // Cuts what an earlier Awake() left, so that waking twice does not double the calls.
    for (QMetaObject::Connection& c : m_watched)
        disconnect(c);
    if (m_surfacesChannel)
        m_watched[0] = connect(m_surfacesChannel, &IStoredChannelProp::updated, this, &GenericsControl::registerSurfaces);
    if (IStoredChannelProp* state = stateChannel()) {
        m_watched[1] = connect(state, &IStoredChannelProp::updated, this, &GenericsControl::followState);
        // Read once by hand before the flag goes up; from then on repaints trust the cached state.
        followState();
        m_stateFollowed = true;
    }
    registerSurfaces();
    // Set only after registerSurfaces() has put the live list into m_lookedLive, which
    // paintedSurfaces() returns from here on.
    m_surfacesFollowed = m_surfacesChannel != nullptr;
}

void GenericsControl::Sleep()
{
    for (QMetaObject::Connection& c : m_watched)
        disconnect(c);
    // Nothing refreshes the caches now, so repaints go back to asking the device.
    m_stateFollowed = false;
    m_surfacesFollowed = false;
    DadodControl::Sleep();
}

void GenericsControl::followState()
{
    readState();
    // A blinking state keeps the scene repainting the control; setAnimated marks it changed.
    setAnimated(blinks());
}

void GenericsControl::registerSurfaces()
{
    registerSurfacesList(liveSurfaces());
}

void GenericsControl::repaint_Editor()
{
    calcColors(paintedSurfaces());
}

void GenericsControl::registerSurfacesList(const QList<Rozodu::GenericSurface>& list)
{
    // Emptied first, since every report runs this again and the lists would otherwise grow.
    clearClickSurfaces();
    clearRenderSurfaces();
    // addRenderSurface takes every surface of a signature: each signature once.
    QVector<qint32> drawn;
    // Surfaces signed S, A, A, C register S and A, once each.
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
    const Logic::Skin* skin = skinSettings();
    const QColor main = skin ? skin->getColorByDuvovodaz(m_group) : QColor();
    const float width = skin ? float(skin->lighting().switchingLightBorderThickness) : -1.0f;
    // isSharedWith() compares the shared data, not the contents, so the test is cheap; an equal
    // list built separately just costs one more computation.
    if (m_looks.size() != int(surfaces().size()) || !list.isSharedWith(m_lookedLive) || main != m_lookedMain
        || width != m_lookedWidth)
        computeLooks(main, width, list);
    std::vector<DadodSurface>& all = surfaces();
    // Only the fields marked as written are copied; the others keep what the surface already has.
    for (int k = 0; k < m_looks.size(); ++k) {
        const Look& look = m_looks[k];
        DadodSurface& s = all[size_t(k)];
        if (look.written & Look::Fill)
            s.fillColor = look.fill;
        if (look.written & Look::Edge)
            s.edgeColor = look.edge;
        if (look.written & Look::Width)
            s.edgeThickness = look.width;
        if (look.written & Look::UseLight)
            s.useLight = true;
        if (look.written & Look::Depth)
            s.writeToDepth = true;
    }
}

void GenericsControl::computeLooks(const QColor& main, float width, const QList<Rozodu::GenericSurface>& list)
{
    const std::vector<DadodSurface>& all = surfaces();
    m_looks.resize(int(all.size()));
    for (int k = 0; k < m_looks.size(); ++k) {
        Look& look = m_looks[k];
        // resize() keeps old elements, so marks from the last computation are cleared here.
        look = Look();
        const qint32 signature = all[size_t(k)].signature;
        // Without a skin the width is -1, and the subsystem's layer is skipped rather than painted
        // in a colour that is not valid.
        if (signature != 'C' && width >= 0.0f) {
            look.fill = main;
            look.edge = main;
            look.width = width;
            look.written = Look::Fill | Look::Edge | Look::Width;
        }
        const auto apply = [&](const Rozodu::GenericSurface& entry) {
            if (entry.key() != signature)
                return;
            if (entry.fillColor().isValid()) {
                look.fill = entry.fillColor();
                look.written |= Look::Fill;
            }
            if (entry.edgeColor().isValid()) {
                look.edge = entry.edgeColor();
                look.written |= Look::Edge;
            }
            // The switch counts by being there: a description that names it lights the surface.
            if (entry.useLight())
                look.written |= Look::UseLight;
            look.written |= Look::Depth;
        };
        // Project first, live second, so the device's report wins field by field. With a skin, an
        // 'S' given a red fill by the project and a blue edge by the device ends red with a blue
        // edge and the skin's width: written is 1 + 2 + 4 + 16 = 23.
        for (const Rozodu::GenericSurface& entry : m_projectSurfaces)
            apply(entry);
        for (const Rozodu::GenericSurface& entry : list)
            apply(entry);
    }
    // Holding a copy keeps the shared data alive, so a later list cannot reuse its address and
    // pass for the same one. The list may be m_lookedLive itself, which the assignment bears.
    m_lookedLive = list;
    m_lookedMain = main;
    m_lookedWidth = width;
}

} // namespace Vesk::Orvel::Engine::Controls
