#pragma once

#include "ui/shell/widgets/Widget.h"

#include <QPointer>

namespace Vesk::Orvel::Engine {
class ModalBar;
namespace Charts {
class ChartView;
}
} // namespace Vesk::Orvel::Engine

namespace Vesk::Orvel::Logic::Gadjets {

// The chart plan widget: the temperature graph of its sensor, upper and average line in red; a
// click opens the larger temperature graph bar over the same sensor. The bar a click opened is
// remembered until it closes, so that a detach closes it too.
class ChartWidget : public Engine::Widget
{
    Q_OBJECT
public:
    static constexpr const char* kGraphBar = "Classic/Duvovodaz/Climate/TemperatureGraphModalBar";

    explicit ChartWidget(const Zir::Widget* record);

    QQuickItem* attach(QQuickItem* parent) override;
    void detach() override;
    void setEngObj(Entities::IEquipment* engObj) override;

    // The bar the last click opened, while it is open.
    Engine::ModalBar* openBar() const;

public slots:
    void clicked() override;

private:
    void showGadjetGraph();
    void hideGadjetGraph();
    // The sensor's source, owned by this widget, as the chart's only one, in red.
    void showOn(Engine::Charts::ChartView* chart);

    QPointer<Engine::ModalBar> m_bar;
};

} // namespace Vesk::Orvel::Logic::Gadjets
