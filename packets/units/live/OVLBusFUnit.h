#pragma once

#include "app/channels/StoredChannel.h"
#include "packets/items/Action.h"
#include "packets/dali/BusFoundEvent.h"
#include "packets/items/JIItemReader.h"

#include <QMap>
#include <QUuid>

namespace Vesk::Orvel::Rozodu {

// The live end of a bus manager's bus function: three reports (progress, last found device,
// last get answer) and the actions of the requests in flight, which tell what an
// acknowledgement refers to.
class OVLBusFUnit : public JIItemReader
{
public:
    OVLBusFUnit();
    ~OVLBusFUnit() override;

    // A sender records each request's key and action here before it hands the item over.
    QMap<QUuid, Action::Enum>& pendingActions() { return m_pending; }
    const QMap<QUuid, Action::Enum>& pendingActions() const { return m_pending; }

    StoredChannel<double>& progress() { return m_progress; }
    StoredChannel<BusFoundEvent>& found() { return m_found; }
    StoredChannel<BusGetResponce>& response() { return m_response; }

    // The three reports back to empty; the recorded requests stay.
    void generalReset() override;
    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;

private:
    QMap<QUuid, Action::Enum> m_pending;
    StoredChannel<double> m_progress;
    StoredChannel<BusFoundEvent> m_found;
    StoredChannel<BusGetResponce> m_response;
};

} // namespace Vesk::Orvel::Rozodu
