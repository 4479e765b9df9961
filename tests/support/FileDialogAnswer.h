#pragma once

#include <functional>

class QFileDialog;

namespace BelvoTest {

// Waits (up to five seconds) for the file dialog that the code under test opens and runs
// modally, then lets act answer it; does nothing when none appears.
void answerFileDialog(std::function<void(QFileDialog*)> act);

} // namespace BelvoTest
