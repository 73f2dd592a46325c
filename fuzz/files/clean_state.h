// The check that nothing leaks from one input to the next: once an input's reset has run (the test
// kit's session ended, the table window unloaded), the state dump (every form still loaded, every
// module's members) must be the one the first input's reset left.
#pragma once

namespace morvast::fuzz {

// Takes the dump after the first input's reset; every later call checks the dump against it.
void CheckCleanReset();

}  // namespace morvast::fuzz
