#include "ui/inspector/hardware/KestraIOPvdCtrl.h"

#include "entities/hardware/live/KestraIOChannelObject.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::KestraIOChannelObject;

QJsonObject unitRecord(const char* role, const QString& name, const QString& conversion)
{
    return QJsonObject{{QStringLiteral("Role"), QLatin1String(role)},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Conversion"), conversion}};
}

QJsonArray engineryUnits(const KestraIOChannelObject& channel)
{
    QJsonArray out;
    const int count = channel.attributes() ? channel.attributes()->get_engineryUnits().size() : 0;
    for (int i = 0; i < count; ++i) {
        if (channel.hasEUnitReader(i))
            out.append(unitRecord("Reader", channel.getEUnitName(i), channel.getEUnitReaderConversion(i)));
        if (channel.hasEUnitWriter(i))
            out.append(unitRecord("Writer", channel.getEUnitName(i), channel.getEUnitWriterConversion(i)));
    }
    return out;
}

} // namespace

void KestraIOPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    if (const auto* channel = dynamic_cast<const KestraIOChannelObject*>(provider()))
        setProperty("engineryUnits", engineryUnits(*channel));
    updateEntityInfo();
}

void KestraIOPvdCtrl::updateEntityInfo()
{
    const auto* channel = dynamic_cast<const KestraIOChannelObject*>(provider());
    if (channel && channel->attributes()) {
        const int number = channel->attributes()->get_channel();
        switch (channel->record()->get_type()) {
        case Zir::ProviderType::KestraRelaySingle: addInfo("barInspectorKestraIORelay", number); break;
        case Zir::ProviderType::KestraRelayGroup: addInfo("barInspectorKestraIOGroup", number); break;
        default: break;
        }
    }
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
