/*
 * Describes where an archive comes from: a version text, the project's identity and the firmware
 * it was made for. Header holds the other two records by value, so its getters need no null check,
 * and the references they return last only as long as the Header itself.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "model/ZirEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// The project part of the archive header. The pin is a secret: it is never logged.
class Project : public JsonItem, public JsonObject<Project>
{
public:
    void fill(const QJsonObject& object) override;

    int get_id() const { return m_id; }
    const QString& get_name() const { return m_name; }
    const QString& get_title() const { return m_title; }
    const QString& get_pin() const { return m_pin; }

private:
    int m_id = 0;
    QString m_name;
    QString m_title;
    QString m_pin;
};

// The firmware the project was made for.
class Firmware : public JsonItem, public JsonObject<Firmware>
{
public:
    void fill(const QJsonObject& object) override;

    FirmwareType::Enum get_type() const { return m_type; }
    // An invalid QDateTime until a date is set, so check isValid() before using it.
    const QDateTime& get_date() const { return m_date; }
    quint32 get_build() const { return m_build; }
    const QString& get_builder() const { return m_builder; }

private:
    // Starts as Commercial, so a firmware record whose type was never set does not count as Demo,
    // the type for which Linker adds demo mailboxes.
    FirmwareType::Enum m_type = FirmwareType::Commercial;
    QDateTime m_date;
    quint32 m_build = 0;
    QString m_builder;
};

class Header : public JsonItem, public JsonObject<Header>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_version() const { return m_version; }
    const Project& get_project() const { return m_project; }
    const Firmware& get_firmware() const { return m_firmware; }

private:
    QString m_version;
    Project m_project;
    Firmware m_firmware;
};

} // namespace Vesk::Orvel::Zir
