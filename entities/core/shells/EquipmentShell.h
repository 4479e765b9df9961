#pragma once

#include "entities/core/base/IEquipment.h"
#include "sync/variables/IVariableProcessor.h"

#include <QSet>
#include <QVector>

class QColor;
class QDateTime;
class QJsonObject;

namespace Vesk::Orvel::Synchronizer {
class Value;
class Variable;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

// An equipment that also exchanges legacy variables: id = entity id * 256 + index, with the
// plain entity id whatever devClassId() says.
class EquipmentShell : public IEquipment, public Synchronizer::IVariableProcessor
{
    Q_OBJECT
public:
    EquipmentShell(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager);
    ~EquipmentShell() override;

    void ProcessVariable(const Synchronizer::Variable& variable, bool isFirst) override;
    // index: the low 8 bits of the variable id; hasValue: the variable's validity flag.
    virtual void processVariableLow(unsigned int index, bool hasValue, const Synchronizer::Value& value,
                                    const QDateTime& timestamp, bool isFirst);

    void listenVariable(int index);
    // Only a registration this shell made, and still holds, is removed.
    void shutdownVariable(int index);

    void sendVariables(const QVector<Synchronizer::Variable>& variables, bool isRequest, bool isRawData);
    void sendInt(int index, int value);
    void sendBool(int index, bool value);
    // The compact JSON text, as a request.
    void sendJsonObject(int index, const QJsonObject& object);
    // Channels as percentages (red, green, blue), then the level when given.
    void sendColor(int index, const QColor& colour);
    void sendColor(int index, const QColor& colour, int level);

private:
    void sendValue(int index, const Synchronizer::Value& value, bool isRequest);

    QSet<uint> m_variables;
};

} // namespace Vesk::Orvel::Logic::Entities
