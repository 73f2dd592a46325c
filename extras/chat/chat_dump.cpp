/*
 * Registers the contributor "chat", whose lambda hands DumpFields the names and addresses of five
 * chat variables when it runs, so no values are captured at registration.
 */
#include "extras/chat/chat_dump.h"

#include "extras/chat/whisper.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/dump_fields.h"
#include "ground/state_dump.h"

namespace morvast {

void AddChatToStateDump() {
  AddStateContributor(QStringLiteral("chat"), [] {
    return DumpFields({
        {"chatBlinkCount", &chatBlinkCount},
        {"chatReady", &chatReady},
        {"whisperPrefix", &whisperPrefix},
        {"whisperSeat", &whisperSeat},
        {"Prop_ChatFocus", &Prop_ChatFocus},
    });
  });
}

}  // namespace morvast
