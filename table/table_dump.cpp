// The table window's web panels and the seat records in the state dump.
#include "table/table_dump.h"

#include "ground/form_dump.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "table/seat_records.h"

namespace morvast {
namespace {

QJsonObject SlotState(const SlotInfo& slot) {
  return QJsonObject{{"state", slot.State}, {"tile", slot.Tile}, {"image", slot.Image}};
}

QJsonObject SeatState(const SeatInfo& seat) {
  QJsonArray slotList;
  // The slots carry no index, so a slot's position in this array is what identifies it; an empty
  // slot must keep its entry.
  for (const SlotInfo& slot : seat.Slot) slotList.append(SlotState(slot));
  // QJsonObject sorts its keys, so the order written here is not the order it keeps; the braces
  // make a narrowing conversion of HandCoin a compile error.
  return QJsonObject{{"Name", seat.Name},
                     {"HandCoin", qint64{seat.HandCoin}},
                     {"Seat", seat.Seat},
                     {"Zhuang", seat.Zhuang},
                     {"OutX", seat.OutX},
                     {"OutY", seat.OutY},
                     {"OutRowX", seat.OutRowX},
                     {"OutRowY", seat.OutRowY},
                     {"HandX", seat.HandX},
                     {"HandY", seat.HandY},
                     {"Slot", slotList},
                     {"MeldEnd", seat.MeldEnd},
                     {"HandStart", seat.HandStart},
                     {"HandNum", seat.HandNum},
                     {"HunNum", seat.HunNum},
                     {"FanNum", seat.FanNum},
                     {"ExtraZhongNum", seat.ExtraZhongNum},
                     {"ExtraHunNum", seat.ExtraHunNum}};
}

// The web panels, which no container lists.
void AddWebPanels(ui::Form& form, ControlEntries& controls) {
  // The pointer cast yields null for a form of another class, which then gets no panel entries.
  const auto* table = dynamic_cast<const MainFormWindow*>(&form);
  if (!table) return;
  // The panels are held by pointer and dereferenced here, so both must exist when a dump is taken.
  controls.Add(QStringLiteral("WebBrowser1"), 0, WebPanelState(*table->WebBrowser1));
  controls.Add(QStringLiteral("WebBrowser2"), 0, WebPanelState(*table->WebBrowser2));
}

}  // namespace

QJsonArray SeatRecordsState() {
  QJsonArray seats;
  for (const SeatInfo& seat : custom) seats.append(SeatState(seat));
  return seats;
}

void AddTableToStateDump() {
  // Nothing is read at this point: the lambda captures nothing and walks custom when it is called,
  // so a dump sees the records as they stand then.
  ExtendFormControls(QStringLiteral("MainForm"), AddWebPanels);
  AddStateContributor(QStringLiteral("custom"), [] { return QJsonValue(SeatRecordsState()); });
}

}  // namespace morvast
