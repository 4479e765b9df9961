#pragma once

#include <QColor>
#include <QtGlobal>

#include <vector>

#include "ui/controls/climate/BaseClimateControl.h"

namespace Vesk::Orvel::Logic::Entities {
class ChartAssistant;
class ClimateObject;
class TmpSensorObject;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Controls {

// The charts the temperature graph bar lists for a climate subsystem: its average first, then
// its sensors in member order, and the row of a given sensor (the last that is it), -1 when none.
struct ClimateGraphList
{
    std::vector<Logic::Entities::ChartAssistant*> assistants;
    int selected = -1;
};

// The scene control of a room temperature sensor: filled in its temperature's colour while the
// climate bar is full page; a tap opens the temperature graph bar of the climate subsystem of
// the location shown, with this sensor's graph on when it is one of that subsystem's.
class TemperatureSensorControl : public BaseClimateControl
{
    Q_OBJECT
public:
    // Made by name over the root UI control; it deletes itself when closed.
    static constexpr const char* kGraphBar = "Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar";

    explicit TemperatureSensorControl(Logic::Entities::TmpSensorObject* entity);
    ~TemperatureSensorControl() override;

    Logic::Entities::TmpSensorObject* object() const;

    void registerSurfaces() override;
    // Neither the work state nor the data's validity matters: a chart is no command.
    void OnClick(int signature) override;

    // The colour of the sensor's current temperature.
    QColor getColor() const;
    // Nothing without a location shown or without a climate subsystem there.
    void openGraphBar() const;
    // The subsystem's charts, captioned, with the climate object as their owner; the sensor
    // of device id `device` preselected.
    static ClimateGraphList graphList(Logic::Entities::ClimateObject& climate, int device);

    void repaintAt(qint64 t);

private slots:
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls
