#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QVector3D>
#include <QVector4D>

#include <functional>

#include "ui/scene/DadodPrivate.h"
#include "ui/scene/FrameRate.h"
#include "ui/scene/controls/SceneOwner.h"

namespace Vesk::Orvel::Logic::Entities {
class Project;
}

namespace Vesk::Orvel::Engine {

class DadodAnimator;
class DadodControl;
class SGDadodFrame3D;
class SGDadodNode;
class ShadingAnimator;

// QML "Dadod", object name "Dadod": the 3D building scene. It follows the project, location and
// view the root UI chooses: a new project's models are built (the GUI thread waits) and installed
// by a queued call; each location change moves the camera there and attaches the location when
// the move ends. It keeps the camera as a view matrix from the current view and a projection
// scaled into the free area between the bars, and answers where a device's label lies on the
// screen, whether the building hides it, and which control belongs to a device.
//
// It draws through the scene graph: a change asks for a repaint; the polish step lets every
// control that needs it recompute its look for the user's rights, and the paint-node update
// copies the state into the render thread's snapshots and draws a frame, which goes on while
// a shown control is animated or has no valid data. GUI thread, except updatePaintNode().
class Dadod : public QQuickItem, public SceneOwner
{
    Q_OBJECT
    Q_PROPERTY(float ctrlsOpacity READ ctrlsOpacity WRITE setCtrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(QVector4D innerBounds READ innerBounds WRITE setInnerBounds NOTIFY innerBoundsChanged)
    Q_PROPERTY(QRectF virtualView READ virtualView NOTIFY viewPortChanged)
    Q_PROPERTY(QColor vigettingColor READ vigettingColor WRITE setVigettingColor RESET resetVigettingColor NOTIFY vigettingColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor RESET resetBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool animated READ animated NOTIFY animatedChanged)
    Q_PROPERTY(bool useNavigation READ useNavigation WRITE setUseNavigation NOTIFY useNavigationChanged)
    Q_PROPERTY(QVector3D vigettingRange READ vigettingRange WRITE setVigettingRange NOTIFY vigettingRangeChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::DadodAnimator* animator READ animator CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::Project* project READ project WRITE setProject NOTIFY projectChanged)
    Q_PROPERTY(QSet<qint32> highlightControls READ highlightControls WRITE setHighlightControls NOTIFY highlightControlsChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)

public:
    explicit Dadod(QQuickItem* parent = nullptr);
    ~Dadod() override;

    float ctrlsOpacity() const { return d->ctrlsOpacity; }
    void setCtrlsOpacity(float value) override;
    QVector4D innerBounds() const { return d->innerBounds; }
    // Every write recomputes the projection and the virtual view, also an equal one.
    void setInnerBounds(const QVector4D& bounds);
    QRectF virtualView() const { return d->virtualView; }
    QColor vigettingColor() const { return m_vigettingColor; }
    void setVigettingColor(const QColor& colour);
    Q_INVOKABLE void resetVigettingColor();
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& colour);
    void resetBackgroundColor();
    // A camera move is under way.
    bool animated() const;
    bool useNavigation() const { return m_useNavigation; }
    void setUseNavigation(bool on);
    QVector3D vigettingRange() const { return m_vigettingRange; }
    void setVigettingRange(const QVector3D& range);
    DadodAnimator* animator() const { return m_animator; }
    ShadingAnimator* shadingAnimator() const { return m_shadingAnimator; }
    Logic::Entities::Project* project() const override { return d->project; }
    void setProject(Logic::Entities::Project* project);
    QSet<qint32> highlightControls() const override { return m_highlightControls; }
    QMetaObject::Connection onHighlightChanged(QObject* receiver, std::function<void()> call) override;
    void setHighlightControls(const QSet<qint32>& ids);
    int fps() const { return m_fps; }

    // In build order.
    const DadodModels& models() const { return d->models; }
    // Every control of every model, in model order.
    void forEachControl(const std::function<void(DadodControl*)>& call) const override;
    // Indexed by duvovodaz type, 0..15; empty before the first project change.
    const DuvovodazControls& duvovodazControls() const { return d->duvovodazControls; }
    bool layerLook(int type, float& state, float& opacity) const override;
    const Logic::Entities::Arrangement& arrangement() const override { return d->arrangement; }
    int curLocId() const override { return d->curLocId; }
    const QMatrix4x4& projMatrix() const { return m_projMatrix; }
    const QMatrix4x4& viewMatrix() const { return m_viewMatrix; }
    bool wireframe() const { return m_wireframe; }

    // What the render cycle must rebuild at its next synchronisation.
    bool modelsDirty = false;
    bool navDirty = false;
    bool positionsDirty = false;
    bool repaintRequested() const { return d->repaintRequested; }

    // The camera animator attaches a location when the move towards it ends.
    void setCurrentLocation(int locId) override;
    // Applies a view at once: the camera and every model's place and visibility.
    void animatorSetArrangement(const Logic::Entities::Arrangement& arrangement) override;
    void arrangementReached() override { emit arrChanged(); }

    // True when the camera had left the root UI's current view and is now going back to it.
    Q_INVOKABLE bool resetArrangement();
    // The first control of that device, in model order; null when there is none.
    Q_INVOKABLE Vesk::Orvel::Engine::DadodControl* findControl(int devId) const;
    Q_INVOKABLE Vesk::Orvel::Engine::DadodControl* findControl(int mdlId, int devId) const;

public slots:
    void repaint() override;
    // Marks every control of every model changed.
    void repaintAll();
    // Window x and y (y downwards) and normalised depth of a device's label; (0, 0, 0) when
    // the model, the control or its label is missing.
    QVector3D labelToScreen(int nModel, int nLabel) const;
    void setWireframe(bool on);
    void updateSkin();
    // Moves the camera, animated, to frame the control's first surface of that signature.
    void boundToControl(int mdlId, int ctrlId, char sig);
    // Which labels the building hides from the current eye.
    void calcLVis() override;

signals:
    void lvisChanged();
    void arrChanged();
    void ctrlsOpacityChanged();
    void viewPortChanged();
    void curLocChanged();
    void vigettingColorChanged();
    void backgroundColorChanged();
    void animatedChanged();
    void vigettingRangeChanged();
    void projectChanged();
    void innerBoundsChanged();
    void modelsChanged();
    void highlightControlsChanged();
    void useNavigationChanged();
    void fpsChanged();
    void releaseInput();
    void playTouch();

protected:
    void componentComplete() override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;
    // Steps of the paint-node update: the snapshots, then the navigation surfaces' colours.
    void sync(SGDadodNode* node);
    // After a draw: the first one of the project's building with a model shown has the log told
    // once it is on screen. Render thread, GUI thread blocked.
    void tellBuildingShown(const SGDadodFrame3D& frame);
    void syncNavSurfaces(SGDadodNode* node);

private slots:
    void changeCurrentLocation();
    void changeArrangement();
    // Puts the camera's text ("eye x/y/z/centre x/y/z") on the clipboard.
    void saveArrangement();

private:
    friend class DadodPrivate;
    void modelsReplaced();
    // fpsChanged is bound in QML, so it is emitted on the GUI thread, whichever thread renders.
    void publishFps(int fps);

    DadodAnimator* m_animator;
    ShadingAnimator* m_shadingAnimator;
    DadodPrivate* d;
    QColor m_vigettingColor;
    QColor m_backgroundColor;
    QVector3D m_vigettingRange{0.5f, 0.7f, 0.0f};
    bool m_wireframe = false;
    bool m_useNavigation = true;
    QSet<qint32> m_highlightControls;
    int m_fps = 0;
    FrameRate m_frameRate;
    QMatrix4x4 m_projMatrix;
    QMatrix4x4 m_viewMatrix;
};

} // namespace Vesk::Orvel::Engine
