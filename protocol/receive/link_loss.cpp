#include "protocol/receive/link_loss.h"

#include "ground/data.h"
#include "ground/rings.h"
#include "play/claims/controls.h"
#include "play/claims/dealer_answer.h"
#include "play/sheets/hand_end.h"
#include "play/toolbar/toolbar.h"
#include "protocol/receive/hold.h"
#include "table/between_hands.h"

namespace morvast {
namespace {

// The prop frames the settlement held back for the next hand start belonged to the lost link.
void DropHeldPropFrames() {
  holdCigarette = 0;
  holdCigaretteRender = 0;
  heldCigarette.Erase();
  heldCigaretteRender.Erase();
}

}  // namespace

void EndLostLink() {
  linkLossPending = false;
  DropHeldCommands();
  DropSendFrames();
  DropHeldPropFrames();
  settleCount = 0;
  hand_end::LinkLost();
  CloseOfferUnanswered();
  EndDealerOffer();
  readyCountOn = false;
  readyArmed = -1;
  LatchReady();
  between_hands::LinkEnded();
}

}  // namespace morvast
