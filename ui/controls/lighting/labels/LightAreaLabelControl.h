#pragma once

#include <QMetaObject>

#include <array>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The balloon of a lighting area: its state, name, tuning type, presence actions, target
// luminosity, hysteresis or tuning speed, chosen for all areas by the area filter setting and
// kept current by the area's own channels. Shown on the lighting bar's area page (layer 2) while
// the bar is full page. GUI thread only.
class LightAreaLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    LightAreaLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~LightAreaLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;
    // Rewires the row's sources, old ones first, and refills.
    void filterChanged();

    void fillState();
    void fillTuningType();
    void fillPresenceActions();
    void fillTargetLuminocity();
    void fillHysteresis();
    void fillTuningSpeed();

private:
    void show(const QString& plain);

    // As many as the presence actions row has sources.
    std::array<QMetaObject::Connection, 6> m_sources;
    QMetaObject::Connection m_filter;
};

} // namespace Vesk::Orvel::Engine::Controls
