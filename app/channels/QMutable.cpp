/*
 * Passes the parent to QObject; the class adds only signals.
 */
#include "app/channels/QMutable.h"

QMutable::QMutable(QObject* parent)
    : QObject(parent)
{
}

QMutable::~QMutable() = default;
