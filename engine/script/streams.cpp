#include "engine/script/streams.hpp"

#include <optional>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/conditions.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/console.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

bool isblank(char c) { return c == ' ' || c == '\t'; }
bool startswith(std::string_view text, std::string_view word) { return text.starts_with(word); }

// Where a stream's text lies and the position read next: a line counted
// from 0 and a column from 1. The queues read their first entry and delete
// it once it is read to its end.
struct Cursor {
  StreamKind kind{};
  TStringList* lines = nullptr;
  int32_t* line = &queueline;
  int32_t* column = nullptr;
  int32_t queueline = 0;

  Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool consumes() const { return kind == StreamKind::events || kind == StreamKind::enterexit; }
  bool inside() const { return lines && *line >= 0 && *line < static_cast<int32_t>(lines->size()); }
  const std::string& text() const { return (*lines)[static_cast<size_t>(*line)]; }
  // The character at the position; none when the column lies outside the line.
  std::optional<char> current() const {
    if (!inside() || *column < 1 || *column > static_cast<int32_t>(text().size())) return {};
    return text()[static_cast<size_t>(*column - 1)];
  }
  void advance() {
    if (*column < static_cast<int32_t>(text().size())) {
      ++*column;
      return;
    }
    if (consumes())
      lines->erase(lines->begin());
    else
      ++*line;
    *column = 1;
  }
};

// Points the cursor at the stream; false for no such stream.
bool openstream(Mainvars& m, Stream stream, Cursor& c) {
  auto queue = [&](StreamKind kind, TStringList& lines, int32_t& column) {
    c.kind = kind;
    c.lines = &lines;
    c.column = &column;
    return true;
  };
  auto script = [&](StreamKind kind, TStringList& lines, int32_t& line, int32_t& column) {
    c.line = &line;
    return queue(kind, lines, column);
  };
  switch (stream.kind) {
    case StreamKind::events:
      return queue(stream.kind, m.eventqueue, m.streamcol[1]);
    case StreamKind::enterexit:
      return queue(stream.kind, m.enterexitqueue, m.streamcol[5]);
    case StreamKind::loop1:
      return script(stream.kind, m.loop1queue, m.streamline[2], m.streamcol[2]);
    case StreamKind::loop2:
      return script(stream.kind, m.loop2queue, m.streamline[3], m.streamcol[3]);
    case StreamKind::cut: {
      Rcutscene* scene = m.cutscenes.get(stream.number);
      return scene && script(stream.kind, scene->skript, m.cutmode.position.line, m.cutmode.position.column);
    }
    case StreamKind::main: {
      Rcutscene* scene = m.cutscenes.get(m.mainscript);
      return scene && script(stream.kind, scene->skript, m.mainpos[0], m.mainpos[1]);
    }
    case StreamKind::function: {
      const int n = stream.number;
      return m.functions.valid(n) &&
             script(stream.kind, m.functions[n].scriptpart, m.streamline[5 + n], m.streamcol[5 + n]);
    }
  }
  return false;
}

bool isqueueorloop(StreamKind kind) { return kind != StreamKind::cut && kind != StreamKind::main; }

// The stream has nothing more: each kind goes back where it starts again.
void atstreamend(Mainvars& m, Cursor& c) {
  switch (c.kind) {
    case StreamKind::events:
    case StreamKind::enterexit:
      *c.column = 1;
      break;
    case StreamKind::loop1:
    case StreamKind::loop2:
    case StreamKind::function:
      *c.line = 0;
      *c.column = 1;
      break;
    case StreamKind::cut:
      m.cutmode.incutscene = false;
      break;
    case StreamKind::main:
      break;
  }
}

// Appends the characters up to and including the next ")", braces dropped.
void collectstatement(Cursor& c, std::string& collected) {
  while (c.inside() && (collected.empty() || collected.back() != ')')) {
    const auto ch = c.current();
    if (ch && *ch != '{' && *ch != '}') collected += *ch;
    c.advance();
  }
}

// The loop's brace table may move the position from an opening brace of the
// first queue line to just before its closing brace.
void jumploopblock(const Table<Rlinebrace>& table, Cursor& c, int32_t open) {
  if (*c.line != 0) return;
  const int32_t length = static_cast<int32_t>(c.text().size());
  for (const Rlinebrace& brace : table) {
    if (brace.open == open && brace.close > open + 1 && brace.close <= length &&
        c.text()[static_cast<size_t>(brace.close - 1)] == '}') {
      *c.column = brace.close - 1;
      return;
    }
  }
}

void jumpmainblock(const Table<Rmainbrace>& table, Cursor& c, int32_t openline, int32_t open) {
  for (const Rmainbrace& block : table) {
    if (block.startline != openline || block.startcolumn != open) continue;
    const auto& lines = *c.lines;
    if (block.endline < openline || block.endline >= static_cast<int32_t>(lines.size())) return;
    const std::string& last = lines[static_cast<size_t>(block.endline)];
    if (block.endcolumn < 1 || block.endcolumn > static_cast<int32_t>(last.size()) ||
        last[static_cast<size_t>(block.endcolumn - 1)] != '}')
      return;
    if (block.endline == openline && block.endcolumn <= open + 1) return;
    *c.line = block.endline;
    *c.column = block.endcolumn - 1;
    if (*c.column == 0) {
      --*c.line;
      *c.column = static_cast<int32_t>(lines[static_cast<size_t>(*c.line)].size());
    }
    return;
  }
}

// After a false condition: moves to the first character that is not a blank,
// the start of what the condition guards. False when the stream ends first.
bool toguarded(Cursor& c) {
  while (c.inside() && (!c.current() || isblank(*c.current()))) c.advance();
  return c.inside();
}

// Skips the block whose opening brace is at the position; the position stays
// on its closing brace. The main script's and the loops' brace tables may
// jump most of the way.
void skipblock(Mainvars& m, Cursor& c) {
  const int32_t openline = *c.line;
  const int32_t open = *c.column;
  c.advance();
  if (c.inside() && *c.line == openline) {
    if (c.kind == StreamKind::main) jumpmainblock(m.mainbracecache, c, openline, open);
    if (c.kind == StreamKind::loop1) jumploopblock(m.loop1bracecache, c, open);
    if (c.kind == StreamKind::loop2) jumploopblock(m.loop2bracecache, c, open);
  }
  int depth = 0;
  while (c.inside()) {
    const auto ch = c.current();
    if (ch == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (ch == '{') ++depth;
    c.advance();
  }
}

// The walk-map cell scripts are framed by "c1 (n)" and "c2 ()", naming the
// room character the cell script runs for.
void setselfchar(Mainvars& m, std::string_view word, std::string_view arguments) {
  if (startswith(word, "c2")) m.selfchar = -1;
  if (!startswith(word, "c1")) return;
  const auto slot = parse_int32(getfield(arguments, 1));
  if (slot && m.roomchars.valid(*slot))
    m.selfchar = *slot;
  else
    konsolefault(m, "c1 names no room character: " + std::string(arguments));
}

std::optional<bool> evaluate(Mainvars& m, const Clock& clock, std::string_view word,
                             std::string_view arguments, std::string_view statement) {
  try {
    return testcondition(m, clock, word, arguments);
  } catch (const std::exception& error) {
    // A condition that cannot be evaluated does not hold.
    konsolefault(m, "Condition " + std::string(statement) + " counts as false: " + error.what());
    return false;
  }
}

// Reads the next statement into `text` ("end" when there is none): whether
// it is a condition that holds, or nothing when it is no condition.
std::optional<bool> readstatement(Mainvars& m, const Clock& clock, Cursor& c, std::string& text) {
  if (isqueueorloop(c.kind) && c.lines->size() == 1 && c.lines->front().size() < 2) {
    *c.line = 0;
    text = endline;
    return {};
  }
  if (!isqueueorloop(c.kind) && !c.inside()) {
    if (c.kind == StreamKind::cut) m.cutmode.incutscene = false;
    text = endline;
    return {};
  }
  text.clear();
  collectstatement(c, text);
  if (text.empty() || text.back() != ')') {
    atstreamend(m, c);
    text = endline;
    return {};
  }
  text.erase(0, text.find_first_not_of(" \t"));

  std::string word = lowercase(text);
  const std::string arguments = getargument(word);
  m.currentvalueint = 0;
  setselfchar(m, word, arguments);
  const bool negate = startswith(word, "ifnot");
  if (negate) word = "if" + word.substr(5);
  std::optional<bool> holds = evaluate(m, clock, word, arguments, text);
  if (holds && negate) holds = !*holds;
  if (m.skipchain && (startswith(word, "if") || startswith(word, "timer"))) holds = false;
  return holds;
}

// Reads past the conditions in front of a statement, in one loop however
// long their chain: a true condition reads on; a false one skips the block
// or the single statement it guards. A guarded single statement is read on
// with `skipchain` set, so every condition or timer met there counts as
// false and skips what it guards in turn.
std::string fetch(Mainvars& m, const Clock& clock, Cursor& c) {
  std::string text;
  bool skipping = false;
  for (;;) {
    const std::optional<bool> holds = readstatement(m, clock, c, text);
    if (holds == true) continue;
    if (holds == false && toguarded(c)) {
      if (*c.current() != '{') {
        m.skipchain = true;
        skipping = true;
        continue;
      }
      m.skipchain = false;
      skipblock(m, c);
      m.blockskipped = true;
      text = nextline;
      return text;
    }
    // No condition, or a false one that ends the stream and so guards
    // nothing: the statement stands as read (such a condition does nothing
    // when run). Once a skipped single statement, with every chain inside
    // it, is over, it stands as one skipped statement.
    if (skipping) {
      m.skipchain = false;
      m.blockskipped = true;
      if (text != endline) text = nextline;
    }
    return text;
  }
}

}  // namespace

std::string nextscriptline(Mainvars& m, const Clock& clock, Stream stream) {
  Cursor c;
  if (!openstream(m, stream, c)) {
    if (stream.kind == StreamKind::cut) m.cutmode.incutscene = false;
    return std::string(endline);
  }
  return fetch(m, clock, c);
}

}  // namespace quillo
