// Linked into every "gl" test. Mesa's driver keeps one-time allocations (processor detection,
// draw state) in its own globals, and the GLX library unloads it when the display closes, before
// the leak check at exit: its blocks would then look lost, with stacks in a module that is gone
// and that no suppression can name. Held loaded to the end, they stay reachable.
#include <dlfcn.h>

#include <cstdio>

namespace {

struct KeepGlDriver
{
    KeepGlDriver()
    {
        if (!dlopen(BELVO_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE))
            std::fprintf(stderr, "GlDriver: %s\n", dlerror());
    }
};

const KeepGlDriver keepGlDriver;

} // namespace
