// LeakSanitizer's suppressions for a fuzz target that draws text with Qt: fontconfig keeps the
// patterns of the fonts it has matched, unreachable, for the life of the process, which the
// fuzzer's leak check after an input would take for the target's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
