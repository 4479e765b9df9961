#pragma once

#include "ui/inspector/base/EquipmentControl.h"

#include <QBasicTimer>
#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace QtCharts {
class QDateTimeAxis;
class QValueAxis;
class QXYSeries;
} // namespace QtCharts

namespace Vesk::Orvel::Rozodu {
class JIOVLOn;
class JIOVLLightingArea;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

// The page of a lighting area: its regulation settings, the five profiles and the buttons'
// presets edited in the page's views and saved together; the discovery flag and the current
// profile sent at once; and a chart of the luminosity over a sliding three-minute window, sampled
// every 500 ms, with the valid and invalid luminosity changes and the settled presence as marks.
//
// The chart's series and axes belong to the page; the control finds them by name at completion.
// Every time the chart shows comes from clock(), the system clock unless setClock() gave another.
class LightAreaEqCtrl : public EquipmentControl
{
    Q_OBJECT
    Q_PROPERTY(bool followChart READ followChart NOTIFY followChartChanged)

public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kWindowSecs = 180;
    static constexpr int kSampleMs = 500;

    explicit LightAreaEqCtrl(QQuickItem* parent = nullptr);
    ~LightAreaEqCtrl() override;

    bool followChart() const { return m_followChart; }
    // Null until completion found both aspects.
    Rozodu::JIOVLLightingArea* area() const { return m_area; }
    bool isSampling() const { return m_sampler.isActive(); }

    void setClock(Clock clock);
    QDateTime now() const;
    // One sample of the luminosity onto the line, as the 500 ms timer takes it.
    void tick();

signals:
    void followChartChanged();

public slots:
    void setDiscovery(bool on);
    void chartPressed();
    void chartMoved(double fraction);
    void chartToRight();
    void chartToLeft();

private slots:
    void updateCurLuminocity(bool final);
    void updateDiscovery(bool final);
    void updatePresence(bool final);
    void updatePresets();

protected:
    Q_INVOKABLE void saveCurrentProfile(const QString& name);

    void timerEvent(QTimerEvent* event) override;
    void componentComplete() override;

protected slots:
    void get(bool atStart) override;
    void set() override;
    void reset() override;

private:
    void updateButtonsNames();
    void initCharts();
    void updateXAxis();
    void updateYAxis(double value);
    void setFollowChart(bool follow);
    // The buttons view's edit as {"index", "preset"} ints; false (and a warning) when a preset is
    // no decimal integer.
    bool rebuildButtons(QJsonArray& out) const;
    Entities::EngineryObject* areaEntity() const;

    Rozodu::JIOVLOn* m_on = nullptr;
    Rozodu::JIOVLLightingArea* m_area = nullptr;
    QPointer<QtCharts::QDateTimeAxis> m_xAxis;
    QPointer<QtCharts::QValueAxis> m_yAxis;
    QPointer<QtCharts::QXYSeries> m_line;
    QPointer<QtCharts::QXYSeries> m_valid;
    QPointer<QtCharts::QXYSeries> m_invalid;
    QPointer<QtCharts::QXYSeries> m_presence;
    QBasicTimer m_sampler;
    Clock m_clock;
    bool m_followChart = true;
    QDateTime m_pressMin;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
