#pragma once

#include <QColor>
#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

// Whether a generic device's balloon may show: only over a generic device's control whose
// project does not hide its label, while the device's own bar is full page or its control is
// full screen.
bool genericLabelVisible(const DadodLabelControl& label);
// The device's own subsystem, which governs its balloon.
Zir::DuvovodazType::Enum genericLabelGroup(const DadodControl* control);
// Connects the generic control's full-screen switch to the label's state.
void followGenericFullScreen(DadodLabelControl* label, DadodControl* control);

// The text balloons of the user-defined generic devices, governed by the device's own subsystem
// bar. A kind follows at most one of its channels while its balloon is shown. GUI thread only.
class GenericTextLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    GenericTextLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~GenericTextLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;

protected:
    // The channel whose changes refill the shown balloon; none by default.
    virtual QMetaObject::Connection follow() { return {}; }
    // The device's subsystem colour and its title channel's current text.
    QColor subsystemColour() const;
    QString title() const;

private:
    QMetaObject::Connection m_channel;
};

// A button: its title, then the title and colour of its current state.
class ButtonLabelControl : public GenericTextLabelControl
{
    Q_OBJECT
public:
    using GenericTextLabelControl::GenericTextLabelControl;
public Q_SLOTS:
    void updateContent() override;

protected:
    QMetaObject::Connection follow() override;
};

// A dashboard: its name.
class DashboardLabelControl : public GenericTextLabelControl
{
    Q_OBJECT
public:
    using GenericTextLabelControl::GenericTextLabelControl;
public Q_SLOTS:
    void updateContent() override;
};

// A portal: its title, even an empty one.
class PortalLabelControl : public GenericTextLabelControl
{
    Q_OBJECT
public:
    using GenericTextLabelControl::GenericTextLabelControl;
public Q_SLOTS:
    void updateContent() override;
};

// A regulator: its title, then its level.
class RegulatorLabelControl : public GenericTextLabelControl
{
    Q_OBJECT
public:
    using GenericTextLabelControl::GenericTextLabelControl;
public Q_SLOTS:
    void updateContent() override;

protected:
    QMetaObject::Connection follow() override;
};

// A selector: its title or id, then its current mode's title in the mode's colour.
class SelectorLabelControl : public GenericTextLabelControl
{
    Q_OBJECT
public:
    using GenericTextLabelControl::GenericTextLabelControl;
public Q_SLOTS:
    void updateContent() override;

protected:
    QMetaObject::Connection follow() override;
};

} // namespace Vesk::Orvel::Engine
