#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include "history/chart/ChartDSrcReader.h"
#include "ui/views/charts/Channel.h"
#include "ui/views/charts/Selection.h"

namespace Vesk::Orvel::Logic::Entities {
class ChartAssistant;
class ChartDSrcWriter;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Charts {

class ChartView;
class GraphSGNode;

// One sample of a graph; an invalid point interrupts the line but its value still counts for the
// range.
struct GraphPoint
{
    QDateTime time;
    double value = 0;
    bool valid = false;
    // The time in milliseconds since the epoch, taken once per data change: a local time's
    // conversion costs a zone lookup, too much for every vertex of every frame.
    qint64 ms = 0;
};

// The value of the segment a-b at t, held at the ends outside it; points of one second give a's
// value.
double lerpPointsY(const GraphPoint& a, const GraphPoint& b, const QDateTime& t);

// One channel of one chart source in one chart view: the source's blocks as points, the part
// inside the view's window and its value range.
class Graph : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::Charts::Selection selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::ChartDSrcReader::Type dataType READ dataType CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
public:
    using ChartAssistant = Logic::Entities::ChartAssistant;
    using ChartDSrcReader = Logic::Entities::ChartDSrcReader;
    using ChartDSrcWriter = Logic::Entities::ChartDSrcWriter;

    Graph(ChartView* view, ChartAssistant* source, Channel::Enum channel, const QColor& colour);
    ~Graph() override;

    ChartView* chart() const;
    // The source while it lives; sourceKey() names it after it is gone, for lookups only.
    ChartAssistant* source() const { return m_source.data(); }
    const QObject* sourceKey() const { return m_sourceKey; }
    Channel::Enum channel() const { return m_channel; }

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& colour);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& colour);
    const Selection& selection() const { return m_selection; }
    // Stores the selection and notifies, changed or not.
    void setSelection(const Selection& selection);
    ChartDSrcReader::Type dataType() const;
    QString name() const;
    QString type() const;
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartDSrcReader* dataSource() const;

    void setData(ChartDSrcWriter* writer, Channel::Enum channel);
    void updateVisible(const QDateTime& from, const QDateTime& to);
    bool hasVisibleData() const { return m_xMin < m_xMax; }
    unsigned xMin() const { return m_xMin; }
    unsigned xMax() const { return m_xMax; }
    double fMin() const { return m_fMin; }
    double fMax() const { return m_fMax; }
    const QVector<GraphPoint>& points() const { return m_points; }

    // On the render thread, while the GUI thread waits.
    void buildGeomerty(GraphSGNode* node) const;

signals:
    void borderColorChanged();
    void fillColorChanged();
    void selectionChanged();

private:
    void fixInvalidValues();
    void cropVisible(const QDateTime& from, const QDateTime& to);
    void calcYMinMax(const QDateTime& from, const QDateTime& to);

    QPointer<ChartAssistant> m_source;
    const QObject* m_sourceKey;
    Channel::Enum m_channel;
    QVector<GraphPoint> m_points;
    unsigned m_xMin = 0;
    unsigned m_xMax = 0;
    double m_fMin = 0;
    double m_fMax = 0;
    Selection m_selection;
    QColor m_borderColor;
    QColor m_fillColor;
};

} // namespace Vesk::Orvel::Engine::Charts
