#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>

#include <chrono>

namespace Vesk::Orvel::Engine {

// Finds the application servers of the building on the local network: probes one target with
// "VDP1" now and every probe interval, and lists one entry per server machine that answered,
// newest first, until the machine has been silent for longer than the age limit.
//
// The targets and the bound port come from belvo.conf when a finder is made: "Discovery/Targets"
// (a list of "address[:port]"; empty means the broadcast addresses of the machine's interfaces)
// and "Discovery/Port" (the port answers arrive on, shared with other programs).
class ServerFinder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList interfaces READ interfaces NOTIFY interfacesChanged)
    Q_PROPERTY(QJsonArray servers READ servers NOTIFY serversChanged)

public:
    static constexpr quint16 kDiscoveryPort = 55555;
    static constexpr std::chrono::milliseconds kProbeInterval{10000};
    static constexpr std::chrono::milliseconds kAgeLimit{15000};
    // D14: a hostile or broken network must not grow the list without bound.
    static constexpr int kMaxMachines = 256;

    explicit ServerFinder(QObject* parent = nullptr);
    ServerFinder(std::chrono::milliseconds probeInterval, std::chrono::milliseconds ageLimit,
                 QObject* parent = nullptr);
    ~ServerFinder() override;

    QStringList interfaces() const { return m_interfaces; }
    QJsonArray servers() const { return m_servers; }

    // The broadcast texts of the address entries, in their order, without loopback entries and
    // entries that have no broadcast address (IPv6).
    static QStringList broadcastTargets(const QList<QNetworkAddressEntry>& entries);

public slots:
    void startSearch(int index);

signals:
    void interfacesChanged();
    void serversChanged();

private slots:
    void readPendingDatagrams();
    void sendBroadcast();

private:
    struct Target
    {
        QHostAddress address;
        quint16 port = kDiscoveryPort;
    };

    void readTargets();
    void bindSocket(quint16 port);
    void takeAnswer(const QByteArray& datagram);
    void expireEntries();

    std::chrono::milliseconds m_ageLimit;
    QTimer m_timer;
    QUdpSocket m_socket;
    QStringList m_interfaces;
    QVector<Target> m_targets;
    QJsonArray m_servers;
    QVector<QByteArray> m_machines;   // per entry of m_servers: its machine's hardware as JSON text
    Target m_target;
    bool m_searching = false;
    bool m_bound = false;
    bool m_sendFailureLogged = false;
    bool m_capLogged = false;
};

} // namespace Vesk::Orvel::Engine
