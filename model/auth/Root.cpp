/*
 * Reads the permission tree from JSON. Constraints nest four deep: location, duvovodaz type,
 * enginery type and enginery id. Each level reads its access rights through AccessRightsDesc, then
 * its own key, and all but the innermost read a list of child constraints, which Linker later
 * indexes.
 */
#include "model/auth/Root.h"

#include "app/json/JsonReaders.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Auth {

namespace Read = Zir::Read;

Header::~Header() = default;

void Header::fill(const QJsonObject& object)
{
    rootLocationId = getField<int>(object, "rootLocationId", true);
    homeLocationId = getField<int>(object, "homeLocationId", true);
}

AccessRightsDesc::~AccessRightsDesc() = default;

void AccessRightsDesc::fill(const QJsonObject& object)
{
    accessRights = getField<AccessRights>(object, "accessRights", true);
}

EngineryIDConstraint::~EngineryIDConstraint() = default;

void EngineryIDConstraint::fill(const QJsonObject& object)
{
    // The override hides the base version, so without this call accessRights would not be read;
    // the other constraint levels do the same.
    AccessRightsDesc::fill(object);
    // Innermost level: there is no child list to read.
    engineryID = getField<int>(object, "engineryID", true);
}

EngineryTypeConstraint::~EngineryTypeConstraint() = default;

void EngineryTypeConstraint::fill(const QJsonObject& object)
{
    AccessRightsDesc::fill(object);
    engineryType = getField<Zir::EngineryType>(object, "engineryType", true);
    Read::records(object, "constraints", constraints);
}

DuvovodazTypeConstraint::~DuvovodazTypeConstraint() = default;

void DuvovodazTypeConstraint::fill(const QJsonObject& object)
{
    AccessRightsDesc::fill(object);
    duvovodazType = getField<Zir::DuvovodazType>(object, "duvovodazType", true);
    Read::records(object, "constraints", constraints);
}

LocationIDConstraint::~LocationIDConstraint() = default;

void LocationIDConstraint::fill(const QJsonObject& object)
{
    AccessRightsDesc::fill(object);
    locationID = getField<int>(object, "locationID", true);
    Read::records(object, "constraints", constraints);
}

Root::~Root() = default;

void Root::fill(const QJsonObject& object)
{
    // The tree carries its own hash and status, read by the same code as the answer to the hash
    // query.
    HashDesc::fill(object);
    Read::record(object, "header", m_header);
    Read::records(object, "constraints", constraints);
}

} // namespace Vesk::Orvel::Auth
