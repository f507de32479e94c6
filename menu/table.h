#pragma once

#include <cstddef>
#include <vector>

namespace blotbook::menu {

// A table indexed from 0 to its last entry; entries outside it read as 0 (or an empty
// text) and take no writes, so a wrong index never leaves the table.
template <typename T>
class Table {
 public:
  Table() = default;
  explicit Table(int last) : entries_(static_cast<std::size_t>(last < 0 ? 0 : last + 1)) {}

  T operator[](int index) const { return holds(index) ? entries_[slot(index)] : T{}; }
  void set(int index, T value) {
    if (holds(index)) entries_[slot(index)] = std::move(value);
  }

 private:
  bool holds(int index) const { return index >= 0 && slot(index) < entries_.size(); }
  static std::size_t slot(int index) { return static_cast<std::size_t>(index); }

  std::vector<T> entries_;
};

// A table by menu and item, each indexed from 0, with the same bounds rule.
template <typename T>
class ItemTable {
 public:
  ItemTable() = default;
  ItemTable(int last_menu, int last_item)
      : menus_(last_menu < 0 ? 0 : static_cast<std::size_t>(last_menu + 1), Table<T>(last_item)) {}

  T operator()(int menu, int item) const { return holds(menu) ? menus_[slot(menu)][item] : T{}; }
  void set(int menu, int item, T value) {
    if (holds(menu)) menus_[slot(menu)].set(item, std::move(value));
  }

 private:
  bool holds(int menu) const { return menu >= 0 && slot(menu) < menus_.size(); }
  static std::size_t slot(int menu) { return static_cast<std::size_t>(menu); }

  std::vector<Table<T>> menus_;
};

}  // namespace blotbook::menu
