/*
 * Finds script lists in the game state and prepares them for running. scriptlist resolves a kind
 * and its indexes to a list, which stripcomments then edits in place. bracepositions and
 * cutsceneblocks each clear a table in the state and refill it by counting brace depth, so a table
 * describes only the text last passed for it and must be rebuilt when that text changes.
 */
#include "engine/state/script_lists.hpp"

#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

constexpr int bracetablesize = 200;

}  // namespace

// The pointer leads into the state itself, so edits through it change the game's own script.
TStringList* scriptlist(Mainvars& m, int kind, int index, int subindex, int row) {
  switch (kind) {
    case 1:
      if (Rroom* room = m.rooms.get(index)) return &room->skript;
      return nullptr;
    case 2:
      if (Rcutscene* cut = m.cutscenes.get(index)) return &cut->skript;
      return nullptr;
    case 3:
      if (RItem* item = m.items.get(index)) return &item->skript;
      return nullptr;
    case 4:
      if (Rroomchar* chr = m.roomchars.get(index)) return &chr->charskript;
      return nullptr;
    case 5: {
      Rroom* room = m.rooms.get(index);
      if (!room || subindex < 1 || subindex > room->objekt.stored()) return nullptr;
      return &room->objekt.edit(subindex)->skript;
    }
    case 6: {
      Rroom* room = m.rooms.get(index);
      if (!room) return nullptr;
      // The cell is looked up read-only first, and editscript is called only when the cell exists
      // and has a script.
      const Rwalkcell* cell = room->walkmap.get(subindex, row);
      return cell && cell->hasscript ? room->walkmap.editscript(subindex, row) : nullptr;
    }
    default:
      return nullptr;
  }
}

void stripcomments(Mainvars& m, int kind, int index, int subindex, int row) {
  if (TStringList* lines = scriptlist(m, kind, index, subindex, row)) stripcomments(*lines);
}

bool bracepositions(Mainvars& m, int choice, std::string_view line) {
  if (choice != 1 && choice != 2) return false;
  auto& table = choice == 1 ? m.loop1bracecache : m.loop2bracecache;
  // Old entries go first, since the new line may hold fewer braces than the last one.
  table.reset();
  const int length = static_cast<int>(line.size());
  int entry = 0;
  // Entries come out ordered by opening column, outer before inner: "if{a{b}c}" gives (3, 9) and
  // then (5, 7).
  for (int p = 2; p <= length && entry < bracetablesize; ++p) {
    if (line[p - 1] != '{') continue;
    int depth = 1;
    int q = length + 1;
    for (int i = p + 1; i <= length; ++i) {
      if (line[i - 1] == '{') ++depth;
      if (line[i - 1] == '}' && --depth == 0) {
        q = i;
        break;
      }
    }
    table[++entry] = Rlinebrace{p, q};
  }
  return false;
}

bool cutsceneblocks(Mainvars& m, int cutscene) {
  // Cleared before the checks, so a missing cutscene or an empty script leaves no blocks of an
  // earlier one.
  m.mainbracecache.reset();
  const Rcutscene* cut = m.cutscenes.get(cutscene);
  if (!cut || cut->skript.empty()) return false;
  const TStringList& lines = cut->skript;
  const int last = static_cast<int>(lines.size()) - 1;
  int entry = 0;
  for (int l = 0; l <= last && entry < bracetablesize; ++l) {
    const std::string& text = lines[static_cast<size_t>(l)];
    for (int c = 2; c <= static_cast<int>(text.size()) && entry < bracetablesize; ++c) {
      if (text[static_cast<size_t>(c - 1)] != '{') continue;
      // Starts out as an open block ending one column past the last line's text; the end is
      // replaced only when a matching brace turns up.
      Rmainbrace block{l, c, last, static_cast<int>(lines.back().size()) + 1};
      int depth = 1;
      int line = l;
      int column = c + 1;
      bool found = false;
      while (!found && line <= last) {
        const std::string& scan = lines[static_cast<size_t>(line)];
        // The first line is scanned from just after the opening brace and later lines from column
        // 1. A brace in column 1 thus counts towards the depth, although the outer loop records no
        // block for it.
        for (; column <= static_cast<int>(scan.size()); ++column) {
          char ch = scan[static_cast<size_t>(column - 1)];
          if (ch == '{') ++depth;
          if (ch == '}' && --depth == 0) {
            block.endline = line;
            block.endcolumn = column;
            found = true;
            break;
          }
        }
        ++line;
        column = 1;
      }
      m.mainbracecache[++entry] = block;
    }
  }
  return false;
}

}  // namespace quillo
