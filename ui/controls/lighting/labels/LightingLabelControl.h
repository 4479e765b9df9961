#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The balloon of one light (switched, dimmable, tunable white, colour lights, emergency units):
// one row for all lights, chosen by the light filter setting, kept current by exactly the
// signal its text comes from. While the balloon exists the light's first provider holds one
// subscription reference, so that a DALI provider reports the values the DALI rows show.
//
// Shown on the lighting bar's light pages (layer 3 and up) while the bar is full page or the
// light's control is full screen. GUI thread only.
class LightingLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    LightingLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~LightingLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;
    // Rewires the row's source, old one first, and refills.
    void filterChanged();

    void fillBrightness();
    void fillAddress();
    void fillDaliPhysicalMinLevel();
    void fillDaliMinMax();
    void fillDaliPowerOnLevel();
    void fillDaliSystemFailureLevel();
    void fillDaliGroups();
    void fillFadeTime();
    void fillFadeRate();
    void fillColorTmp();
    void fillEmergency();

private:
    void show(const QString& plain);

    QMetaObject::Connection m_source;
    // The maximum's source of the minimum/maximum row.
    QMetaObject::Connection m_second;
    QMetaObject::Connection m_filter;
};

} // namespace Vesk::Orvel::Engine::Controls
