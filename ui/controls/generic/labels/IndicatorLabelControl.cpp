/*
 * Fills an indicator's balloon with metric rows and opens the graphs when it is clicked. Each new
 * item cuts all earlier connections, makes fresh ones to the sources of the content and refills
 * the balloon, so updateContent() runs both then and on every later signal. A click takes a
 * separate path: it gathers a chart assistant from each metric manager, describes it from the
 * metric parameters and hands them all to a modal bar.
 */
#include "ui/controls/generic/labels/IndicatorLabelControl.h"

#include <QVariantMap>

#include <algorithm>

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/MetricsAssistantMgr.h"
#include "history/chart/ChartAssistant.h"
#include "model/Enginery.h"
#include "ui/controls/generic/GenericsControl.h"
#include "ui/controls/generic/labels/GenericLabelControls.h"
#include "ui/controls/generic/labels/GenericLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine {

using Controls::GenericsControl;
using Logic::Entities::IndicatorObject;

namespace {

constexpr const char* kGraphBar = "Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar";

} // namespace

IndicatorLabelControl::IndicatorLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodParamsLabelControl(area, control, genericLabelGroup(control))
{
    // This connection lasts as long as the label and reports to its state; the one made with each
    // item refills the content on the same signal.
    followGenericFullScreen(this, control);
}

IndicatorLabelControl::~IndicatorLabelControl()
{
    disconnectAll();
}

void IndicatorLabelControl::disconnectAll()
{
    Controls::Labels::cut(m_connections);
}

void IndicatorLabelControl::qmlItemChanged()
{
    // Without this, a replaced item would leave the old connections in force and each signal would
    // refill the balloon more than once.
    disconnectAll();
    DadodLabel* item = label();
    if (!item)
        return;
    // Each source has a fixed place in the array of six, and a source that is missing leaves its
    // place without a new connection. A further source needs a larger array.
    if (auto* indicator = qobject_cast<IndicatorObject*>(entity())) {
        if (indicator->title())
            m_connections[0] = connect(indicator->title(), &QMutable::changed, this, &IndicatorLabelControl::updateContent);
        if (indicator->metrics())
            m_connections[1] = connect(indicator->metrics(), &QMutable::changed, this, &IndicatorLabelControl::updateContent);
    }
    if (auto* generic = qobject_cast<GenericsControl*>(dadodControl())) {
        m_connections[2] = connect(generic, &GenericsControl::fullScreenModeChanged, this,
                                   &IndicatorLabelControl::updateContent);
        m_connections[3] = connect(generic, &DadodControl::stateChanged, this, &IndicatorLabelControl::updateContent);
    }
    m_connections[4] = connect(GetCoreOptions(), &System::CoreOptions::ignoreLabelableChanged, this,
                               &IndicatorLabelControl::updateContent);
    // The balloon's QML says clicked() when its body is clicked.
    m_connections[5] = connect(item, SIGNAL(clicked()), this, SLOT(labelClicked()));
    updateContent();
}

bool IndicatorLabelControl::calcVisible()
{
    return genericLabelVisible(*this);
}

void IndicatorLabelControl::updateContent()
{
    clear();
    auto* indicator = qobject_cast<IndicatorObject*>(entity());
    QColor colour;
    // An existing 'S' surface decides the colour, so the balloon follows what the control shows;
    // the subsystem's colour is used only when there is no such surface. The result colours the
    // caption and also the rows whose metric has no colour of its own.
    if (const DadodControl* control = dadodControl(); const DadodSurface* surface = control ? control->surface('S') : nullptr)
        colour = surface->fillColor;
    else if (const Logic::Skin* skin = skinSettings())
        colour = skin->getColorByDuvovodaz(int(duvovodaz()));
    if (indicator && indicator->metrics()) {
        const auto rows = Controls::GenericLabelTexts::indicatorRows(
            indicator->metricsParams(), indicator->metrics()->stored().value(), GetCoreOptions()->ignoreLabelable(),
            colour);
        for (const Controls::GenericLabelTexts::IndicatorRow& row : rows)
            addProperty(row.title, row.value, row.units, row.colour);
    }
    setCaption(indicator && indicator->title() ? indicator->title()->stored().value() : QString());
    setColor(colour);
    // Comes last, once the rows, the caption and the colour are all set.
    updateQml();
}

void IndicatorLabelControl::labelClicked()
{
    auto* indicator = qobject_cast<IndicatorObject*>(entity());
    if (!indicator)
        return;
    const std::vector<Logic::Entities::MetricParams> params = indicator->metricsParams();
    std::vector<Logic::Entities::ChartAssistant*> assistants;
    for (Logic::Entities::MetricsAssistantMgr* manager : indicator->assistantMgrs()) {
        // A manager that is null or yields no assistant is passed over, and the others still get
        // their graphs.
        Logic::Entities::ChartAssistant* assistant = manager ? manager->assistant(this) : nullptr;
        if (!assistant)
            continue;
        QString param;
        const QString tag = manager->getTag();
        // The manager's tag is matched to a metric's name. A metric titled "Humidity" in "%" gives
        // "Humidity, %"; a tag without a description keeps its graph, with an empty parameter
        // text.
        const auto described = std::find_if(params.begin(), params.end(),
                                            [&tag](const Logic::Entities::MetricParams& p) { return p.name() == tag; });
        if (described != params.end())
            param = Controls::GenericLabelTexts::chartParam(described->title(), described->units());
        assistant->setInfo(indicator->record()->entityName(), QString(), param);
        assistants.push_back(assistant);
    }
    RootUIControl* root = getRootUI();
    // With no assistant there is no graph to show, so no bar is created. This also makes index 0
    // below refer to an existing entry.
    if (assistants.empty() || !root)
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("captionPrefix"), indicator->name());
    properties.insert(QStringLiteral("chartDSOwners"), QVariant::fromValue(assistants));
    ModalBar* bar = root->createBar(QLatin1String(kGraphBar), properties);
    if (!bar)
        return;
    bar->open();
    // The first graph is asked for by method name, as the bar's function is called through Qt's
    // meta-object system, and only after the bar is open.
    QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, QVariant(0)));
}

} // namespace Vesk::Orvel::Engine
