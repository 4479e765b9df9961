/*
 * Passes the parent to QObject, which thereby owns the object.
 */
#include "app/QMutable.h"

QMutable::QMutable(QObject* parent)
    : QObject(parent)
{
}

QMutable::~QMutable() = default;
