#pragma once

class QByteArray;

// One input of each decoder, read as the program reads that kind of input. Each returns
// normally for every input; what the program itself refuses is refused inside, as it would be.
namespace BelvoFuzz {

// MQTT 3.1.1 packets as the broker connection receives them, over a real loopback socket.
void mqttPackets(const QByteArray& bytes);
// A project archive in memory: the ZIP container, member names and sizes, member JSON.
void archiveFromMemory(const QByteArray& bytes);
// The first byte picks an archive member kind; the rest is that member's JSON.
void projectRecords(const QByteArray& bytes);
// The first byte picks a record (set, state or acknowledgement item and packet, Ferro packet);
// the rest is its JSON, filled and written back.
void itemRecords(const QByteArray& bytes);
// The first byte picks a DALI bus record a server or broker reports (the scan store, a scan
// result, a found device, a get answer, a run or get request, the scan data of either family, a
// DALI-2 instance); the rest is its JSON, filled and written back.
void busRecords(const QByteArray& bytes);
// "ClassName\njson": the attributes record of that class (cameras, door phones and every other
// kind an archive's entities carry), filled from the JSON.
void attributeRecords(const QByteArray& bytes);
// The first byte picks a cloud answer (token, user, project, the two connection parameters, the
// permissions' hash, a permission tree with its index); the rest is its JSON.
void cloudAnswers(const QByteArray& bytes);
// An application server's information as a discovery datagram carries it (its properties
// bundle has the same form): read, turned into known-server entries, and written back.
void serverInfo(const QByteArray& bytes);
// "topic\npayload": one broker message through the topic grammar and the payload checks of
// the gateway's bridge.
void brokerPayloads(const QByteArray& bytes);
// A request head sent to the log web server, over a real loopback connection.
void logRequestHead(const QByteArray& bytes);

// Quiet logs and a temporary home, once per process.
void initialise(int* argc, char*** argv);

} // namespace BelvoFuzz
