#pragma once

#include <functional>
#include <memory>

class QFileDialog;

namespace BelvoTest {

// While it lives, lets act answer the next file dialog that is shown, however late the code
// under test opens it (the first dialog of a process takes long to build on a loaded machine),
// or one shown already. Held for as long as the test's act may run: act often reads the test's
// own locals.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(std::function<void(QFileDialog*)> act);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    class Watcher;

private:
    std::unique_ptr<Watcher> m_watcher;
};

} // namespace BelvoTest
