/*
 * Gives lighting providers class ids that follow from their records. The provider type's enum key
 * plus a suffix is looked up by name in the class id enum: TypedProvider uses an empty suffix for
 * self(), DaliLightingUnits one suffix for each of five units. addDaliClasses() puts the finished
 * classes into a factory under entity class names.
 */
#include "DaliLights.h"

#include "entities/core/registry/EntityFactory.h"
#include "model/Provider.h"

#include <QMetaEnum>

namespace RegistryTest {

namespace {

// "<provider type><function>", or 0 when the family has no such function.
R::ClassId::Enum classOf(const Vesk::Orvel::Zir::Provider* record, const char* function)
{
    const QByteArray type = QMetaEnum::fromType<Vesk::Orvel::Zir::ProviderType::Enum>().valueToKey(record->get_type());
    bool ok = false;
    // A type whose key is "X" asks for "X_Groups"; if the enum lacks that key, ok is false and the
    // id becomes 0.
    const int cls = QMetaEnum::fromType<R::ClassId::Enum>().keyToValue(type + function, &ok);
    return ok ? R::ClassId::Enum(cls) : R::ClassId::Enum(0);
}

} // namespace

DaliLightingUnits::DaliLightingUnits(const Vesk::Orvel::Zir::Provider* record)
{
    m_groups.setClsId(classOf(record, "_Groups"));
    m_minLevel.setClsId(classOf(record, "_MinLevelRaw"));
    m_maxLevel.setClsId(classOf(record, "_MaxLevelRaw"));
    m_fadeTime.setClsId(classOf(record, "_FadeTime"));
    m_dimmingCurve.setClsId(classOf(record, "_DimmingCurve"));
}

TypedProvider::TypedProvider(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager)
    : ProviderObject(record, manager), m_family(classOf(record, ""))
{
}

DaliLight::DaliLight(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager)
    : TypedProvider(record, manager), DaliLightingUnits(record)
{
}

UnboundLight::UnboundLight(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager)
    : TypedProvider(record, manager), DaliLightingUnits(record)
{
}

// These must come before addGenericClasses(), which passes over names the factory already holds.
void addDaliClasses(Vesk::Orvel::Logic::Entities::EntityFactory& factory)
{
    factory.add<DaliLight>("JointDaliDmRlObject");
    factory.add<DaliLight>("VintraDmRlObject");
    factory.add<DaliSensor>("JointDali2LSObject");
    factory.add<UnboundLight>("KnxDmRlObject");
}

} // namespace RegistryTest
