/*
 * Answers simulated run requests by emitting their JSON object as feedback; it keeps no state
 * between items.
 */
#include "packets/units/simulated/LbkDataSetFUnit.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonEnum.h"
#include "packets/PacketsLog.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include <QDebug>


namespace Vesk::Orvel::Rozodu {

LbkDataSetFUnit::LbkDataSetFUnit(QObject* parent)
    : QObject(parent)
{
}

LbkDataSetFUnit::~LbkDataSetFUnit() = default;

// Acknowledgements have no effect here, as no pending command is tracked.
void LbkDataSetFUnit::ProcessAckItem(const AckItem*)
{
}

void LbkDataSetFUnit::ProcessSynItem(const SynItem* item)
{
    runGuarded(QStringLiteral("simulated request"), [&] {
        // Checked before the data, so another action is logged as such whatever it carries.
        if (item->action() != Action::run) {
            qCCritical(lcPackets) << "invalid Action: " << enumToStr(item->action());
            return;
        }
        // The cast yields null for missing data as well as for another holder type, so one branch
        // covers both.
        const auto* request = dynamic_cast<const AtomData<QJsonObject>*>(item->get_data());
        if (!request) {
            qCWarning(lcPackets, "run without a request object for class id %d", clsId());
            return;
        }
        // The request's key goes along so that a receiver can match the feedback to its request.
        Q_EMIT feedback(item->keyValue(), request->value());
    });
}

} // namespace Vesk::Orvel::Rozodu
