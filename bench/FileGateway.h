#pragma once

// One in-process gateway serving a project from a file, read and written as the session does,
// for the benches that time commands through it against bare units registered in its variable
// manager.

#include "SideBySide.h"
#include "packets/classid/ClassId.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "support/ZipArchive.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/VariableManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

#include <benchmark/benchmark.h>

#include <string>

#include <memory>
#include <vector>

namespace BelvoBench {

// A project archive of project 1 under the caption, with these device records.
inline QByteArray twinProject(const char* caption, const QJsonArray& engineries)
{
    const QJsonObject header{{"version", "4.2"}, {"project", QJsonObject{{"id", 1}, {"name", caption}}}};
    QMap<QString, QByteArray> members;
    members["header.json"] = QJsonDocument(QJsonObject{{"header", header}}).toJson(QJsonDocument::Compact);
    members["engineries.json"] = QJsonDocument(QJsonObject{{"engineries", engineries}}).toJson(QJsonDocument::Compact);
    return BelvoTest::zipArchive(members);
}

// Command items in their wire form, one ROZODU_SYN packet each, as the session writes them.
class SynPackets
{
public:
    SynPackets()
    {
        m_buffer.open(QIODevice::ReadWrite);
        m_writer.setDevice(&m_buffer);
    }
    ~SynPackets() { m_writer.unsetDevice(); }

    // Takes the item over.
    QByteArray packet(Vesk::Orvel::Rozodu::SynItem* item)
    {
        using namespace Vesk::Orvel::Synchronizer;
        m_buffer.buffer().clear();
        m_buffer.seek(0);
        m_writer.writeHeader(m_writer.nextHeader(LNavoPacketType::ROZODU_SYN, 0));
        m_writer.writeBlobData(Vesk::Orvel::Rozodu::prepare({item}, false));
        return m_buffer.data();
    }

private:
    QBuffer m_buffer;
    Vesk::Orvel::Synchronizer::LNavoStreamWrapper m_writer;
};

class FileGateway
{
public:
    explicit FileGateway(const QByteArray& archive)
    {
        using namespace Vesk::Orvel::Synchronizer;
        const QString path = m_dir.filePath(QStringLiteral("project.cvp"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) < 0)
            qFatal("the project could not be written");
        file.close();
        m_service.start(PnxSrcType::FILE, path, QString(), false, 1, QIODevice::ReadWrite | QIODevice::Unbuffered);
        if (m_service.state() != QAbstractService::RunningState)
            qFatal("the project did not start");
    }

    Vesk::Orvel::Synchronizer::QPnxService& service() { return m_service; }

    // Every packet written, then read by the gateway as its input tape announces them.
    void send(const QVector<QByteArray>& packets)
    {
        for (const QByteArray& packet : packets)
            m_service.write(packet);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // Hands every answer that has fallen due to the (unread) session side.
    void release()
    {
        m_service.processVarDelayConveyor();
        m_service.processJktDelayConveyor();
        m_service.readAll();
    }

    int pending() const
    {
        return m_service.pendingVariables() + m_service.pendingAcknowledgements() + m_service.pendingStateItems();
    }

private:
    QTemporaryDir m_dir;
    Vesk::Orvel::Synchronizer::QPnxService m_service;
};

// Simulated units of type U registered in a gateway under (id, cls) for the ids 1..count,
// answering through it: what a twin's unit does, without the twin.
template<class U>
class BareUnits
{
public:
    BareUnits(FileGateway& gateway, int count, Vesk::Orvel::Rozodu::ClassId::Enum cls)
        : m_manager(gateway.service().variableManager())
        , m_cls(cls)
    {
        QMutexLocker lock(&m_manager.mutex());
        for (int i = 1; i <= count; ++i) {
            auto unit = std::make_unique<U>();
            unit->setClsId(cls);
            unit->link(&gateway.service());
            m_manager.registerClassId(qMakePair(i, int(cls)), unit.get());
            m_units.push_back(std::move(unit));
        }
    }
    ~BareUnits()
    {
        QMutexLocker lock(&m_manager.mutex());
        for (size_t i = 1; i <= m_units.size(); ++i)
            m_manager.unregisterClassId(qMakePair(int(i), int(m_cls)));
    }

    U& unit(int id) { return *m_units.at(size_t(id - 1)); }

private:
    Vesk::Orvel::Synchronizer::VariableManager& m_manager;
    Vesk::Orvel::Rozodu::ClassId::Enum m_cls;
    std::vector<std::unique_ptr<U>> m_units;
};

// The same command packets to the twins' gateway and to the bare units' in turn, the one first
// that went second last time, timed on this thread's processor clock from the packets written
// to every answer queued; the answers (due 1.2 s after their command) released untimed after
// each round. Counters: the medians "twins_ms" and "bare_ms", "twins/bare", and the answers
// each side queued per command ("twin_answers_per_<command>", "bare_answers_per_<command>").
inline void alternateCommands(benchmark::State& state, FileGateway& twins, FileGateway& bare,
                              const QVector<QByteArray>& packets, const std::string& command)
{
    std::vector<double> twinTimes, bareTimes;
    int twinAnswers = 0, bareAnswers = 0;
    bool twinFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool twin = (k == 0) == twinFirst;
            FileGateway& gateway = twin ? twins : bare;
            const int before = gateway.pending();
            const double start = threadSeconds();
            gateway.send(packets);
            (twin ? twinTimes : bareTimes).push_back((threadSeconds() - start) * 1e3);
            (twin ? twinAnswers : bareAnswers) = gateway.pending() - before;
        }
        twinFirst = !twinFirst;
        state.PauseTiming();
        QThread::msleep(1300);
        twins.release();
        bare.release();
        state.ResumeTiming();
    }
    const double twinMs = medianOf(twinTimes), bareMs = medianOf(bareTimes);
    state.counters["twins_ms"] = twinMs;
    state.counters["bare_ms"] = bareMs;
    if (bareMs > 0)
        state.counters["twins/bare"] = twinMs / bareMs;
    // Two answers per command on both sides (an acknowledgement and a state) when all answered.
    state.counters["twin_answers_per_" + command] = double(twinAnswers) / packets.size();
    state.counters["bare_answers_per_" + command] = double(bareAnswers) / packets.size();
    state.SetItemsProcessed(state.iterations() * packets.size() * 2);
}

} // namespace BelvoBench
