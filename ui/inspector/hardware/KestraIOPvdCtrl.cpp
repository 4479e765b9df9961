#include "ui/inspector/hardware/KestraIOPvdCtrl.h"

#include "entities/hardware/live/KestraIOChannelObject.h"

#include <QStringList>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::KestraIOChannelObject;

// Three texts a record, role, name and conversion, for the page's setUnits() to make the records
// from: objects made by the page's own script come out cheaper than ones set field by field
// from here.
QStringList unitTexts(const KestraIOChannelObject& channel)
{
    static const QString reader = QStringLiteral("Reader");
    static const QString writer = QStringLiteral("Writer");
    QStringList out;
    const int count = channel.attributes() ? channel.attributes()->get_engineryUnits().size() : 0;
    out.reserve(6 * count);
    for (int i = 0; i < count; ++i) {
        if (channel.hasEUnitReader(i))
            out << reader << channel.getEUnitName(i) << channel.getEUnitReaderConversion(i);
        if (channel.hasEUnitWriter(i))
            out << writer << channel.getEUnitName(i) << channel.getEUnitWriterConversion(i);
    }
    return out;
}

} // namespace

void KestraIOPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    if (const auto* channel = dynamic_cast<const KestraIOChannelObject*>(provider()))
        QMetaObject::invokeMethod(this, "setUnits", Q_ARG(QVariant, unitTexts(*channel)));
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
