/*
 * Draws a temperature sensor's graph in a plan widget and, on a click, in a larger bar as well.
 * Both charts are filled by showOn(), which takes its source from the sensor with this widget as
 * the argument, so widget and bar draw from one source. The bar is tracked from the click until it
 * closes, and detach() ends the bar first, then the widget's own graph, then the base attachment.
 */
#include "ui/controls/widgets/ChartWidget.h"

#include "entities/climate/live/TmpSensorObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartOptions.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/views/charts/Channel.h"
#include "ui/views/charts/ChartView.h"

#include <QColor>
#include <QQuickItem>

namespace Vesk::Orvel::Logic::Gadjets {

namespace {

Engine::Charts::ChartView* firstChart(QObject* root)
{
    return root ? root->findChild<Engine::Charts::ChartView*>() : nullptr;
}

} // namespace

ChartWidget::ChartWidget(const Zir::Widget* record) : Engine::Widget(record)
{
    setUrl(QUrl(QStringLiteral("qrc:/Classic/Widgets/ChartWidget.qml")));
}

QQuickItem* ChartWidget::attach(QQuickItem* parent)
{
    QQuickItem* item = Engine::Widget::attach(parent);
    showGadjetGraph();
    return item;
}

void ChartWidget::detach()
{
    if (m_bar) {
        // If closed is emitted during this call, its handler may draw the widget's graph again;
        // hiding the graph comes afterwards so that it is gone in either case.
        m_bar->close();
        m_bar = nullptr;
    }
    hideGadjetGraph();
    Engine::Widget::detach();
}

Engine::ModalBar* ChartWidget::openBar() const
{
    return m_bar.data();
}

void ChartWidget::setEngObj(Entities::IEquipment* engObj)
{
    Engine::Widget::setEngObj(engObj);
}

void ChartWidget::showOn(Engine::Charts::ChartView* chart)
{
    auto* sensor = dynamic_cast<Entities::TmpSensorObject*>(engObj());
    if (!chart || !sensor)
        return;
    Entities::ChartAssistant* assistant = sensor->assistant(this);
    if (!assistant)
        return;
    chart->setAssistants({assistant});
    chart->show(0, Engine::Charts::Channel::UPPER, QColor(Qt::red));
    chart->show(0, Engine::Charts::Channel::AVERAGE, QColor(Qt::red));
}

void ChartWidget::showGadjetGraph()
{
    QQuickItem* item = qml();
    if (!item)
        return;
    item->setProperty("title", title());
    showOn(firstChart(item));
}

void ChartWidget::hideGadjetGraph()
{
    if (Engine::Charts::ChartView* chart = firstChart(qml()))
        chart->release();
}

void ChartWidget::clicked()
{
    if (!Entities::ChartOptions::useInternalChartKey())
        hideGadjetGraph();
    Engine::RootUIControl* root = Engine::getRootUI();
    if (!root)
        return;
    Engine::ModalBar* bar = root->createBar(QLatin1String(kGraphBar));
    if (!bar)
        return;
    m_bar = bar;
    // Both handlers are connected before open() is called, so a signal emitted during that call is
    // not missed. The chart is looked up only once the bar reports that it is open.
    connect(bar, &Engine::ModalBar::opened, this, [this, bar] { showOn(firstChart(bar)); });
    // A bar that closes itself is forgotten; it destroys itself after. Its chart shared the
    // widget's source, which its release retired: the widget shows the sensor again, unless the
    // click had taken its graph away.
    connect(bar, &Engine::ModalBar::closed, this, [this, bar] {
        // After a second click m_bar names the newer bar, and the older one's closing must not
        // make the widget forget it.
        if (m_bar == bar)
            m_bar = nullptr;
        if (Entities::ChartOptions::useInternalChartKey())
            showGadjetGraph();
    });
    bar->open();
}

} // namespace Vesk::Orvel::Logic::Gadjets
