#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/items/JIItemReader.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QJsonObject>
#include <QUuid>
#include <QStringList>
#include <QVector>

#include <memory>
#include <thread>

namespace EntityTest {

// Keeps what it is given; the items themselves belong to the dispatcher.
class RecordingReader : public Vesk::Orvel::Rozodu::JIItemReader
{
public:
    explicit RecordingReader(Vesk::Orvel::Rozodu::ClassId::Enum cls) { setClsId(cls); }
    void ProcessSynItem(const Vesk::Orvel::Rozodu::SynItem* item) override;
    void ProcessAckItem(const Vesk::Orvel::Rozodu::AckItem* item) override;

    QVector<QJsonObject> syn;
    QVector<QJsonObject> ack;
};

// The smallest concrete device: readers for the given classes, the given variable indices and
// one topic per tail (or "<prefix>/<project>/<id>/#" without tails). It takes its first
// reference as the last step of its constructor, as every concrete entity does.
class TestDevice : public Vesk::Orvel::Logic::Entities::EquipmentShell
{
    Q_OBJECT
public:
    TestDevice(int id, Vesk::Orvel::Synchronizer::INavoManager* manager,
               const QVector<Vesk::Orvel::Rozodu::ClassId::Enum>& classes, const QVector<int>& variables,
               const QStringList& tails = {}, const QString& name = QStringLiteral("device"));

    int entityType() const override { return 8; }
    int group() const override { return 0; }
    QStringList buildTopics(int projectId, const QStringList& tails) const override;
    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool hasValue, const Vesk::Orvel::Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    void addEntry(int index, bool valid) { addValidity(index, valid); }

    struct Received
    {
        unsigned int index;
        bool hasValue;
        int value;
        QDateTime timestamp;
        bool isFirst;
    };
    QVector<Received> received;
    std::vector<std::unique_ptr<RecordingReader>> readers;
    QVector<int> variables;
    QStringList tails;
    // Whether the variable manager's lock was held when the count first reached 1.
    bool lockedAtFirstReference = false;
};

// A device of a project as the live registry builds it: it takes its first reference at birth,
// listens to its class while referenced, and switches on or off by a set item.
class ListeningEnginery : public Vesk::Orvel::Logic::Entities::EngineryObject
{
    Q_OBJECT
public:
    int addRef() override;
    int release() override;
    // Sends the set item under `key` and returns it.
    QUuid switchTo(bool on, const QUuid& key = QUuid::createUuid());

    RecordingReader reader;

protected:
    ListeningEnginery(const Vesk::Orvel::Zir::Enginery* record, const Providers& providers,
                      Vesk::Orvel::Synchronizer::INavoManager* manager, Vesk::Orvel::Rozodu::ClassId::Enum cls);

private:
    const Vesk::Orvel::Rozodu::ClassId::Enum m_cls;
};

} // namespace EntityTest
