#pragma once

#include <memory>

// The air-handling family's live classes as the live registry's factory builds them, on the
// recording session manager, and the pieces its tests read back. Records, deliveries and the
// reading of what was sent are those every live device shares, from the lighting tests' fixture.

#include "entities/lighting/LightFixture.h"

#include "entities/core/alerts/IAlertController.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/tiers/EngineryObject.h"

#include <QJsonObject>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QString>
#include <QVector>

class QQmlEngine;

namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace VentTest {

namespace O = Vesk::Orvel;

// A live factory that holds the family's classes and nothing else.
const O::Logic::Entities::EntityFactory& factory();

// The family's class of the record's type, built by the factory (a ventilation unit with the
// given members); null for a type the family does not build.
QSharedPointer<O::Logic::Entities::EngineryObject> construct(LightTest::Record& rec, O::Synchronizer::INavoManager* manager,
                                                         O::Logic::Entities::MemberList* members = nullptr);
// Built on a loader thread and moved to the calling thread, as the live registry does.
QSharedPointer<O::Logic::Entities::EngineryObject> constructOnLoaderThread(LightTest::Record& rec,
                                                                       O::Synchronizer::INavoManager* manager);

// The record and the device built from it, with the editor right installed unless told not to.
struct Device
{
    std::unique_ptr<LightTest::Record> rec;
    QSharedPointer<O::Logic::Entities::EngineryObject> object;
    O::Logic::Entities::EngineryObject* operator->() const { return object.data(); }
};
Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor = true,
              const QJsonObject& attributes = QJsonObject());

// The class ids 1090000..1092499 the variable manager has a reader for under the id, ascending,
// and whether any legacy variable of the id is registered.
QVector<int> readClasses(BelvoTest::RecordingNavoManager& manager, int id);
bool anyVariable(BelvoTest::RecordingNavoManager& manager, int id);

// Empty when the device was born with one reference and exactly the expected readers, a second
// reference and its release change nothing, the last release takes every reader back, and no
// legacy variable was ever registered; else what went otherwise.
QString schemeFault(O::Logic::Entities::EngineryObject& device, BelvoTest::RecordingNavoManager& manager,
                    const QVector<int>& expected);

// An events bar that keeps the key messages shown now (key to text key) and every key added and
// deleted, in order.
class Alerts : public O::Logic::IAlertController
{
public:
    QMap<QString, QString> shown;
    QStringList added;
    QStringList deleted;
    void addRawMessage(O::Logic::Entities::IAlertNode*, const QString&, bool, const QString&, const QDateTime&,
                       const QDateTime&) override
    {
    }
    void addKeyMessage(O::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                       const QDateTime&, const QDateTime&) override
    {
        added.append(key);
        shown.insert(key, text);
    }
    void acceptMessage(O::Logic::Entities::IAlertNode*, const QString&) override {}
    void deleteMessage(O::Logic::Entities::IAlertNode*, const QString& key) override
    {
        deleted.append(key);
        shown.remove(key);
    }
    void clearMessages() override { shown.clear(); }
};

// The "value" member of the one item sent, with the item's class id and action, or a
// description of what else was sent.
struct Command
{
    int items = 0;
    int cls = 0;
    QString action;
    bool withPath = false;
    QJsonValue value;
};
Command command(const BelvoTest::RecordingNavoManager& manager);

// The meta and QML types the family's tests reach from QML and through channels.
void registerTypes();
// A QML document of `body` inside a QtObject with the program's module imported; null, its
// errors logged, when it does not build.
std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body);

} // namespace VentTest
