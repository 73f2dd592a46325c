// The ListBox control on QListWidget.
#include "platform/ui/list_box.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/vb/runtime_error.h"

namespace ui {
namespace {

// A row as high as the font's characters, with none of the style's padding.
class FontHighRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The width still comes from the style; only the height is replaced. VisibleRows divides by this
  // same font height, so the two must stay in step.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
  }
};

}  // namespace

ListBox::ListBox(Container* container, QString name, int index)
    : WindowedControl(container, std::move(name), index, std::make_unique<QListWidget>()),
      TextLook(this) {
  QListWidget& rows = Rows();
  rows.setSelectionMode(QAbstractItemView::SingleSelection);
  rows.setTextElideMode(Qt::ElideNone);
  // Holds because FontHighRows gives each row the same height; Qt may then measure one row for
  // all.
  rows.setUniformItemSizes(true);
  rows.setItemDelegate(new FontHighRows(&rows));
  rows.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ForwardWidgetEvents(&rows);
  // Qt delivers a scroll area's mouse events to its viewport and key events to the widget itself,
  // so both are forwarded.
  ForwardWidgetEvents(rows.viewport());
  QObject::connect(&rows, &QListWidget::currentRowChanged, [this](int) { SyncFromWidget(); });
  // Per-item scrolling makes the scroll bar's value a row number, which is why it can be stored as
  // TopIndex below.
  rows.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  QObject::connect(rows.verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
    if (!applying_) TopIndex.StoreFromOwner(value);
  });
  // The look comes first, since FitScrollBar measures rows in the font it sets.
  ApplyLookTo(rows);
  FitScrollBar();
}

QListWidget& ListBox::Rows() const { return static_cast<QListWidget&>(Widget()); }

static void RaiseBadRow(int index) {
  vb::Raise(vb::ErrorNumber::InvalidCall, "list row " + std::to_string(index) + " does not exist");
}

void ListBox::AddItem(const QString& text) { AddItem(text, ListCount()); }

void ListBox::AddItem(const QString& text, int index) {
  // An index equal to ListCount is valid and appends.
  if (index < 0 || index > ListCount()) RaiseBadRow(index);
  // A plain item: the text is shown as it is, never as markup.
  Rows().insertItem(index, new QListWidgetItem(text));
  // Inserting above the selected row moves it without a currentRowChanged signal: with row 2
  // selected, an insert at 0 makes it row 3, and ListIndex must be read again.
  RowsChanged();
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) RaiseBadRow(index);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete Rows().takeItem(index);
  RowsChanged();
}

void ListBox::Clear() {
  Rows().clear();
  RowsChanged();
}

int ListBox::ListCount() const { return Rows().count(); }

QString ListBox::List(int index) const {
  const QListWidgetItem* item = index >= 0 && index < ListCount() ? Rows().item(index) : nullptr;
  return item ? item->text() : QString();
}

void ListBox::SetList(int index, const QString& text) {
  if (index < 0 || index >= ListCount()) RaiseBadRow(index);
  Rows().item(index)->setText(text);
}

int ListBox::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) RaiseBadRow(index);
  // A row whose number was never set holds an invalid QVariant, which toInt turns into 0.
  return Rows().item(index)->data(Qt::UserRole).toInt();
}

void ListBox::SetItemData(int index, int value) {
  if (index < 0 || index >= ListCount()) RaiseBadRow(index);
  Rows().item(index)->setData(Qt::UserRole, value);
}

// The division drops a partly shown row: 50 pixels with a 16-pixel font count as 3 rows.
int ListBox::VisibleRows() const {
  const QListWidget& rows = Rows();
  return std::max(1, rows.contentsRect().height() / rows.fontMetrics().height());
}

// Reads the policy rather than the bar's visibility, so the answer holds while the list itself is
// hidden. FitScrollBar sets only AlwaysOn or AlwaysOff for this reason.
bool ListBox::ScrollBarVisible() const {
  return Rows().verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void ListBox::FitScrollBar() {
  Rows().setVerticalScrollBarPolicy(ListCount() > VisibleRows() ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
}

void ListBox::CopyDesignFrom(const ListBox& design) {
  CopyWindowedFrom(design);
  CopyLookFrom(design);
}

void ListBox::SyncFromWidget() {
  QListWidget& rows = Rows();
  ListIndex.StoreFromOwner(rows.currentRow());
  // Removed rows can leave TopIndex past the end: 9 becomes 3 when four rows remain, and 0 when
  // none do.
  if (TopIndex >= rows.count()) TopIndex.StoreFromOwner(std::max(0, rows.count() - 1));
}

void ListBox::RowsChanged() {
  SyncFromWidget();
  FitScrollBar();
}

void ListBox::PropertyChanged(const void* property) {
  QListWidget& rows = Rows();
  if (property == &ListIndex) {
    // VB: an index outside -1 .. ListCount-1 raises error 380; it is refused with error 5 here.
    if (ListIndex < -1 || ListIndex >= ListCount()) {
      // The refused value is saved for the message, because SyncFromWidget puts the widget's real
      // row back into ListIndex before the error is raised.
      int bad = ListIndex;
      SyncFromWidget();
      RaiseBadRow(bad);
    }
    rows.setCurrentRow(ListIndex);
    // Qt keeps the current row and the selection apart, so the highlight is cleared explicitly.
    if (ListIndex == -1) rows.clearSelection();
    SyncFromWidget();
  } else if (property == &TopIndex) {
    // The requested row (within the rows) is kept; the widget scrolls as far as it can.
    const int top = std::clamp<int>(TopIndex, 0, std::max(0, ListCount() - 1));
    // setValue stops at the bar's maximum and signals at once; the flag keeps that value out of
    // TopIndex. With 10 rows and 4 showing, TopIndex = 8 scrolls to 6 but still reads 8.
    applying_ = true;
    rows.verticalScrollBar()->setValue(top);
    applying_ = false;
    TopIndex.StoreFromOwner(top);
  } else if (IsLookProperty(property)) {
    ApplyLookTo(Rows());
    // A new font changes how many rows fit.
    FitScrollBar();
  } else {
    WindowedControl::PropertyChanged(property);
    // Follows the base class, because the rows that fit are counted from the widget's own height.
    if (property == &Height) FitScrollBar();
  }
}

}  // namespace ui
