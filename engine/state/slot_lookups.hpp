#pragma once
// Finding a picture file by its media name and a text line slot by its name;
// the cell size of a room.

#include <string>
#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// The file name (name, ".", extension) of the first image media entry whose
// name equals `name` ignoring ASCII case; "-1" when there is none or the name
// is empty.
std::string findimagefile(const Mainvars& m, std::string_view name);

// The slot 1..1000 of the text line with that name; else the first free slot,
// which takes the name. When all are taken, slot 1 is reused and a console
// line says so.
int findtextline(Mainvars& m, const std::string& name);

// The cell size of a room: `finecellsize` with fine cells, else `cellsize`.
double roomcellsize(const Mainvars& m, const Rroom& room);

}  // namespace quillo
