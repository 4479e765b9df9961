/*
 * Holds the scan results of different device kinds behind one base that keeps the raw object. When
 * a QSharedDataPointer to that base detaches, the specialization at the end calls the virtual
 * clone(), so the copy keeps its concrete type and its device lists.
 */
#pragma once

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"
#include "packets/dali/ScanDevices.h"

namespace Vesk::Orvel::Rozodu {

// The devices one manager reported. The object it was read from is kept whole for display.
class ScanDataBase : public JsonItem, public QClonable
{
public:
    void fill(const QJsonObject& object) override { m_raw = object; }
    const QJsonObject& get_raw() const { return m_raw; }

private:
    QJsonObject m_raw;
};

// T has to be the class that derives from this one, since clone() casts to it unchecked; a class
// derived further from T would be copied as a plain T.
template<typename T>
class XScanDataBase : public ScanDataBase
{
public:
    // The copy shares the devices.
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

class VintraScanData : public XScanDataBase<VintraScanData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    QVector<QSharedDataPointer<VintraDevice>> devices;
};

class DefaultDaliScanData : public XScanDataBase<DefaultDaliScanData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    QVector<QSharedDataPointer<DefaultDaliDevice>> devices;
    QVector<QSharedDataPointer<DefaultDali2Device>> devices2;
};

} // namespace Vesk::Orvel::Rozodu

template<>
inline Vesk::Orvel::Rozodu::ScanDataBase* QSharedDataPointer<Vesk::Orvel::Rozodu::ScanDataBase>::clone()
{
    // QClonable is the second base, so the static cast also moves the pointer back to the
    // ScanDataBase part.
    return static_cast<Vesk::Orvel::Rozodu::ScanDataBase*>(d->clone());
}
