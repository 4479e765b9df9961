#pragma once

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QtGlobal>

#include "ui/scene/controls/DadodControlTemplate.h"
#include "ui/shell/modal/ModalBar.h"

namespace Vesk::Orvel::Logic::Entities {
class LightingAreaObject;
}

namespace Vesk::Orvel::Engine::Controls {

class BaseLightControl;
class LightSensorControl;
class PresenceSensorControl;

// The scene control of a lighting area: the lights and sensors the building regulates as one.
// With the version-5 interface and the lighting bar expanded it is drawn as its outline graph in
// its state colour; on the lighting-areas page as its surface. A tap switches the area; a hold
// opens the area bar (version 5) or asks whether the light level it measures is to become its
// target. It knows its members' controls: it gives them its id, through which their taps reach
// the area, shows them full screen while its bar is open, sets their levels and DALI limits
// together and shows their mean level in the bar.
//
// Built and given its members on the thread that builds its model; everything else on the GUI
// thread.
class LightingAreaControl : public DadodControlTemplate<Logic::Entities::LightingAreaObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/LightAreaBarv5";
    static constexpr const char* kConfirmBar = "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar";

    explicit LightingAreaControl(Logic::Entities::LightingAreaObject* entity);
    ~LightingAreaControl() override;

    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    // The area's flag and every member's, lights first, then light and presence sensors.
    void setFullScreenMode(bool on);

    QList<BaseLightControl*> lightControls() const { return m_lights; }
    QList<LightSensorControl*> lSensorsControls() const { return m_lightSensors; }
    QList<PresenceSensorControl*> pSensorsControls() const { return m_presenceSensors; }

    // The lighting bar full page on its lighting-areas page (layer 2).
    bool isPageActive() const;
    // The lighting bar expanded and the area not full screen.
    bool isGraphVisible() const;

    // Once per model build, after the model sorted its controls: the member controls of the same
    // model, in model order; an id in more than one of the area's sets counts for the first of
    // lights, light sensors, presence sensors.
    void collectControls();

    // The bar the control keeps: the area bar or the confirmation; null when none is open.
    ModalBar* bar() const { return m_bar.data(); }

    void registerSurfaces() override;
    void OnClick(int signature) override;
    void OnLongClick(int signature, const QPoint& point) override;
    void Awake() override;
    void Sleep() override;

    // The colours at blink time t (ms): the graph's, then surface "S".
    void repaintAt(qint64 t);

    // The mean level of the members the bar's level dimmer stands for: dimmable, tunable-white,
    // RGB and RGBW lights, truncated; 0 when there is none.
    int meanLevel() const;

signals:
    void fullScreenModeChanged();

public slots:
    // Each counted member by itself.
    void setDimValues(int value);

public:
    Q_INVOKABLE void saveDaliMin(int percent);
    Q_INVOKABLE void saveDaliMax(int percent);

private slots:
    void repaint_Editor() override;
    void barClosed();
    void barDone(QVariant res);
    void calcAverageLight();
    void updateVisible();

private:
    void openBarV5();
    void boundToControls();
    void openConfirmation();
    // The scene's look while the area bar is open, and as it is without one.
    void darkenScene();
    void restoreSceneLook();
    QList<BaseLightControl*> countedLights() const;

    QPointer<ModalBar> m_bar;
    QList<BaseLightControl*> m_lights;
    QList<LightSensorControl*> m_lightSensors;
    QList<PresenceSensorControl*> m_presenceSensors;
    bool m_fullScreen = false;
    // The area bar's, not the confirmation's: only its closing undoes the opening.
    bool m_areaBarOpen = false;
    QList<QMetaObject::Connection> m_awake;
};

} // namespace Vesk::Orvel::Engine::Controls
