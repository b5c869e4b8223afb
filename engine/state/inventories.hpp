#pragma once
// The inventories: five global ones and five of each room character, each
// a list of item names in display order with the count of each line and
// the first line shown.

#include <cstdint>
#include <optional>
#include <variant>

#include "engine/state/mainvars.hpp"

namespace quillo {

// One inventory of its owner. The global inventories keep their scroll
// position as a Word, the room characters' as an Integer.
class Inventory {
 public:
  Inventory(TStringList& lines, TIntegerList& numbers, uint16_t& scroll)
      : names(lines), counts(numbers), scroll_(&scroll) {}
  Inventory(TStringList& lines, TIntegerList& numbers, int32_t& scroll)
      : names(lines), counts(numbers), scroll_(&scroll) {}

  TStringList& names;
  TIntegerList& counts;  // line by line with `names`

  int scroll() const;
  // A Word keeps 0..65535: a line beyond is kept as the last it can hold.
  void setscroll(int line);

 private:
  std::variant<uint16_t*, int32_t*> scroll_;
};

// Inventory n of the global ones or of a room character; nothing for n
// outside 1..5.
std::optional<Inventory> globalinventory(Mainvars& m, int n);
std::optional<Inventory> charinventory(Rroomchar& c, int n);

// The inventory shown and scrolled: inventory `currentinventory` of the
// focused character, or the global one while nobody is focused; nothing
// when the focused character is not among the active slots.
std::optional<Inventory> showninventory(Mainvars& m);

// An inventory for reading: its item names, the count of each line and the
// first line shown; `names` is null when there is no such inventory.
struct InventoryView {
  const TStringList* names = nullptr;
  const TIntegerList* counts = nullptr;
  int scroll = 1;
};

// Inventory `currentinventory` of `owner`: the global one for "none", else
// that of the active room character so named.
InventoryView inventoryview(const Mainvars& m, const std::string& owner);

}  // namespace quillo
