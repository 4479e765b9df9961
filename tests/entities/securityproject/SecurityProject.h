#pragma once

// The security project the family's project tests share, built by the real live registry over
// the program's own registrations as the shading project tests build theirs.

#include "entities/registry/RegistryProject.h"
#include "entities/shadingproject/ShadingProject.h"

#include <QString>

namespace SecurityTest {

// Room 101 of the demo as a small project: the subsystem 107 in location 3 over the fire sensor
// 71, the intruder sensors 72 and 73 and the leakage sensor 74.
RegistryTest::ProjectJson securityProject();

// Room 102 of the demo as a small project in location 4: meters 76 (cold), 77 (hot) and 78 (waste)
// in the water subsystem; cameras 81 "Cam 2" and 82 "Cam 10", door phone 83 with the video of 81,
// panel 84 whose "sip" carries the password, and scenario 85 "Evening" in the handling subsystem;
// access and multiroom subsystems without members.
constexpr int kMediaLocation = 4;
constexpr int kWater = 108;
constexpr int kHandling = 109;
constexpr int kAccess = 110;
constexpr int kMultiroom = 111;
RegistryTest::ProjectJson mediaProject(const QString& panelPassword = QStringLiteral("pw-0102-secret"));

using ShadingTest::buildProject;

} // namespace SecurityTest
