#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <array>

#include "packets/dali/BusBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkNValFUnit.h"
#include "packets/units/simulated/LbkVectorFUnit.h"

namespace Vesk::Orvel::Rozodu {
class JIPacketWriter;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

// The simulated DALI-2 device header shared by the DALI-2 instances at one binding of one
// manager: identity, short address, operation mode, groups and the number of instances. Its
// units carry no class id of their own; every attached instance registers them under its own
// ids and puts its own address into their multicast lists, so that an answer reaches every
// instance of the device. It keeps the header map of its manager by reference; the map belongs
// to the simulated registry and outlives the header.
class JointDali2Header : public QObject, public Rozodu::JILbkKestraDaliInfo, public Rozodu::JILbkDali2Desc
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkKestraDaliInfo Vesk::Orvel::Rozodu::JILbkDali2Desc)
public:
    using Headers = QMap<Rozodu::BusBinder, QSharedPointer<JointDali2Header>>;
    static constexpr int groupCount = 32;

    // What a header starts with; also what an instance without a header reports.
    static QString freshGtin() { return QStringLiteral("0123456789ab"); }
    static QString freshSerial() { return QStringLiteral("0123456789abcdef"); }
    static QString freshVersion() { return QStringLiteral("1.0"); }
    static QVector<Rozodu::IdxVal<bool>> freshGroups();

    JointDali2Header(Rozodu::JIPacketWriter* writer, Headers& headers);
    ~JointDali2Header() override;

    QString gtin() const override { return m_gtin.value; }
    QString gtinOem() const override { return m_gtinOem.value; }
    QString serial() const override { return m_serial.value; }
    QString serialOem() const override { return m_serialOem.value; }
    QString firmwareVersion() const override { return m_firmwareVersion.value; }
    QString hardwareVersion() const override { return m_hardwareVersion.value; }
    // 255 while no address was set.
    unsigned char address() const override { return m_address.value; }
    unsigned char operationMode() const override { return m_operationMode.value; }
    QVector<Rozodu::IdxVal<bool>> groups() const override { return m_groups.value; }
    unsigned short instancesNumber() const override { return m_instancesNumber.value; }

    // A plain write: nothing is sent.
    void resetInstancesNumber(unsigned short number);

    // The units in the order an instance registers them: GTIN, OEM GTIN, serial, OEM serial,
    // hardware version (before the firmware version), firmware version, address, operation
    // mode, groups, instances number.
    std::array<Rozodu::LbkFUnitBase*, 10> units();

    Rozodu::JIPacketWriter* writer() const { return m_writer; }
    const Headers& headers() const { return m_headers; }

private:
    Rozodu::JIPacketWriter* m_writer;
    Headers& m_headers;
    Rozodu::LbkFUnit<QString> m_gtin;
    Rozodu::LbkFUnit<QString> m_gtinOem;
    Rozodu::LbkFUnit<QString> m_serial;
    Rozodu::LbkFUnit<QString> m_serialOem;
    Rozodu::LbkFUnit<QString> m_firmwareVersion;
    Rozodu::LbkFUnit<QString> m_hardwareVersion;
    Rozodu::LbkNValFUnit<unsigned char> m_address;
    Rozodu::LbkFUnit<unsigned char> m_operationMode;
    Rozodu::boolLbkIdxValVectorFUnit<groupCount> m_groups;
    Rozodu::LbkFUnit<unsigned short> m_instancesNumber;
};

} // namespace Vesk::Orvel::Logic::Entities
