/*
 * Builds the access, water and media objects that tests work on, going from a JSON-filled record
 * through a switch on its type to the concrete class. The device helper wraps build and keeps
 * record and object together, while subsystem fills a record from the members it is given and
 * picks the shell class by type name and the simulated flag. A type with no class here gives a
 * null object rather than an error. The ring and alert recorders turn calls into text lines that a
 * test can compare in order.
 */
#include "MediaFixture.h"

#include "app/AppQml.h"
#include "app/values/QRGBBase.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/security/SecurityQml.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/TurnstileObject.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"

#include <QJsonArray>

namespace MediaTest {

namespace E = Vesk::Orvel::Logic::Entities;
using O::Zir::EngineryType;

void registerTypes()
{
    O::registerValueTypes();
    // Registered under this exact name because queued connections and QSignalSpy look argument
    // types up by name.
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    E::registerEntityCoreQmlTypes();
    E::registerSecurityQmlTypes();
}

// The object receives a pointer into rec, so keep rec in place for as long as the object may read
// it. The camera matters for a door phone only.
std::unique_ptr<E::EngineryObject> build(LightTest::Record& rec, O::Synchronizer::INavoManager* manager,
                                         const QSharedPointer<E::EngineryObject>& camera)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case EngineryType::Door:
        return std::make_unique<E::DoorObject>(e, rec.providers, manager);
    case EngineryType::Turnstile:
        return std::make_unique<E::TurnstileObject>(e, rec.providers, manager);
    // The three meter kinds share one class; the record passed along still tells them apart.
    case EngineryType::ColdWaterMeter:
    case EngineryType::HotWaterMeter:
    case EngineryType::WasteWaterMeter:
        return std::make_unique<E::WaterMeterObject>(e, rec.providers, manager);
    case EngineryType::Panel:
        return std::make_unique<E::PanelObject>(e, rec.providers, manager);
    case EngineryType::Camera:
        return std::make_unique<E::CameraObject>(e, rec.providers, manager);
    case EngineryType::DoorPhone:
        // The cast gives a null pointer when camera is empty or holds something other than a
        // CameraObject, and the door phone is then built without one.
        return std::make_unique<E::DoorPhoneObject>(e, qSharedPointerObjectCast<E::CameraObject>(camera),
                                                    rec.providers, manager);
    case EngineryType::Scenario:
        return std::make_unique<E::ScenarioObject>(e, rec.providers, manager);
    default:
        return nullptr;
    }
}

LightTest::Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager,
                         const QJsonObject& attributes, bool editor)
{
    LightTest::Device d;
    d.rec = LightTest::record(type, id, attributes);
    // No camera is passed on, so a door phone made here has none; call build directly to give it
    // one.
    d.object = MediaTest::build(*d.rec, manager);
    // For a type that build does not know, the object is null but the record is still returned.
    if (d.object && editor)
        d.object->invalidateAccessRights(false);
    return d;
}

std::unique_ptr<E::EngineryCouple> buildTwin(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case EngineryType::ColdWaterMeter:
    case EngineryType::HotWaterMeter:
    case EngineryType::WasteWaterMeter:
        return std::make_unique<E::WaterMeterCouple>(e, rec.providers, manager);
    case EngineryType::Scenario:
        return std::make_unique<E::ScenarioCouple>(e, rec.providers, manager);
    // Doors, cameras and the other types end here, so the caller has to expect null.
    default:
        return nullptr;
    }
}

std::unique_ptr<Subsystem> subsystem(const QString& type, int id, const E::DuvovodazShell::Members& members,
                                     O::Synchronizer::INavoManager* manager, bool simulated)
{
    auto s = std::make_unique<Subsystem>();
    QJsonArray ids;
    for (const auto& member : members)
        ids.append(member->devId());
    // The key pads the id to twelve decimal digits, so id 205 ends in 000000000205 and different
    // ids get different keys.
    s->record.fill(QJsonObject{{"id", id},
                               {"key", QStringLiteral("{00000010-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                               {"name", QStringLiteral("%1 %2").arg(type).arg(id)},
                               {"type", type},
                               {"locationID", 4},
                               {"engineries", ids}});
    // The shell is given the address of a record inside the heap-allocated Subsystem, so that
    // address survives returning the unique_ptr. Fields are destroyed in reverse order: the shell
    // first, then the members, then the record.
    s->members = members;
    const O::Zir::Duvovodaz* r = &s->record;
    // For Water and Handling the simulated case is tested first, or the plain one would take it.
    // The flag has no effect on Access and Multiroom, and an unknown type leaves the object null.
    if (type == "Access")
        s->object = std::make_unique<E::AccessObject>(r, s->members, manager);
    else if (type == "Multiroom")
        s->object = std::make_unique<E::MultiroomObject>(r, s->members, manager);
    else if (type == "Water" && simulated)
        s->object = std::make_unique<E::WaterCouple>(r, s->members, manager);
    else if (type == "Water")
        s->object = std::make_unique<E::WaterObject>(r, s->members, manager);
    else if (type == "Handling" && simulated)
        s->object = std::make_unique<E::HandlingCouple>(r, s->members, manager);
    else if (type == "Handling")
        s->object = std::make_unique<E::HandlingObject>(r, s->members, manager);
    if (s->object)
        s->object->invalidateAccessRights(false);
    return s;
}

RecordingRing::RecordingRing()
{
    O::SetDoorphoneRing(this);
}

RecordingRing::~RecordingRing()
{
    // Another ring may have been installed since; it stays in place, as only the ring currently
    // registered is removed.
    if (O::GetDoorphoneRing() == this)
        O::SetDoorphoneRing(nullptr);
}

void RecordingRing::playDoorphone(void* owner)
{
    calls << QStringLiteral("play");
    lastOwner = owner;
}

void RecordingRing::stopDoorphone(void* owner)
{
    calls << QStringLiteral("stop");
    lastOwner = owner;
}

void RecordingAlerts::addRawMessage(O::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                                    const QDateTime&, const QDateTime&)
{
    // Both values go into one arg call, so a percent sign inside the key is not taken for a
    // placeholder.
    calls << QStringLiteral("raw %1 %2").arg(key, text);
}

void RecordingAlerts::addKeyMessage(O::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                                    const QDateTime&, const QDateTime& eventDate)
{
    calls << QStringLiteral("add %1 %2").arg(key, text);
    // Raw messages leave this date untouched, so it belongs to the latest "add" line.
    lastEventDate = eventDate;
}

void RecordingAlerts::acceptMessage(O::Logic::Entities::IAlertNode*, const QString& key)
{
    calls << QStringLiteral("accept %1").arg(key);
}

void RecordingAlerts::deleteMessage(O::Logic::Entities::IAlertNode*, const QString& key)
{
    calls << QStringLiteral("delete %1").arg(key);
}

void RecordingAlerts::clearMessages()
{
    calls << QStringLiteral("clear");
}

} // namespace MediaTest
