// A hand script through the dispatcher.
#include "tools/screenshots/script_dispatch.h"

#include <algorithm>

#include "protocol/dispatcher.h"
#include "protocol/frame_reader.h"

namespace morvast {

void DispatchScript(const testkit::HandScript& script) {
  testkit::WalkScript(script, [](const testkit::ServerFrame& frame) {
    const QByteArray bytes = frame.Encode();
    std::copy(bytes.begin(), bytes.end(), Msg.data());
    recvInfo = DecodeCmdInfo(Msg);
    ProcessCmd(recvInfo);
  });
}

}  // namespace morvast
