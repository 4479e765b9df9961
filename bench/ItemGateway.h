#pragma once

// What the twins' command benches share: a demo project of given device records, the gateway
// serving it from a file and read and written as the session does, and commands written as the
// session writes them, one packet each.

#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "support/ZipArchive.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/LNavoStreamWrapper.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

namespace BelvoBench {

// A project archive of project 1 under the caption, with these device records.
inline QByteArray twinProject(const char* caption, const QJsonArray& engineries)
{
    QMap<QString, QByteArray> members;
    members["header.json"] = QJsonDocument(QJsonObject{{"header", QJsonObject{{"version", "4.2"},
                                                                              {"project", QJsonObject{{"id", 1}, {"name", caption}}}}}})
                                 .toJson(QJsonDocument::Compact);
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

// One gateway serving a project from a file, read and written as the session does.
class ItemGateway
{
public:
    explicit ItemGateway(const QByteArray& archive)
    {
        using namespace Vesk::Orvel::Synchronizer;
        const QString path = m_dir.filePath(QStringLiteral("twins.cvp"));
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

    // Lets the answers of short delays fall due, then releases them.
    void drain()
    {
        QThread::msleep(150);
        release();
    }

    int pending() const
    {
        return m_service.pendingVariables() + m_service.pendingAcknowledgements() + m_service.pendingStateItems();
    }

private:
    QTemporaryDir m_dir;
    Vesk::Orvel::Synchronizer::QPnxService m_service;
};

} // namespace BelvoBench
