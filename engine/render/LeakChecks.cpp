// The system GL driver, X11 and the desktop bus keep allocations for the life of the process;
// they are not ours to free. In sanitizer builds the leak checker reads these module names and
// skips them, so a leak in our own code still fails a run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libdbus-1.so\nleak:libGLX_mesa.so\n"
           "leak:libX11.so\nleak:libEGL_mesa.so\nleak:libxcb.so\n";
}
