/*
 * Implements devices for tests that listen only while they are referenced. When the count reaches
 * 1, addRef registers readers, variables and topics, and when it returns to 0, release takes the
 * same ones away. Whatever arrives in between is appended to lists that a test can read later.
 */
#include "entities/base/TestDevice.h"

#include "packets/items/AckItem.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

using namespace Vesk::Orvel;

namespace EntityTest {

void RecordingReader::ProcessSynItem(const Rozodu::SynItem* item)
{
    // Saved as JSON at once, so the record does not depend on how long the item lives.
    syn.append(item->save());
}

void RecordingReader::ProcessAckItem(const Rozodu::AckItem* item)
{
    ack.append(item->save());
}

TestDevice::TestDevice(int id, Synchronizer::INavoManager* manager, const QVector<Rozodu::ClassId::Enum>& classes,
                       const QVector<int>& variableIndices, const QStringList& topicTails, const QString& name)
    : EquipmentShell(id, QUuid::createUuid(), name, manager)
    , variables(variableIndices)
    , tails(topicTails)
{
    for (Rozodu::ClassId::Enum cls : classes)
        readers.push_back(std::make_unique<RecordingReader>(cls));
    // Must come after the readers are built: the first reference makes addRef walk them, and a
    // reader added later would not be registered.
    referenceFromBirth();
}

QStringList TestDevice::buildTopics(int projectId, const QStringList& topicTails) const
{
    // For project 2 and tails "a" and "b" this gives "Test/2/<id>/a" and "Test/2/<id>/b", with
    // devClassId() as the id.
    const QString stem = QStringLiteral("Test/%1/%2").arg(projectId).arg(devClassId());
    if (topicTails.isEmpty())
        return {stem + QStringLiteral("/#")};
    QStringList topics;
    for (const QString& tail : topicTails)
        topics.append(stem + QLatin1Char('/') + tail);
    return topics;
}

int TestDevice::addRef()
{
    const int count = EquipmentShell::addRef();
    // Further references change only the count; registering again would double the listeners.
    if (count != 1)
        return count;
    if (navoManager()) {
        // Another thread can take a recursive mutex only when nobody holds it.
        QRecursiveMutex& mutex = navoManager()->variableManager().mutex();
        // The probe needs its own thread, since tryLock would succeed on the thread that already
        // holds a recursive mutex. It unlocks what it took, and the join makes the flag ready to
        // read.
        std::thread probe([&] {
            lockedAtFirstReference = !mutex.tryLock(0);
            if (!lockedAtFirstReference)
                mutex.unlock();
        });
        probe.join();
    }
    for (const auto& reader : readers)
        listen(reader.get());
    for (int index : qAsConst(variables))
        listenVariable(index);
    mqttSubsribe(tails);
    return count;
}

int TestDevice::release()
{
    const int count = EquipmentShell::release();
    // Mirrors addRef, so a device can be referenced again after its last release.
    if (count != 0)
        return count;
    for (const auto& reader : readers)
        shutdown(reader.get());
    for (int index : qAsConst(variables))
        shutdownVariable(index);
    mqttUnsubsribe(tails);
    return count;
}

void TestDevice::processVariableLow(unsigned int index, bool hasValue, const Synchronizer::Value& value,
                                    const QDateTime& timestamp, bool isFirst)
{
    // A value that is not an Int is recorded as -1, so a test should not use -1 as a real value.
    received.append({index, hasValue, value.GetType() == Synchronizer::Value::Int ? value.GetInt() : -1, timestamp,
                     isFirst});
}

ListeningEnginery::ListeningEnginery(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager, Rozodu::ClassId::Enum cls)
    : EngineryObject(record, providers, manager), reader(cls), m_cls(cls)
{
    referenceFromBirth();
}

int ListeningEnginery::addRef()
{
    const int count = EngineryObject::addRef();
    if (count == 1)
        listen(int(m_cls), &reader);
    return count;
}

int ListeningEnginery::release()
{
    const int count = EngineryObject::release();
    if (count == 0)
        shutdown(int(m_cls));
    return count;
}

QUuid ListeningEnginery::switchTo(bool on, const QUuid& key)
{
    // The caller's key goes into the item and is returned, so a test can match a later answer to
    // this command.
    auto* item = new Rozodu::SynItem(&key, 0LL);
    item->setAction(Rozodu::Action::set);
    item->set_address(makeAddress(m_cls, false));
    item->set_data(Rozodu::createAtom(on));
    sendBundle({item});
    return key;
}

} // namespace EntityTest
