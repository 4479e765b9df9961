#pragma once

#include "packets/holders/SynDataBase.h"

namespace Vesk::Orvel::Rozodu {

// A get request for the stored scan under an index.
class BusGetRequestData : public XSynDataBase<BusGetRequestData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    unsigned int get_index() const { return m_index; }
    void set_index(unsigned int index) { m_index = index; }

private:
    unsigned int m_index = 0;
};

} // namespace Vesk::Orvel::Rozodu
