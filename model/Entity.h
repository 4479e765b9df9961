#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/ZirEnums.h"
#include "model/ZirNode.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

// An entity of the project: a server, manager, provider, enginery or duvovodaz.
class Entity : public ZirKeyedNode
{
public:
    // Fills id, key, name and attributes; the type must already be read, since it picks the
    // class of the attributes.
    void fill(const QJsonObject& object) override;

    // A new, empty attributes record of the class the type selects, null when it has none.
    virtual Attributes* makeAttributes() const = 0;
    virtual QString entityName() const;

    const QString& get_name() const { return m_name; }
    void set_name(const QString& name) { m_name = name; }

    const Attributes* get_attributes() const { return m_attributes.constData(); }
    // Detaches shared attributes first, so a change stays in this record.
    Attributes* get_attributes() { return m_attributes.data(); }
    void set_attributes(Attributes* attributes) { m_attributes = attributes; }

    // The attributes as the class T, null when there are none or they are of another class.
    template<class T>
    const T* attributesAs() const { return dynamic_cast<const T*>(m_attributes.constData()); }

protected:
    QString m_name;
    QSharedDataPointer<Attributes> m_attributes;
};

// The "type" text of an entity element (required); an absent key reads as an empty text.
QString entityTypeText(const QJsonObject& object);

template<class TypeEnum>
int readType(const QJsonObject& object)
{
    return int(strToEnum<TypeEnum>(entityTypeText(object)));
}

// An entity record of one kind with its type enumeration.
template<class T, EntityType::Enum E, class TypeEnum>
class EntityTemplate : public Entity, public JsonObject<T>
{
public:
    using Type = typename TypeEnum::Enum;
    static constexpr EntityType::Enum kind = E;

    void fill(const QJsonObject& object) override
    {
        m_type = Type(readType<TypeEnum>(object));
        Entity::fill(object);
    }

    Type get_type() const { return m_type; }
    void set_type(Type type) { m_type = type; }

protected:
    Type m_type = Type(-1);
};

template<class T, EntityType::Enum E, class TypeEnum>
class HardwareTemplate : public EntityTemplate<T, E, TypeEnum>
{
};

template<class T, EntityType::Enum E, class TypeEnum>
class EquipmentTemplate : public EntityTemplate<T, E, TypeEnum>
{
};

} // namespace Vesk::Orvel::Zir
