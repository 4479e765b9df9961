#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

// The balloon of a shutter, curtain or blind: its position and slat angle, or its motor's place
// on its field bus, for all shades by the shading filter setting. Shown while the shading bar is
// full page. A first-generation shade has neither part and shows "---". GUI thread only.
class ShadingLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    ShadingLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~ShadingLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;

    void fillState();
    void fillAddress();

private:
    void disconnectAll();

    QMetaObject::Connection m_filter;
    // Position level, angle, motion.
    QMetaObject::Connection m_channels[3];
};

} // namespace Vesk::Orvel::Engine
