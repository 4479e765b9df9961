/*
 * Hooks the video controls into the engine: it loads their resources, hands the view the functions
 * that start and end video support, and maps two kinds of equipment to widget makers.
 */
#include "ui/controls/video/VideoControls.h"

#include "model/Widget.h"
#include "ui/controls/video/VideoThreadsDestroyer.h"
#include "ui/controls/widgets/CameraWidget.h"
#include "ui/controls/widgets/ChartWidget.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/widgets/WidgetMakers.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void initVideoQrc()
{
    Q_INIT_RESOURCE(video);
}

namespace Vesk::Orvel::Engine::Controls {

namespace {

template<class Gadjet>
WidgetMaker widgetOf()
{
    // The lambda captures nothing; the widget type is fixed by the template argument, and each
    // call makes a new widget for its record.
    return [](const Zir::Widget* record) -> QSharedPointer<Widget> { return QSharedPointer<Gadjet>::create(record); };
}

} // namespace

void registerVideoControls()
{
    initVideoQrc();
    VeskView::setVideoHooks(&FFmpeg::init, &FFmpeg::release);
    setWidgetMaker(Zir::EngineryType::TemperatureSensor, widgetOf<Logic::Gadjets::ChartWidget>());
    setWidgetMaker(Zir::EngineryType::Camera, widgetOf<Logic::Gadjets::CameraWidget>());
}

} // namespace Vesk::Orvel::Engine::Controls
