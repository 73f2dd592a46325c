#include "protocol/receive/link_loss.h"

#include "ground/data.h"
#include "play/claims/controls.h"
#include "play/claims/dealer_answer.h"
#include "play/sheets/hand_end.h"
#include "protocol/receive/hold.h"

namespace morvast {
namespace {

bool linkLost = false;

}  // namespace

void MarkLinkLost() { linkLost = true; }

bool LinkLossPending() { return linkLost; }

void EndLostLink() {
  linkLost = false;
  DropHeldCommands();
  hand_end::LinkLost();
  CloseOfferUnanswered();
  EndDealerOffer();
  readyCountOn = false;
}

}  // namespace morvast
