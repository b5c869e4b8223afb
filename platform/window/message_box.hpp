#pragma once
// Modal message boxes with one OK button.

#include <string_view>

#include "common/codepage.hpp"

namespace quillo {

class Window;

enum class MessageIcon { information, warning, error };

// Shows title and text (bytes in the code page) and waits for OK. Without a
// desktop to show it on, the message goes to stderr instead.
void message_box(std::string_view title, std::string_view text, MessageIcon icon,
                 const Codepage& cp, const Window* parent = nullptr);

}  // namespace quillo
