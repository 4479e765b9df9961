#pragma once

#include "entities/security/live/DoorPhoneObject.h"
#include "model/attributes/PanelAttributes.h"

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

// A wall panel: a door phone without a camera that also enters the process-wide panel pool, from
// which the client setting "PanelIndex" picks the current panel. Its record's attributes (with a
// SIP password, which goes nowhere from here) are kept and never read. Declares no meta-object of
// its own: QML sees a door phone.
//
// The pool owns nothing: a panel enters it when it is built, on the loader thread, and leaves it
// when it is destroyed, so that an unloaded project's panels are never handed out; the GUI thread
// reads it, so a lock guards it.
class PanelObject : public DoorPhoneObject
{
public:
    PanelObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                Synchronizer::INavoManager* manager);
    ~PanelObject() override;

    const Zir::PanelAttributes* panelAttributes() const { return m_panelAttributes; }

    // The panels alive now, in the order they were built; a copy, taken under the pool's lock.
    static std::vector<PanelObject*> PanelPoll();
    // The client setting; -2 while it was never written.
    static int currentPanelIndex();
    static void setCurrentPanelIndex(int index);
    // The pool's entry at the current index; null for a negative index or one at or past the end.
    static PanelObject* CurrentPanel();

private:
    const Zir::PanelAttributes* m_panelAttributes;
};

} // namespace Vesk::Orvel::Logic::Entities
