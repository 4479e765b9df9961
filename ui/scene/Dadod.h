#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QVector4D>

namespace Vesk::Orvel::Engine {

// The scene's camera animator: the frame reads whether a camera move runs.
class DadodAnimator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using QObject::QObject;
    bool running() const { return m_running; }
    void setRunning(bool running);

signals:
    void runningChanged();

private:
    bool m_running = false;
};

// QML "Dadod", object name "Dadod": the building scene as the shell's frame sees it. It fills
// itself with its background colour, which follows the skin in force: the application
// background, taken again on every skin change of the engine host. The camera never moves yet,
// so there is nothing to reset and no scene control to find.
class Dadod : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject* project MEMBER m_project NOTIFY projectChanged)
    Q_PROPERTY(qreal ctrlsOpacity MEMBER m_ctrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(QVector4D innerBounds MEMBER m_innerBounds NOTIFY innerBoundsChanged)
    Q_PROPERTY(QColor vigettingColor MEMBER m_vigettingColor NOTIFY vigettingColorChanged)
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY backgroundColorChanged)
    // Written by nothing but tests while the camera cannot move.
    Q_PROPERTY(bool animated MEMBER m_animated NOTIFY animatedChanged)
    // Typed as a plain object, so QML reads its members without a type of its own.
    Q_PROPERTY(QObject* animator READ animatorObject CONSTANT)
    Q_PROPERTY(QRectF virtualView MEMBER m_virtualView NOTIFY virtualViewChanged)

public:
    explicit Dadod(QQuickItem* parent = nullptr);

    DadodAnimator* animator() const { return m_animator; }
    QObject* animatorObject() const { return m_animator; }
    bool animated() const { return m_animated; }
    QRectF virtualView() const { return m_virtualView; }
    QColor backgroundColor() const { return m_backgroundColor; }

    // The scene control of a device; none yet.
    Q_INVOKABLE QObject* findControl(int devId);
    // True when a changed camera view had to be reset; the camera never changes yet.
    Q_INVOKABLE bool resetArrangement();

    // The ids findControl() was asked for and the resets asked for, in order.
    const QList<int>& foundControls() const { return m_foundControls; }
    int resets() const { return m_resets; }

public slots:
    // Takes the background and vignetting colours of the skin in force and repaints.
    void updateSkin();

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
    void componentComplete() override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;

private:
    DadodAnimator* m_animator;
    QObject* m_project = nullptr;
    qreal m_ctrlsOpacity = 1;
    QVector4D m_innerBounds;
    QColor m_vigettingColor;
    QColor m_backgroundColor;
    bool m_animated = false;
    QRectF m_virtualView;
    QList<int> m_foundControls;
    int m_resets = 0;
};

} // namespace Vesk::Orvel::Engine
