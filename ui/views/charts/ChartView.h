#pragma once

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>

#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/IChartView.h"
#include "ui/views/charts/Axis.h"
#include "ui/views/charts/Channel.h"
#include "ui/views/charts/Graph.h"
#include "ui/views/charts/Interval.h"
#include "ui/views/charts/Selection.h"

namespace Vesk::Orvel::Logic::Entities {
class ChartDSrcWriter;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Charts {

class XAxisAnimation;

// Time series of chart sources as graphs over a sliding time window. The view tells each
// source's writer which window to fill (IChartView, graphMoved, intervalChanged), maps values and
// times to pixels, keeps a cursor and draws grid, frame and graphs itself.
//
// The sources are held guarded: one destroyed while listed leaves with its graphs and writer.
class ChartView : public QQuickItem, public Logic::Entities::IChartView
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Interval::Enum interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Axis* topAxis READ topAxis WRITE setTopAxis NOTIFY topAxisChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Axis* bottomAxis READ bottomAxis WRITE setBottomAxis NOTIFY bottomAxisChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Axis* leftAxis READ leftAxis WRITE setLeftAxis NOTIFY leftAxisChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Axis* rightAxis READ rightAxis WRITE setRightAxis NOTIFY rightAxisChanged)
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::ChartAssistant*> assistants READ assistants WRITE setAssistants NOTIFY assistantsChanged)
    Q_PROPERTY(QList<Vesk::Orvel::Engine::Charts::Graph*> graphs READ graphs NOTIFY graphsChanged)
    Q_PROPERTY(bool bottomFixed READ bottomFixed WRITE setBottomFixed NOTIFY bottomFixedChanged)
    Q_PROPERTY(bool yFullSize READ yFullSize WRITE setYFullSize NOTIFY yFullSizeChanged)
    Q_PROPERTY(int graphType READ graphType WRITE setGraphType NOTIFY graphTypeChanged)
    Q_PROPERTY(bool alignEnd READ alignEnd WRITE setAlignEnd NOTIFY alignEndChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Selection selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    Q_PROPERTY(QDateTime fvd READ fvd NOTIFY fvdChanged)
    Q_PROPERTY(QDateTime lvd READ lvd NOTIFY fvdChanged)
public:
    using ChartAssistant = Logic::Entities::ChartAssistant;
    using ChartDSrcReader = Logic::Entities::ChartDSrcReader;
    using ChartDSrcWriter = Logic::Entities::ChartDSrcWriter;

    explicit ChartView(QQuickItem* parent = nullptr);
    ~ChartView() override;

    // IChartView
    QDateTime fvd() const override { return m_fvd; }
    QDateTime lvd() const override;
    double viewRange() const override;
    double clientWidth() const override { return width(); }
    void clear() override;

    Interval::Enum interval() const { return m_interval; }
    void setInterval(Interval::Enum v);
    // Keeps the time under the horizontal position x (item pixels) in place.
    void setInterval(Interval::Enum v, int x);
    int customDays() const { return m_customDays; }

    QDateTime dtToInterval(const QDateTime& dt) const;
    double timeToX(const QDateTime& t) const;
    // timeToX for many times of one frame: the window taken once, the times in milliseconds
    // since the epoch.
    struct TimeScale
    {
        qint64 origin = 0;
        double pixelsPerMs = 0;
        double operator()(qint64 ms) const { return double(ms - origin) * pixelsPerMs; }
    };
    TimeScale timeScale() const;
    double valToY(double v, ChartDSrcReader::Type type) const;
    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }
    double bottom() const { return m_bottom; }
    double span() const { return m_span; }
    double scale() const { return m_scale; }
    bool isFlat() const;
    // The earliest first and the latest last point over the graphs with points; invalid without.
    QPair<QDateTime, QDateTime> xRange() const;

    Axis* topAxis() const { return m_topAxis; }
    void setTopAxis(Axis* axis);
    Axis* bottomAxis() const { return m_bottomAxis; }
    void setBottomAxis(Axis* axis);
    Axis* leftAxis() const { return m_leftAxis; }
    void setLeftAxis(Axis* axis);
    Axis* rightAxis() const { return m_rightAxis; }
    void setRightAxis(Axis* axis);

    // The living sources, in order.
    QList<ChartAssistant*> assistants() const;
    void setAssistants(const QList<ChartAssistant*>& list);
    QList<Graph*> graphs() const { return m_graphs; }
    // The writer this view holds for the source, or null.
    ChartDSrcWriter* writer(const ChartAssistant* source) const;

    bool bottomFixed() const { return m_bottomFixed; }
    void setBottomFixed(bool v);
    bool yFullSize() const { return m_yFullSize; }
    void setYFullSize(bool v);
    int graphType() const { return m_graphType; }
    void setGraphType(int v);
    bool alignEnd() const { return m_alignEnd; }
    void setAlignEnd(bool v);
    const Selection& selection() const { return m_selection; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& colour);

    void slideGraphTo(const QDateTime& dt);
    void updateDateRange(const QDateTime& dt) { slideGraphTo(dt); }
    void setFVD(const QDateTime& dt);
    void updateSelectX();
    void updateSelectY();
    XAxisAnimation* xAxisAnimation() const { return m_xAnimation; }
    bool isExpanding() const { return m_expanding; }

    void pressed(const QPoint& p);
    void moved(const QPoint& p);
    void released();

    Q_INVOKABLE void show(int idx, int ch, const QColor& colour);
    Q_INVOKABLE void hide(int idx, int ch);

signals:
    void intervalChanged(bool open);
    void graphsChanged();
    void graphMoved(bool byUser, bool alignEnd);
    void alignEndChanged();
    void lineColorChanged();
    void graphTypeChanged();
    void bottomFixedChanged();
    void selectionChanged();
    void topAxisChanged();
    void bottomAxisChanged();
    void leftAxisChanged();
    void fvdChanged();
    void yFullSizeChanged();
    void rightAxisChanged();
    void assistantsChanged();

private slots:
    void updateGeometry();
    // A listed source is being destroyed.
    void achtung(QObject* source);

public slots:
    void startExpand();
    void setInterval(QDate startDt, QDate endDt);
    void slideGraph(bool bForward);
    void selectX(double x);
    void Update();
    void release();
    void dataChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Source
    {
        const QObject* key = nullptr;
        QPointer<ChartAssistant> assistant;
    };
    struct Attached
    {
        QPointer<ChartDSrcReader> reader;
        QPointer<ChartDSrcWriter> writer;
    };

    // Detaches every writer and stops the sources; deletes those not in keep.
    void releaseExcept(const QList<ChartAssistant*>& keep, bool notify);
    void detach(const QObject* key);
    bool hasGraphOf(const QObject* key) const;
    // The assistant at that index of the list; null outside it or once the assistant is gone.
    ChartAssistant* assistantAt(int idx) const;
    // Index of the last point before t in [xMin, xMax), or xMin; -1 when t is outside them.
    static int pointUnder(const Graph* g, const QDateTime& t);
    QDateTime cursorTime() const;

    Interval::Enum m_interval = Interval::Undefined;
    int m_customDays = -1;
    QDateTime m_fvd;
    bool m_alignEnd = true;
    double m_yMin = 0;
    double m_yMax = 0;
    double m_bottom = 0;
    double m_span = 1.0;
    double m_scale = 0;
    Selection m_selection;
    QPointer<Axis> m_topAxis;
    QPointer<Axis> m_bottomAxis;
    QPointer<Axis> m_leftAxis;
    QPointer<Axis> m_rightAxis;
    QList<Source> m_assistants;
    QMap<const QObject*, Attached> m_writers;
    QList<Graph*> m_graphs;
    bool m_yFullSize = false;
    bool m_bottomFixed = false;
    int m_graphType = -1;
    QColor m_lineColor;
    bool m_pressed = false;
    QPoint m_pressPoint;
    bool m_expanding = false;
    QElapsedTimer m_expandClock;
    XAxisAnimation* m_xAnimation;
    bool m_updateRequested = false;
};

} // namespace Vesk::Orvel::Engine::Charts
