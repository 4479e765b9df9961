#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QVector>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"
#include "model/auth/Hash.h"

// The permission tree of one project as the cloud service hands it to a signed-in user. Its
// lists keep the JSON order, and a JSON null element stays an empty slot, so positions equal
// the array indices.
namespace Vesk::Orvel::Auth {

// The user's own root and home location; a negative id means the project's own.
class Header : public JsonItem, public JsonObject<Header>
{
public:
    ~Header() override;
    void fill(const QJsonObject& object) override;

    int rootLocationId = 0;
    int homeLocationId = 0;
};

class AccessRightsDesc : public JsonItem
{
public:
    ~AccessRightsDesc() override;
    void fill(const QJsonObject& object) override;

    AccessRights::Enum accessRights = AccessRights::None;
};

// Rights on one piece of equipment.
class EngineryIDConstraint : public AccessRightsDesc, public JsonObject<EngineryIDConstraint>
{
public:
    ~EngineryIDConstraint() override;
    void fill(const QJsonObject& object) override;

    int engineryID = 0;
};

// Rights on one kind of equipment inside a subsystem kind.
class EngineryTypeConstraint : public AccessRightsDesc, public JsonObject<EngineryTypeConstraint>
{
public:
    ~EngineryTypeConstraint() override;
    void fill(const QJsonObject& object) override;

    Zir::EngineryType::Enum engineryType = Zir::EngineryType::SwitchingLight;
    QVector<QSharedDataPointer<EngineryIDConstraint>> constraints;
};

// Rights on one kind of subsystem inside a location.
class DuvovodazTypeConstraint : public AccessRightsDesc, public JsonObject<DuvovodazTypeConstraint>
{
public:
    ~DuvovodazTypeConstraint() override;
    void fill(const QJsonObject& object) override;

    Zir::DuvovodazType::Enum duvovodazType = Zir::DuvovodazType::Lighting;
    QVector<QSharedDataPointer<EngineryTypeConstraint>> constraints;
};

// Rights on one location.
class LocationIDConstraint : public AccessRightsDesc, public JsonObject<LocationIDConstraint>
{
public:
    ~LocationIDConstraint() override;
    void fill(const QJsonObject& object) override;

    int locationID = 0;
    QVector<QSharedDataPointer<DuvovodazTypeConstraint>> constraints;
};

class Root : public HashDesc, public JsonObject<Root>
{
public:
    ~Root() override;
    void fill(const QJsonObject& object) override;

    const Header* get_header() const { return m_header.constData(); }

    QVector<QSharedDataPointer<LocationIDConstraint>> constraints;

private:
    QSharedDataPointer<Header> m_header;
};

} // namespace Vesk::Orvel::Auth
