#pragma once
// Readable names for the cases of a parameterised test: a text of the case
// and its place in the table, letters and digits kept and the rest "_".

#include <cctype>
#include <string>
#include <string_view>

namespace quillo {

inline std::string casename(std::string_view text, size_t index) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(index);
}

}  // namespace quillo
