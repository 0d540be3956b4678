// The system's font configuration library keeps its caches for the whole process; the leak
// checker of the sanitizer build reports them at exit. They are not the front end's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
