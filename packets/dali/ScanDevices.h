#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "packets/dali/Dali2Desc.h"
#include "packets/dali/Dali2Instance.h"
#include "packets/dali/DaliDesc.h"
#include "packets/dali/KestraDaliInfo.h"
#include "packets/dali/VintraInfo.h"

namespace Vesk::Orvel::Rozodu {

// A device found by a bus scan: one flat object that joins an identity and a description.
class ScanDevice : public JsonItem
{
public:
    void fill(const QJsonObject&) override {}
    QJsonObject save() const override { return QJsonObject(); }
};

// The keys of both parts in one object; the description wins where both write a key.
QJsonObject joinDeviceParts(const QJsonObject& identity, const QJsonObject& description);

class VintraDevice : public JsonObject<VintraDevice>, public ScanDevice, public VintraInfo, public DaliDesc
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;
};

class DefaultDaliDevice : public JsonObject<DefaultDaliDevice>, public ScanDevice, public KestraDaliInfo,
                          public DaliDesc
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;
};

// A DALI-2 input device with its instances. "instancesNumber" is also kept as the device's own
// 8-bit value, which wins on writing when it is set.
class DefaultDali2Device : public JsonObject<DefaultDali2Device>, public ScanDevice, public KestraDaliInfo,
                           public Dali2Desc
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const DaliFields::Opt<unsigned char>& get_ownInstancesNumber() const { return m_ownInstancesNumber; }
    void set_instancesNumber(QValueShell<unsigned char>* holder) { m_ownInstancesNumber = holder; }
    const QVector<QSharedDataPointer<Dali2Instance>>& get_instances() const { return m_instances; }
    QVector<QSharedDataPointer<Dali2Instance>>& instances() { return m_instances; }

private:
    DaliFields::Opt<unsigned char> m_ownInstancesNumber;
    QVector<QSharedDataPointer<Dali2Instance>> m_instances;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::VintraDevice)
BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::DefaultDaliDevice)
BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::DefaultDali2Device)
