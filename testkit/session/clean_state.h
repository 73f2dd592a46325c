// Whether the reset between runs in one process leaves the client as the first run found it: the
// state dump's digest, compared with the first one taken. The table's generation is left out,
// since every reset raises it.
#pragma once

#include <QByteArray>
#include <optional>

namespace morvast::testing {

// The state dump (CollectState) without the table's generation, as a SHA-1 digest.
QByteArray StateDigest();

// Collecting the dump is costly: Due() says true on its first call and then on every `every`-th,
// when Same() compares the state with the first digest it took.
class CleanState {
 public:
  explicit CleanState(long every) : every_(every) {}
  bool Due() { return calls_++ % every_ == 0; }
  bool Same();
  // Forgets the first digest and starts counting anew.
  void Restart();

 private:
  long every_;
  long calls_ = 0;
  std::optional<QByteArray> first_;
};

}  // namespace morvast::testing
