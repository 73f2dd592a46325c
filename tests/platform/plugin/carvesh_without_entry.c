/* A loadable library that exports something, but not the plug-in entry. */
__attribute__((visibility("default"))) int morvast_not_the_entry(void) { return 1; }
