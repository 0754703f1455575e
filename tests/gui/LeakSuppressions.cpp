// Fontconfig keeps its configuration for the life of the process and never frees it; that is
// not a leak of ours, and LeakSanitizer must not fail the widget tests for it.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
