#pragma once

#include <QByteArray>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class AckItem;
class SynItem;

// The compact JSON text of a packet of the items, in order. The items are handed over: one
// that nobody else holds is freed here. With dropKeys the text carries no keys, while items
// still held elsewhere keep theirs.
QByteArray prepare(const QVector<SynItem*>& items, bool dropKeys);
QByteArray prepare(const QVector<AckItem*>& items, bool dropKeys);

} // namespace Vesk::Orvel::Rozodu
