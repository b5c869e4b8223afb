#pragma once
// Modal message boxes with one OK button.

#include <string_view>

#include "common/codepage.hpp"

namespace quillo {

class Window;

enum class MessageIcon { information, warning, error };

// Shows title and text (bytes in the code page) and waits for OK. False
// when there is no desktop to show it on.
bool message_box(std::string_view title, std::string_view text, MessageIcon icon,
                 const Codepage& cp, const Window* parent = nullptr);

}  // namespace quillo
