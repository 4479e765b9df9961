#pragma once

// A project archive with a manager of every live manager type under one Sopra server and
// providers of each non-DALI family, for the inspector's pages of managers, servers and providers,
// loaded through the file source. Every address in it is on 127.0.0.1; the mail manager's server
// is a port nobody listens on.

#include <QJsonObject>
#include <QString>

namespace BelvoInspectorTest {

namespace HardwareArchive {
constexpr int kProject = 1117;
constexpr int kServer = 1;
// Managers.
constexpr int kDali = 2;
constexpr int kVintra = 3;
constexpr int kUbro = 4;
constexpr int kKestraDali = 5;
constexpr int kEws = 6;
constexpr int kKnx = 7;
constexpr int kAnimeo = 8;
constexpr int kModbus = 9;
constexpr int kKestraRelay = 10;
// Providers.
constexpr int kStreetLight = 41;
constexpr int kKnxMotor = 71;
constexpr int kKnxSensor = 72;
constexpr int kAnimeoRemote = 81;
constexpr int kModbusPoint = 91;
constexpr int kRelay = 101;
constexpr int kRelayGroup = 102;
constexpr int kRoom = 61;
} // namespace HardwareArchive

// Writes the archive into the test home as `fileName`; the file source that loads it.
QJsonObject writeHardwareArchive(const QString& fileName = QStringLiteral("hardware.cvp"));

} // namespace BelvoInspectorTest
