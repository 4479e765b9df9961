#pragma once

// The access, water and media devices of the security family as the registries build them, on
// the recording session manager, over the device helpers every live family shares (the lighting
// tests' fixture): devices, twins and subsystems from records, the type registrations, and a
// door-phone ring and an alert bar that record what reaches them.

#include "entities/lighting/LightFixture.h"

#include "app/IDoorphoneRing.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "model/Duvovodaz.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace MediaTest {

namespace O = Vesk::Orvel;

// The meta types and QML types of the app, the entity core and the security family.
void registerTypes();

// The live class of the record's type, built as the live registry builds it (a door phone with
// the camera given); null for a type of another family.
std::unique_ptr<O::Logic::Entities::EngineryObject>
build(LightTest::Record& rec, O::Synchronizer::INavoManager* manager,
      const QSharedPointer<O::Logic::Entities::EngineryObject>& camera = {});
// The device with the editor right installed unless told not to.
LightTest::Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager,
                         const QJsonObject& attributes = QJsonObject(), bool editor = true);
// The twin of the record's type, as the simulated registry builds it; null without one.
std::unique_ptr<O::Logic::Entities::EngineryCouple> buildTwin(LightTest::Record& rec,
                                                               O::Synchronizer::INavoManager* manager);

// A subsystem of location 4 over member devices, live or simulated as its type's class is; its
// own editor right installed; not attached.
struct Subsystem
{
    O::Zir::Duvovodaz record;
    O::Logic::Entities::DuvovodazShell::Members members;
    std::unique_ptr<O::Logic::Entities::DuvovodazShell> object;
    O::Logic::Entities::DuvovodazShell* operator->() const { return object.get(); }
};
// type: "Access", "Multiroom", "Water" or "Handling"; simulated builds the twin (Water,
// Handling) instead.
std::unique_ptr<Subsystem> subsystem(const QString& type, int id, const O::Logic::Entities::DuvovodazShell::Members& members,
                                     O::Synchronizer::INavoManager* manager, bool simulated = false);

// The door-phone ring of a test: installed while it lives, one "play" or "stop" per call.
class RecordingRing : public O::System::IDoorphoneRing
{
public:
    RecordingRing();
    ~RecordingRing() override;
    void playDoorphone(void* owner) override;
    void stopDoorphone(void* owner) override;

    QStringList calls;
    const void* lastOwner = nullptr;
};

// An alert bar that keeps one line per call: "add <key> <text key>", "delete <key>",
// "accept <key>".
class RecordingAlerts : public O::Logic::IAlertController
{
public:
    void addRawMessage(O::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                       const QDateTime&, const QDateTime&) override;
    void addKeyMessage(O::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                       const QDateTime&, const QDateTime& eventDate) override;
    void acceptMessage(O::Logic::Entities::IAlertNode*, const QString& key) override;
    void deleteMessage(O::Logic::Entities::IAlertNode*, const QString& key) override;
    void clearMessages() override;

    QStringList calls;
    QDateTime lastEventDate;
};

} // namespace MediaTest
