#pragma once

#include <QVector>

#include "ui/scene/surfaces/DadodSurface.h"

namespace Vesk::Orvel::Engine {

// The billboard meshes, indexed by the billboard id a device control sets: 0 a standing person
// (intruder sensors), 1 a flame (fire sensors), 2 a drop (leakage sensors). Each is a closed,
// flat-shaded solid standing on the anchor point, outline in the x-z plane, about 110 units
// tall. Built during static initialisation and only read afterwards.
extern const QVector<DadodSurface> ss;

} // namespace Vesk::Orvel::Engine
