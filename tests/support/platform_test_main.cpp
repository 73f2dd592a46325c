// Entry of the platform's tests: they link the platform layer only, never the client.
#include "tests/support/qt_test_run.h"

int main(int argc, char** argv) {
  return morvast::testing::RunQtTests(argc, argv, [] {});
}
