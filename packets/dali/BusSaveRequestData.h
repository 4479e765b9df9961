#pragma once

#include "packets/dali/BusActionParams.h"
#include "packets/dali/BusCommand.h"
#include "packets/holders/SynDataBase.h"

#include <QSharedDataPointer>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// A run request: start a bus action and store its result under an index.
class BusSaveRequestData : public XSynDataBase<BusSaveRequestData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    unsigned int get_index() const { return m_index; }
    void set_index(unsigned int index) { m_index = index; }
    const QString& get_name() const { return m_name; }
    void set_name(const QString& name) { m_name = name; }
    bool get_async() const { return m_async; }
    void set_async(bool async) { m_async = async; }
    BusCommand::Enum get_command() const { return m_command; }
    void set_command(BusCommand::Enum command) { m_command = command; }

    // Copies share the parameters; the non-const access detaches them first.
    BusActionParams* get_parameters() { return m_parameters.data(); }
    const BusActionParams* get_parameters() const { return m_parameters.constData(); }
    // Takes a reference on the new parameters (null for none) and releases the old ones.
    void set_parameters(BusActionParams* parameters) { m_parameters = parameters; }

private:
    unsigned int m_index = 0;
    QString m_name;
    bool m_async = false;
    BusCommand::Enum m_command = BusCommand::scan;
    QSharedDataPointer<BusActionParams> m_parameters;
};

} // namespace Vesk::Orvel::Rozodu
