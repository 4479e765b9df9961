/*
 * Paints a temperature sensor from its reading and, on a tap, shows the climate subsystem's
 * charts. A repaint runs through repaintAt, which chooses between the blinking look and the fill
 * from getColor and hands it to apply. A tap runs through openGraphBar, which finds the subsystem,
 * lets graphList caption and collect its charts, and creates the bar with them.
 */
#include "ui/controls/climate/TemperatureSensorControl.h"

#include "app/values/Conversions.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "history/chart/ChartAssistant.h"
#include "model/ZirEnums.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::ChartAssistant;
using Logic::Entities::ClimateObject;
using Logic::Entities::TmpSensorObject;

namespace {

// The unit's caption; the mark before C is the one the chart's own axis shows.
QString unitCaption()
{
    return QStringLiteral("%1, \u0970C").arg(MessageController::currentText("engineryThermoSensorTemperatureCaption"));
}

} // namespace

TemperatureSensorControl::TemperatureSensorControl(TmpSensorObject* entity)
    : BaseClimateControl(entity)
{
}

TemperatureSensorControl::~TemperatureSensorControl() = default;

TmpSensorObject* TemperatureSensorControl::object() const
{
    return static_cast<TmpSensorObject*>(entity());
}

void TemperatureSensorControl::registerSurfaces()
{
    addRenderSurface('S');
    addClickSurface('S');
}

void TemperatureSensorControl::OnClick(int)
{
    openGraphBar();
}

QColor TemperatureSensorControl::getColor() const
{
    TmpSensorObject* sensor = object();
    // A missing sensor counts as a raw reading of 0. The raw value is unsigned and goes through
    // NavotoC before the colour rule, which expects degrees Celsius.
    const uint raw = sensor ? sensor->temperature()->value().toUInt() : 0u;
    return ClimateLooks::temperatureColour(NavotoC(raw));
}

void TemperatureSensorControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void TemperatureSensorControl::repaintAt(qint64 t)
{
    if (!surface('S'))
        return;
    // Validity is checked first, so a stale reading is never shown as a colour.
    if (!valid()) {
        apply(ClimateLooks::invalidLook(keys(), t));
        return;
    }
    ClimateLooks::SurfaceLook look;
    look.fill = getColor();
    // The contour is left alone, as in sensorLook.
    look.setsContour = false;
    apply(look);
}

ClimateGraphList TemperatureSensorControl::graphList(ClimateObject& climate, int device)
{
    ClimateGraphList list;
    // The average goes in before the sensors, which fixes it at row 0 when it exists.
    if (ChartAssistant* average = climate.assistant(&climate)) {
        average->setInfo(climate.projectName(), MessageController::currentText("duvovodazAverageTemperatureCaption"),
                         unitCaption());
        list.assistants.push_back(average);
    }
    for (const auto& member : climate.members()) {
        auto* sensor = qobject_cast<TmpSensorObject*>(member.data());
        if (!sensor)
            continue;
        // Asked for with the climate object, not the sensor, as the argument, like the average
        // above.
        ChartAssistant* chart = sensor->assistant(&climate);
        if (!chart)
            continue;
        chart->setInfo(sensor->projectName(), MessageController::currentText("engineryThermoSensorCaption"),
                       unitCaption());
        // The size is read before the push, so it is this chart's own row: with an average and one
        // earlier sensor it is 2. Members skipped above take no row and do not shift it.
        if (sensor->devId() == device)
            list.selected = int(list.assistants.size());
        list.assistants.push_back(chart);
    }
    return list;
}

void TemperatureSensorControl::openGraphBar() const
{
    const Logic::Entities::ILocation* location = currentLocation();
    RootUIControl* root = getRootUI();
    if (!location || !root)
        return;
    ClimateObject* climate = nullptr;
    for (Logic::Entities::DuvovodazShell* subsystem : location->subgineries()) {
        if (subsystem && subsystem->group() == int(Zir::DuvovodazType::Climate)) {
            // The search ends at the first climate subsystem; if it is not a ClimateObject,
            // climate stays null and no bar opens.
            climate = qobject_cast<ClimateObject*>(subsystem);
            break;
        }
    }
    if (!climate)
        return;
    const ClimateGraphList list = graphList(*climate, devId());
    QVariantMap properties;
    properties.insert(QStringLiteral("chartDSOwners"), QVariant::fromValue(list.assistants));
    ModalBar* bar = root->createBar(QLatin1String(kGraphBar), properties);
    if (!bar)
        return;
    bar->open();
    // The row is chosen after the bar has its charts and is open. The call goes by name with a
    // QVariant argument, the form in which QML functions take parameters. With -1 no graph is
    // preselected.
    if (list.selected >= 0)
        QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, QVariant(list.selected)));
}

} // namespace Vesk::Orvel::Engine::Controls
