#pragma once

#include <QMetaObject>

#include <array>
#include <functional>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

namespace Controls {
class BaseAirControl;
}

// The balloon of a ventilation unit's member: a header by the member's kind and a row per valid
// channel. Shown only while its unit is full screen. While shown it follows every channel its
// kind shows, and any change rebuilds all rows; a language change does too (the header keeps the
// text it was made with). GUI thread only.
class AirLabelControl : public DadodListLabelControl
{
    Q_OBJECT
public:
    AirLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~AirLabelControl() override;

    Controls::BaseAirControl* getAirControl() const;
    // Project name as caption over the type caption, or the type caption alone.
    void setHeader(const QString& projectName, const QString& typeCaption, const QColor& colour);

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    // Rebuilds the rows of the member's kind; nothing for a device of none of the kinds.
    void updateContent() override;

private:
    void disconnectAll();
    // Binds the member's kind: its channels, header and rows; false for a device of none.
    bool bind();

    std::array<QMetaObject::Connection, 7> m_slots;
    std::function<void()> m_fill;
};

} // namespace Vesk::Orvel::Engine
