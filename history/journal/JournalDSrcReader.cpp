/*
 * Connects journal models with the stream of answers and live records. Each attached model gets a
 * random key and a writer; one map leads from model to key, the other from key to writer, and both
 * must change together. Incoming data is handed to a copied list of weak pointers, so a writer may
 * vanish while the others are being served. A writer leaves either through unsetJournalModel or
 * through forget, called from its own destructor.
 */
#include "history/journal/JournalDSrcReader.h"

#include "app/ChartProxies.h"
#include "app/ErrorBoundary.h"
#include "history/journal/IJournalModel.h"
#include "history/journal/JournalDSrcWriter.h"
#include "model/journal/IJournalRequester.h"

namespace Vesk::Orvel::Logic::Entities {

JournalDSrcReader::JournalDSrcReader(QObject* parent)
    : QObject(parent)
    , m_proxy(new System::JsonJournalProxy(this))
{
}

JournalDSrcReader::~JournalDSrcReader() = default;

JournalDSrcWriter* JournalDSrcReader::setJournalModel(QObject* model)
{
    auto* journal = dynamic_cast<IJournalModel*>(model);
    if (!journal || m_keys.contains(journal))
        return nullptr;
    const QUuid key = QUuid::createUuid();
    auto* writer = new JournalDSrcWriter(model, this, key);
    m_keys.insert(journal, key);
    m_writers.insert(key, writer);
    return writer;
}

bool JournalDSrcReader::unsetJournalModel(QObject* model)
{
    auto* journal = dynamic_cast<IJournalModel*>(model);
    const auto found = m_keys.find(journal);
    if (!journal || found == m_keys.end())
        return false;
    // The writer is taken out while the iterator still holds its key. Deletion is deferred because
    // this call may come from one of the writer's own signals; its later call to forget finds no
    // key and returns.
    const QPointer<JournalDSrcWriter> writer = m_writers.take(found.value());
    m_keys.erase(found);
    if (writer)
        writer->deleteLater();
    return true;
}

Zir::IJournalRequester* JournalDSrcReader::sender() const
{
    // A cast across to an unrelated base: it works because the parent assistant is both a QObject
    // and a requester.
    return dynamic_cast<Zir::IJournalRequester*>(parent());
}

void JournalDSrcReader::updateHistory(const QJsonArray& records, const QDateTime& time, const QUuid& key)
{
    runGuarded(QStringLiteral("journal answer"), [&] {
        // A model told of the change may let its writer go; the others still get the answer.
        const QList<QPointer<JournalDSrcWriter>> writers =
            key.isNull() ? m_writers.values() : QList<QPointer<JournalDSrcWriter>>{m_writers.value(key)};
        for (const QPointer<JournalDSrcWriter>& writer : writers)
            if (writer)
                writer->updateData(records, time);
    });
}

void JournalDSrcReader::updateCurrent(const QJsonObject& record, const QDateTime&, bool empty)
{
    // The channel's reset on a reconnect hands over an empty record: nothing happened then.
    if (empty)
        return;
    runGuarded(QStringLiteral("live journal record"), [&] {
        const QList<QPointer<JournalDSrcWriter>> writers = m_writers.values();
        for (const QPointer<JournalDSrcWriter>& writer : writers)
            if (writer)
                writer->append(record);
    });
}

void JournalDSrcReader::forget(const QUuid& key)
{
    if (m_writers.remove(key) == 0)
        return;
    // Searched by key, not by model: a writer deleted as a child goes in the model's ~QObject,
    // when the model can no longer be cast to IJournalModel.
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (it.value() == key) {
            m_keys.erase(it);
            return;
        }
    }
}

} // namespace Vesk::Orvel::Logic::Entities
