/*
 * Registers the "chat" section of the state dump: five variables are handed over by address in a
 * callback that builds the fields when it is invoked.
 */
#include "extras/chat_dump.h"

#include "extras/props.h"
#include "extras/whisper.h"
#include "shell/ground/data.h"
#include "shell/ground/dump_fields.h"
#include "shell/ground/state_dump.h"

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
