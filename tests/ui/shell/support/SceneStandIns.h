#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QVector4D>

// Small stand-ins for the building scene's QML types, with the members the shell's frame sets,
// reads and calls, registered under the scene's names in "Orvel" 1.0 until the scene brings its
// own. They record what the frame asks of them.
namespace BelvoShellTest {

// The scene's camera animator: the frame reads whether it runs.
class SceneAnimator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running MEMBER m_running NOTIFY runningChanged)

public:
    using QObject::QObject;
    void setRunning(bool running);

signals:
    void runningChanged();

private:
    bool m_running = false;
};

// QML "Dadod": fills itself with its background colour, so a picture of the frame shows it.
class Dadod : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject* project MEMBER m_project NOTIFY projectChanged)
    Q_PROPERTY(qreal ctrlsOpacity MEMBER m_ctrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(QVector4D innerBounds MEMBER m_innerBounds NOTIFY innerBoundsChanged)
    Q_PROPERTY(QColor vigettingColor MEMBER m_vigettingColor NOTIFY vigettingColorChanged)
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool animated MEMBER m_animated NOTIFY animatedChanged)
    Q_PROPERTY(BelvoShellTest::SceneAnimator* animator READ animator CONSTANT)
    Q_PROPERTY(QRectF virtualView MEMBER m_virtualView NOTIFY virtualViewChanged)

public:
    explicit Dadod(QQuickItem* parent = nullptr);

    SceneAnimator* animator() const { return m_animator; }

    // Records the id and finds nothing.
    Q_INVOKABLE QObject* findControl(int devId);
    // Counts the call; the camera view never needed a reset.
    Q_INVOKABLE bool resetArrangement();

    QList<int> foundControls;
    int resets = 0;

signals:
    void playTouch();
    void projectChanged();
    void ctrlsOpacityChanged();
    void innerBoundsChanged();
    void vigettingColorChanged();
    void backgroundColorChanged();
    void animatedChanged();
    void virtualViewChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;

private:
    SceneAnimator* m_animator;
    QObject* m_project = nullptr;
    qreal m_ctrlsOpacity = 1;
    QVector4D m_innerBounds;
    QColor m_vigettingColor;
    QColor m_backgroundColor;
    bool m_animated = false;
    QRectF m_virtualView;
};

// QML "DadodInputAreaV2": the scene's input area; the frame sets its visibility and enabling.
class DadodInputAreaV2 : public QQuickItem
{
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
};

// QML "LabelsArea": the scene's label layer; the frame sets its visibility.
class DadodLabelsArea : public QQuickItem
{
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
};

void registerSceneStandIns();

} // namespace BelvoShellTest
