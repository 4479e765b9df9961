#include "ui/inspector/hardware/KestraIOPvdCtrl.h"

#include "entities/hardware/live/KestraIOChannelObject.h"

#include <QJSEngine>
#include <QJSValue>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::KestraIOChannelObject;

// Straight into script values in the page's engine, for the engine to take as they are rather
// than convert a JSON copy.
QJSValue unitRecord(QJSEngine& engine, const QString& role, const QString& name, const QString& conversion)
{
    static const QString roleKey = QStringLiteral("Role");
    static const QString nameKey = QStringLiteral("Name");
    static const QString conversionKey = QStringLiteral("Conversion");
    QJSValue out = engine.newObject();
    out.setProperty(roleKey, role);
    out.setProperty(nameKey, name);
    out.setProperty(conversionKey, conversion);
    return out;
}

QJSValue engineryUnits(QJSEngine& engine, const KestraIOChannelObject& channel)
{
    static const QString reader = QStringLiteral("Reader");
    static const QString writer = QStringLiteral("Writer");
    QJSValue out = engine.newArray();
    quint32 at = 0;
    const int count = channel.attributes() ? channel.attributes()->get_engineryUnits().size() : 0;
    for (int i = 0; i < count; ++i) {
        if (channel.hasEUnitReader(i))
            out.setProperty(at++, unitRecord(engine, reader, channel.getEUnitName(i), channel.getEUnitReaderConversion(i)));
        if (channel.hasEUnitWriter(i))
            out.setProperty(at++, unitRecord(engine, writer, channel.getEUnitName(i), channel.getEUnitWriterConversion(i)));
    }
    return out;
}

} // namespace

void KestraIOPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    const auto* channel = dynamic_cast<const KestraIOChannelObject*>(provider());
    if (QJSEngine* engine = qjsEngine(this); channel && engine)
        setProperty("engineryUnits", QVariant::fromValue(engineryUnits(*engine, *channel)));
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
