#pragma once

// Generic devices and their twins as the registries build them, on the recording session
// manager, and the items the generic tests hand them. Items go in through their JSON form, so that
// tags, flags, senders and values of the wrong shape pass the packet model's own reader first.

#include "entities/generic/GenericLayouts.h"
#include "entities/lighting/LightFixture.h"
#include "packets/items/Action.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <memory>

namespace Vesk::Orvel::Rozodu {
class NamedValue;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryCouple;
class IGenericObject;
class IJenericCouple;
} // namespace Vesk::Orvel::Logic::Entities

namespace GenericTest {

namespace O = Vesk::Orvel;

// A kind of the family by its enginery type's name: the two functions every kind has and its
// own, in registration order; whether the live device is valid before anything arrives (its
// functions are keyed channels), and the own functions its twin does without.
struct Kind
{
    QString type;
    O::Logic::Entities::GenericLayout::Kind base;
    QVector<int> own;
    bool validAtBirth = false;
    QVector<int> liveOnly;

    // Title, surfaces, then the own functions.
    QVector<int> functions() const;
    // The same for the twin.
    QVector<int> twinFunctions() const;
};
// Every device kind of the family.
QVector<Kind> kinds();
Kind kind(const QString& type);

// The live class or the twin of a record of the family, as the registries build them.
std::unique_ptr<O::Logic::Entities::EngineryObject> buildLive(LightTest::Record& rec,
                                                              O::Synchronizer::INavoManager* manager);
std::unique_ptr<O::Logic::Entities::EngineryCouple> buildTwin(LightTest::Record& rec,
                                                              O::Synchronizer::INavoManager* manager);
O::Logic::Entities::IGenericObject* generic(QObject* device);
O::Logic::Entities::IJenericCouple* genericTwin(QObject* twin);

// A state item for a function in its JSON form, without data: its tag when not null, its action
// flags (ActionMode values or'ed), its sender's display name when not empty.
QJsonObject state(int device, int cls, const QString& tag = QString(), int modes = 0,
                  const QString& sender = QString());
// The same item carrying {"value": value}.
QJsonObject withValue(QJsonObject item, const QJsonValue& value);
// Read as the session reads it, then dispatched to whatever is registered for its address.
void deliver(BelvoTest::RecordingNavoManager& manager, const QJsonObject& item);
// A state item carrying {"value": value} for a function, delivered so.
void deliverValue(BelvoTest::RecordingNavoManager& manager, int device, int cls, const QJsonValue& value,
                  const QString& tag = QString(), int modes = 0);

// A request to a twin as the gateway hands it on: the action at the function, with {"value": value}
// unless the value is undefined, tagged when the tag is not null; returns the request's key.
QUuid request(BelvoTest::RecordingNavoManager& manager, int device, int cls, O::Rozodu::Action::Enum action,
              const QJsonValue& value = QJsonValue(QJsonValue::Undefined), const QString& tag = QString());

// The records of a keyed channel of JSON values, "name=JSON" each in the channel's order, "!" after
// the record of an invalid item.
QString namedText(const QList<O::Rozodu::NamedValue>& list);

// The meta types and QML types of the app, the entity core, the history layer and the generic family.
void registerGenericTypes();

} // namespace GenericTest
