#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/ZirEnums.h"
#include "packets/dali/ScanData.h"

#include <QDateTime>
#include <QMap>

namespace Vesk::Orvel::Rozodu {

// What a bus gateway reports after a scan: who scanned, which scan, when, and the devices.
class ScanResult : public JsonItem, public JsonObject<ScanResult>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    int managerID = 0;
    Zir::ManagerType::Enum managerType = Zir::ManagerType::Enum(0);
    unsigned int scanIndex = 0;
    QString scanName;
    QDateTime scanTime;

    const ScanDataBase* get_scanData() const { return m_scanData.constData(); }
    // Detaches shared data first.
    ScanDataBase* get_scanData() { return getScanDataBase(m_scanData); }
    void set_scanData(ScanDataBase* data) { m_scanData = data; }
    static ScanDataBase* getScanDataBase(QSharedDataPointer<ScanDataBase>& data);

private:
    QSharedDataPointer<ScanDataBase> m_scanData;
};

// The last scan data of every manager, by manager id.
class Scan : public JsonObject<Scan>
{
public:
    // A text that is no well-formed result changes nothing, so a broken state cannot wipe the
    // last good scan of its manager. A result without scan data leaves an empty entry.
    void insert(const QJsonObject& object);

    QMap<int, QSharedDataPointer<ScanDataBase>> map;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::ScanResult)
BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::Scan)
