// The table window and the seat records in the state dump.
#include "table/table_dump.h"

#include "shell/ground/main_form.h"
#include "shell/ground/state_dump.h"
#include "table/seat_records.h"

namespace morvast {
namespace {

QJsonObject SlotState(const SlotInfo& slot) {
  return QJsonObject{{"state", slot.State}, {"tile", slot.Tile}, {"image", slot.Image}};
}

QJsonObject SeatState(const SeatInfo& seat) {
  QJsonArray slotList;
  for (const SlotInfo& slot : seat.Slot) slotList.append(SlotState(slot));
  return QJsonObject{{"Name", seat.Name},
                     {"HandCoin", seat.HandCoin},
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

QJsonArray WindowedControls(MainFormWindow& f) {
  QJsonArray windowed;
  for (int line = 0; line <= 1; ++line) windowed.append(ControlState(f.Sysmsg(line)));
  windowed.append(ControlState(f.Chat));
  windowed.append(ControlState(*f.WebBrowser1, QStringLiteral("WebBrowser1")));
  windowed.append(ControlState(*f.WebBrowser2, QStringLiteral("WebBrowser2")));
  windowed.append(ControlState(f.Pic2));
  windowed.append(ControlState(f.Text1));
  return windowed;
}

}  // namespace

QJsonValue TableWindowState() {
  if (!MainForm.IsLoaded()) return QJsonValue::Null;
  MainFormWindow& f = MainForm.Get();
  QJsonObject state = FormState(f);
  QJsonArray table;
  for (const ui::WindowlessControl* control : f.Pic1.ContainerSurface().ZList())
    table.append(ControlState(*control));
  state.insert("Pic1", ControlState(f.Pic1));
  state.insert("table", table);
  state.insert("windowed", WindowedControls(f));
  return state;
}

QJsonArray SeatRecordsState() {
  QJsonArray seats;
  for (const SeatInfo& seat : custom) seats.append(SeatState(seat));
  return seats;
}

void AddTableToStateDump() {
  AddStateContributor(QStringLiteral("MainForm"), [] { return TableWindowState(); });
  AddStateContributor(QStringLiteral("custom"), [] { return QJsonValue(SeatRecordsState()); });
}

}  // namespace morvast
