#include "engine/script/event_blocks.hpp"

#include <string>
#include <utility>

#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

bool isblank(char c) { return c == ' ' || c == '\t'; }

bool startswith_nocase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && equals_nocase(text.substr(0, word.size()), word);
}

// Whether the keyword ending at `end` (one past its last character) starts a
// header: "gotolevel" and "function" are no headers.
bool headercandidate(std::string_view text, size_t end, std::string_view keyword) {
  if (end < keyword.size()) return false;
  const size_t start = end - keyword.size();
  if (!equals_nocase(text.substr(start, keyword.size()), keyword)) return false;
  auto before = [&](std::string_view word) {
    return start >= word.size() &&
           equals_nocase(text.substr(start - word.size(), word.size()), word);
  };
  return !before("goto") && !before("functi");
}

bool headermatches(Mainvars& m, std::string_view header, std::string_view event,
                   std::string_view keyword) {
  const std::string argument = getargument(header);
  const std::string first = lowercase(getfield(argument, 1));
  bool matches = first == event || (keyword == "on" && lowercase(getfield(argument, 2)) == event);
  if (keyword == "row" && !first.empty() && event == first.substr(0, 1)) {
    m.rowargs = argument;
    matches = true;
  }
  return matches;
}

// One piece of a handler starting at `at`: a statement up to its ")", or a
// braced block. A block with nothing before it loses its closing brace.
std::string handlerpiece(std::string_view text, size_t& at, bool first) {
  const size_t start = at;
  if (text[at] != '{') {
    const size_t close = text.find(')', at);
    at = close == std::string_view::npos ? text.size() : close + 1;
    return std::string(text.substr(start, at - start));
  }
  int depth = 0;
  for (; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && depth > 0 && --depth == 0) {
      ++at;
      break;
    }
  }
  std::string piece(text.substr(start, at - start));
  if (first && piece.size() > 1 && piece.back() == '}') piece.pop_back();
  return piece;
}

// The handler that begins at `at`: any number of conditions and the
// statement or block they guard.
std::string handlerafter(std::string_view text, size_t at) {
  std::string handler;
  while (true) {
    while (at < text.size() && isblank(text[at])) ++at;
    if (at >= text.size()) return handler;
    std::string piece = handlerpiece(text, at, handler.empty());
    const bool condition = startswith_nocase(piece, "if");
    handler += piece;
    if (!condition) return handler;
  }
}

void storehandler(Mainvars& m, std::string handler, std::string_view event, bool single,
                  std::string_view keyword) {
  if (single) {
    (keyword == "on" ? m.actionblock : m.levelblock) = std::move(handler);
  } else if (event == "loop1") {
    m.loop1queue.push_back(std::move(handler));
  } else if (event == "loop2") {
    m.loop2queue.push_back(std::move(handler));
  } else if (event == "enter" || event == "exit") {
    m.enterexitqueue.push_back(std::move(handler));
  } else {
    queueevent(m, std::move(handler));
  }
}

}  // namespace

void queueevent(Mainvars& m, std::string block) {
  if (m.eventqueue.empty()) m.eventqueuefull = false;
  if (m.eventqueue.size() < maxeventblocks) {
    m.eventqueue.push_back(std::move(block));
    return;
  }
  if (!std::exchange(m.eventqueuefull, true))
    konsolefault(m, "The event queue holds " + std::to_string(maxeventblocks) +
                        " blocks; blocks queued while it is full are dropped, the first " + block);
}

void findscriptblock(Mainvars& m, const TStringList& script, std::string_view event, bool single,
                     std::string_view keyword) {
  // Line ends count for nothing: the script is one run of characters.
  std::string text;
  for (const std::string& line : script) text += line;

  size_t at = 0;
  while (at < text.size()) {
    ++at;
    if (!headercandidate(text, at, keyword)) continue;
    // Collect the header up to its ")"; no new candidate starts inside it.
    const size_t start = at - keyword.size();
    const size_t close = text.find(')', at);
    if (close == std::string::npos) return;
    at = close + 1;
    if (!headermatches(m, std::string_view(text).substr(start, at - start), event, keyword))
      continue;
    std::string handler = handlerafter(text, at);
    if (!handler.empty()) storehandler(m, std::move(handler), event, single, keyword);
    return;
  }
}

}  // namespace quillo
