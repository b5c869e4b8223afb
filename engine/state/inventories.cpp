/*
 * Gives access to one inventory at a time, for changing through Inventory or for reading through
 * InventoryView. Both refer to the owner's own lists, so they must not outlive the owner.
 * showninventory and inventoryview choose the owner by name, with "none" meaning the global
 * inventories.
 */
#include "engine/state/inventories.hpp"

#include <algorithm>
#include <limits>

#include "engine/state/lookups.hpp"

namespace quillo {

int Inventory::scroll() const {
  return std::visit([](auto* line) { return static_cast<int>(*line); }, scroll_);
}

void Inventory::setscroll(int line) {
  // The pointer type held tells the owner's kind: 70000 is stored as 65535 in a Word, but
  // unchanged in an Integer.
  if (uint16_t* const* word = std::get_if<uint16_t*>(&scroll_)) {
    **word = static_cast<uint16_t>(std::clamp<int>(line, 0, std::numeric_limits<uint16_t>::max()));
  } else {
    *std::get<int32_t*>(scroll_) = line;
  }
}

std::optional<Inventory> globalinventory(Mainvars& m, int n) {
  if (!m.inventories.valid(n)) return std::nullopt;
  return Inventory(m.inventories[n], m.inventorycounts[n], m.inventorypos[n]);
}

std::optional<Inventory> charinventory(Rroomchar& c, int n) {
  if (!c.inventory.valid(n)) return std::nullopt;
  return Inventory(c.inventory[n], c.inventorycount[n], c.inventory_pos[n]);
}

std::optional<Inventory> showninventory(Mainvars& m) {
  if (m.focuschar == "none") return globalinventory(m, m.currentinventory);
  Rroomchar* focused = m.roomchars.get(roomcharindex(m, m.focuschar, activeroomchars));
  if (!focused) return std::nullopt;
  return charinventory(*focused, m.currentinventory);
}

// The lists are seen live, but scroll is a copy and misses later scrolling.
InventoryView inventoryview(const Mainvars& m, const std::string& owner) {
  const int n = m.currentinventory;
  if (owner == "none") {
    if (!m.inventories.valid(n)) return {};
    return {&m.inventories[n], &m.inventorycounts[n], m.inventorypos[n]};
  }
  const Rroomchar* c = m.roomchars.get(roomcharindex(m, owner, activeroomchars));
  if (!c || !c->inventory.valid(n)) return {};
  return {&c->inventory[n], &c->inventorycount[n], c->inventory_pos[n]};
}

}  // namespace quillo
