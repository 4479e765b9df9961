#pragma once

#include "ShellHost.h"

namespace BelvoShellTest {

// Makes the documents that compose the window reachable and registers the scene's and the views'
// QML types beside the shell's: those documents (the main window, the bars container with the
// scene, the notification bars, the graph and interval bars) name them, the shell's own documents
// do not.
void prepareWindow();

} // namespace BelvoShellTest

// As BELVO_SHELL_TEST_MAIN_WITH, for a document that holds what the window composes.
#define BELVO_WINDOW_TEST_MAIN_WITH(TestObject, document)                                         \
    int main(int argc, char** argv)                                                               \
    {                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        BelvoShellTest::prepareWindow();                                                    \
        return BelvoShellTest::runShellTest(                                                      \
            argc, argv, [] { return std::unique_ptr<QObject>(new TestObject); }, document);       \
    }
