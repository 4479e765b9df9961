/*
 * Defines the constructor, which hands the parent to QObject, and the destructor.
 */
#include "entities/core/session/QmlGlobal.h"

namespace Vesk::Orvel {

QmlGlobal::QmlGlobal(QObject* parent)
    : QObject(parent)
{
}

QmlGlobal::~QmlGlobal() = default;

} // namespace Vesk::Orvel
