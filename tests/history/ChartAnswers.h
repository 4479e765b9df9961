#pragma once

#include "packets/classid/ClassId.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace Vesk::Orvel::Synchronizer {
class VariableManager;
} // namespace Vesk::Orvel::Synchronizer

namespace BelvoTest::ChartAnswers {

// A chart answer as the history server writes it; a null key leaves "key" out.
QJsonObject answer(const QString& algorithm, const QString& encoding, const QJsonValue& data,
                   const QUuid& key = QUuid());

// A state item of the entity's chart function with the answer as its JSON object, handed to
// the variable manager as the session hands incoming items.
void deliver(Vesk::Orvel::Synchronizer::VariableManager& manager, int entity, const QString& tag,
             const QJsonObject& answer, const QDateTime& time = QDateTime::currentDateTime(),
             Vesk::Orvel::Rozodu::ClassId::Enum cls = Vesk::Orvel::Rozodu::ClassId::TemperatureSensor_Chart);

} // namespace BelvoTest::ChartAnswers
