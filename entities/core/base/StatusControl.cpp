#include "entities/core/base/StatusControl.h"

namespace Vesk::Orvel::Engine {

StatusControl::StatusControl(QObject* parent)
    : QObject(parent)
{
}

StatusControl::~StatusControl() = default;

} // namespace Vesk::Orvel::Engine
