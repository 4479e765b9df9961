#include "LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/items/SynItem.h"

#include <QMutexLocker>

namespace LightTest {

namespace E = O::Logic::Entities;

void useMode(O::System::CoreOptions& options, Mode mode)
{
    switch (mode) {
    case Mode::Server:
        options.setProjectSrc(O::ProjectSrc::Sopra);
        break;
    case Mode::Demo:
    case Mode::DemoItems:
        options.setProjectSrc(O::ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(mode == Mode::DemoItems);
        break;
    case Mode::Broker:
    case Mode::BrokerItems:
        options.setProjectSrc(O::ProjectSrc::MQTT);
        options.setUseFerroProto(mode == Mode::BrokerItems);
        break;
    }
}

bool speaksItems(Mode mode)
{
    return mode == Mode::DemoItems || mode == Mode::BrokerItems;
}

std::unique_ptr<Record> record(const QString& type, int id, const QJsonObject& attributes, const QJsonValue& recipe)
{
    auto rec = std::make_unique<Record>();
    QJsonObject object{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(type).arg(id)},
                       {"type", type}};
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    if (!recipe.isUndefined())
        object.insert("recipe", recipe);
    rec->enginery.fill(object);
    return rec;
}

std::unique_ptr<E::EngineryObject> build(Record& rec, O::Synchronizer::INavoManager* manager)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case O::Zir::EngineryType::SwitchingLight:
        return std::make_unique<E::SwitchingLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::DimmingLight:
        return std::make_unique<E::DimmingLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::TunableWhiteLight:
        return std::make_unique<E::TunableWhiteLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::RgbLight:
        return std::make_unique<E::RgbLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::RgbwLight:
        return std::make_unique<E::RgbwLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::DynamicLight:
        return std::make_unique<E::DynamicLightObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::EmergencyUnit:
        return std::make_unique<E::EmergencyUnitObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::LightSensor:
        return std::make_unique<E::LightSensorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::PresenceSensor:
        return std::make_unique<E::PresenceSensorObject>(e, rec.providers, manager);
    default:
        return nullptr;
    }
}

E::ILightingObject* lighting(QObject* light)
{
    return dynamic_cast<E::ILightingObject*>(light);
}

O::Synchronizer::Value intValue(int value)
{
    O::Synchronizer::Value v;
    v.SetInt(value);
    return v;
}

O::Synchronizer::Value boolValue(bool value)
{
    O::Synchronizer::Value v;
    v.SetBool(value);
    return v;
}

O::Synchronizer::Value textValue(const QString& value)
{
    O::Synchronizer::Value v;
    v.SetString(value);
    return v;
}

O::Synchronizer::Value structValue(const QVector<int>& members)
{
    QVector<O::Synchronizer::Value> values;
    for (int member : members)
        values.append(intValue(member));
    O::Synchronizer::Value v;
    v.SetStruct(values);
    return v;
}

QVariant plain(const O::Synchronizer::Value& value)
{
    switch (value.GetType()) {
    case O::Synchronizer::Value::Bool:
        return value.GetBool();
    case O::Synchronizer::Value::Int:
        return value.GetInt();
    case O::Synchronizer::Value::Struct: {
        QVariantList members;
        for (const O::Synchronizer::Value& member : value.GetStruct())
            members.append(plain(member));
        return members;
    }
    default:
        return QVariant();
    }
}

void deliverVariable(BelvoTest::RecordingNavoManager& manager, int device, int index,
                     const O::Synchronizer::Value& value, bool valid)
{
    O::Synchronizer::Variable variable(quint32(device) * 256u + quint32(index));
    // Without the validity flag a variable carries no value.
    if (valid)
        variable.setVal(value);
    variable.setTimeStamp(QDateTime::currentDateTime());
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processVariable(variable);
}

void deliverState(BelvoTest::RecordingNavoManager& manager, int device, O::Rozodu::ClassId::Enum cls,
                  O::Rozodu::SynDataBase* data, bool preliminary)
{
    const QUuid key = QUuid::createUuid();
    O::Rozodu::SynItem item(&key, 0LL);
    item.setAction(O::Rozodu::Action::state);
    if (preliminary)
        item.setFlags(O::Rozodu::SynItem::Flags(O::Rozodu::ActionMode::preliminary));
    auto* address = new O::Rozodu::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(data);
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
}

Sent sent(const BelvoTest::RecordingNavoManager& manager)
{
    Sent out;
    const auto items = manager.synItems();
    out.items = items.size();
    if (!items.isEmpty())
        out.item = items.last()->save();
    for (const auto& send : manager.variableSends) {
        out.variables += send.variables.size();
        if (!send.variables.isEmpty()) {
            out.variableId = int(send.variables.last().getId());
            out.variableValue = plain(send.variables.last().getVal());
        }
    }
    return out;
}

} // namespace LightTest
