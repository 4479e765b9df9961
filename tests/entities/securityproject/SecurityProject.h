#pragma once

// The security project the family's project tests share, built by the real live registry over
// the program's own registrations as the shading project tests build theirs.

#include "entities/registry/RegistryProject.h"
#include "entities/shadingproject/ShadingProject.h"

namespace SecurityTest {

// Room 101 of the demo as a small project: the subsystem 107 in location 3 over the fire sensor
// 71, the intruder sensors 72 and 73 and the leakage sensor 74.
RegistryTest::ProjectJson securityProject();

using ShadingTest::buildProject;

} // namespace SecurityTest
