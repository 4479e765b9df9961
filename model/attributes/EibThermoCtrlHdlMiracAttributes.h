/*
 * Holds twelve texts for one thermoregulator, arranged as six pairs of read and write, so each
 * function can be read through one text and changed through another. All are empty until fill
 * runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibThermoCtrlHdlMiracAttributes : public XAttributes<EibThermoCtrlHdlMiracAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    // Each getter returns its own half of a pair, and an empty write text is not replaced by the
    // read one.
    const QString& get_powerRead() const { return m_powerRead; }
    const QString& get_powerWrite() const { return m_powerWrite; }
    const QString& get_modeRead() const { return m_modeRead; }
    const QString& get_modeWrite() const { return m_modeWrite; }
    const QString& get_targetRead() const { return m_targetRead; }
    const QString& get_targetWrite() const { return m_targetWrite; }
    const QString& get_fanRead() const { return m_fanRead; }
    const QString& get_fanWrite() const { return m_fanWrite; }
    const QString& get_vaneHorizontalRead() const { return m_vaneHorizontalRead; }
    const QString& get_vaneHorizontalWrite() const { return m_vaneHorizontalWrite; }
    const QString& get_vaneVerticalRead() const { return m_vaneVerticalRead; }
    const QString& get_vaneVerticalWrite() const { return m_vaneVerticalWrite; }

private:
    // All twelve fields have the same type, so a swapped read and write pair would still compile;
    // keep the keys and fields matched when adding one.
    QString m_powerRead;
    QString m_powerWrite;
    QString m_modeRead;
    QString m_modeWrite;
    QString m_targetRead;
    QString m_targetWrite;
    QString m_fanRead;
    QString m_fanWrite;
    QString m_vaneHorizontalRead;
    QString m_vaneHorizontalWrite;
    QString m_vaneVerticalRead;
    QString m_vaneVerticalWrite;
};

} // namespace Vesk::Orvel::Zir
