// The ListBox control: plain-text rows. List(i) of a row that does not exist is "".
// ListIndex -1 means no row selected; TopIndex is the first row shown.
// Row metrics as in VB: a row is as high as its font (ascent plus descent), the box shows at least
// one row however low it is, and the vertical scroll bar shows only while the rows do not fit;
// there is never a horizontal one.
#pragma once

#include <QString>

#include "platform/ui/text_look.h"
#include "platform/ui/windowed_control.h"

class QListWidget;

namespace ui {

class ListBox : public WindowedControl, public TextLook {
 public:
  explicit ListBox(Container* container, QString name = {}, int index = 0);

  Property<int> ListIndex{this, -1};
  Property<int> TopIndex{this, 0};

  // VB's AddItem: at the end, or before row `index` (0..ListCount; another index raises error 5).
  void AddItem(const QString& text);
  void AddItem(const QString& text, int index);
  // A row outside 0..ListCount-1 raises error 5, as in VB.
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  QString List(int index) const;
  // Replaces the text of an existing row; a row that does not exist raises error 5.
  void SetList(int index, const QString& text);
  // VB's ItemData: a number kept with each row, 0 for a new row; a row that does not exist raises
  // error 5.
  int ItemData(int index) const;
  void SetItemData(int index, int value);
  // Whether the vertical scroll bar shows.
  bool ScrollBarVisible() const;

  void CopyDesignFrom(const ListBox& design);

 protected:
  void PropertyChanged(const void* property) override;

 private:
  QListWidget& Rows() const;
  void SyncFromWidget();
  void RowsChanged();
  // The rows that fit in the box, at least 1.
  int VisibleRows() const;
  void FitScrollBar();
  bool applying_ = false;
};

}  // namespace ui
