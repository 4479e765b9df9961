/*
 * Paints a bookable room or workplace by its current booking and opens its booking bar on a tap.
 * Awake and Sleep switch the resource's signals on and off; each signal just marks the control
 * changed, and the repaint then reads the resource anew. The colour comes from CoworkingLooks,
 * while visibility follows the bar state through subgChanged.
 */
#include "ui/controls/coworking/CoworkingResControl.h"

#include "app/json/JsonEnum.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "ui/controls/climate/ClimateLooks.h"
#include "ui/controls/coworking/CoworkingLooks.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/SceneOwner.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

namespace {

const char kBookingBar[] = "Classic/Duvovodaz/Coworking/CoworkingResModalBar";

} // namespace

CoworkingResControl::CoworkingResControl(Logic::Entities::CoworkingResObject* resource)
    : DadodControlTemplate(resource)
{
}

CoworkingResControl::~CoworkingResControl() = default;

void CoworkingResControl::subgChanged()
{
    float state = 0.0f;
    float layerOpacity = 0.0f;
    const SceneOwner* scene = SceneOwner::of(dadod());
    if (!scene || !scene->layerLook(group(), state, layerOpacity)) {
        // Both values are reset because layerLook takes them by reference and may have written to
        // them before failing. Zero hides the control.
        state = 0.0f;
        layerOpacity = 0.0f;
    }
    // Rooms share the climate devices' rule: seen only at full page.
    setSubjOpacity(ClimateLooks::subjectOpacity(state) * layerOpacity);
}

void CoworkingResControl::OnClick(int)
{
    // Without valid data there is no bar to open, in contrast to a temperature sensor's tap.
    if (!valid())
        return;
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    const QVariantMap properties{{QStringLiteral("object"), QVariant::fromValue<QObject*>(object())}};
    if (ModalBar* bar = root->createBar(QLatin1String(kBookingBar), properties))
        bar->open();
}

void CoworkingResControl::follow(bool on)
{
    Logic::Entities::CoworkingResObject* resource = object();
    using R = Logic::Entities::CoworkingResObject;
    if (on) {
        // Qt::UniqueConnection keeps a repeated follow(true) from connecting twice, so one signal
        // still means one setChanged call. Each connection here needs its matching disconnect
        // below.
        connect(resource, &R::eventsChanged, this, &DadodControl::setChanged, Qt::UniqueConnection);
        connect(resource, &R::validChanged, this, &DadodControl::setChanged, Qt::UniqueConnection);
        connect(resource, &R::tickChanged, this, &DadodControl::setChanged, Qt::UniqueConnection);
    } else {
        disconnect(resource, &R::eventsChanged, this, &DadodControl::setChanged);
        disconnect(resource, &R::validChanged, this, &DadodControl::setChanged);
        disconnect(resource, &R::tickChanged, this, &DadodControl::setChanged);
    }
}

void CoworkingResControl::Awake()
{
    DadodControl::Awake();
    follow(true);
    // Changes made while asleep were not followed, so the control is marked changed once on
    // waking.
    setChanged();
}

void CoworkingResControl::Sleep()
{
    // The reverse order of Awake: the signals are cut before the base class goes to sleep.
    follow(false);
    DadodControl::Sleep();
}

void CoworkingResControl::registerSurfaces()
{
    addRenderSurface('S');
    addClickSurface('S');
    if (DadodSurface* s = surface('S'))
        s->useLight = false;
}

void CoworkingResControl::repaint_Editor()
{
    DadodSurface* s = surface('S');
    if (!s)
        return;
    s->useLight = false;
    // Without a skin there are no colours to take, and the surface keeps the ones it has.
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    if (!valid()) {
        // The contour blinks with the scene's clock, by the same alpha rule as a climate device
        // without data.
        s->edgeColor = LightLooks::withAlpha(skin->lighting().lightInvalid, LightLooks::blinkAlpha(blinkTimer));
        s->fillColor = skin->lighting().dimmingLightInvisible;
        s->edgeThickness = float(skin->lighting().dimmingLightBorderThickness);
        return;
    }
    const Logic::Entities::CoworkingResObject* resource = object();
    // No booking in progress means free. The moment compared is the resource's own local time, not
    // the clock of the machine. A booking whose status text is unknown takes the unknown colour,
    // not the free one.
    QColor fill = skin->coworking().meetingRoomFree;
    if (const Logic::Entities::CoworkingEvent* booking =
            CoworkingLooks::currentBooking(resource->events(), resource->currentLocalDateTime()))
        fill = CoworkingLooks::statusFill(strToEnum<FreeBusyStatus::Enum>(booking->resourceLFBStatus()),
                                          skin->coworking());
    s->fillColor = fill;
    // The edge is written too, or the blinking contour colour would remain once the data is valid
    // again.
    s->edgeColor = fill;
}

} // namespace Vesk::Orvel::Engine::Controls
