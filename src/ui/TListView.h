#pragma once

#include <string>
#include <vector>

#include "ui/TControl.h"

struct TListColumn {
  std::string Caption;
  int Width = 50;
};

// One row: its caption in the first column, the sub-items in the following ones.
struct TListItem {
  std::string Caption;
  std::vector<std::string> SubItems;

  bool operator==(const TListItem&) const = default;
};

// A report-style list of rows under captioned columns.
class TListView : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TListView, TWinControl)

 public:
  explicit TListView(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const std::vector<TListColumn>& Columns() const { return columns_; }
  // Out-of-range indexes read as an empty column.
  const TListColumn& Column(int index) const;
  int AddColumn(std::string caption, int width = 50);
  // Indexes outside the columns are ignored.
  void SetColumnCaption(int index, std::string caption);
  void ClearColumns();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<TListItem>& Rows() const { return rows_; }
  // Out-of-range indexes read as an empty row.
  const TListItem& Row(int index) const;
  int AddRow(std::string caption);
  // Indexes outside the rows are ignored.
  void AddSubItem(int row, std::string text);
  void SetRows(std::vector<TListItem> rows);
  void ClearRows();

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The user picked row `index`: selects it and fires OnClick.
  void UserSelect(int index);

 private:
  std::vector<TListColumn> columns_;
  std::vector<TListItem> rows_;
  int itemIndex_ = -1;
};
