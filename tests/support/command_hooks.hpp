#pragma once
// Handlers a test writes as lambdas over its own state. The command table
// holds plain functions, so a hooked command's entry is a forwarder that
// finds the hooks of the table the statement ran through (the services'
// table) and calls the hook set there. The table gets its own handlers back
// when its hooks go.

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/script/services.hpp"

namespace quillo {

class CommandHooks {
 public:
  using Hook = std::function<Flow(Mainvars&, Services&, const Statement&)>;

  explicit CommandHooks(CommandTable& table) : table_(table), own_(table) {
    assert(!of(table) && "one CommandHooks a table");
    live().push_back(this);
  }
  ~CommandHooks() {
    table_ = own_;
    std::erase(live(), this);
  }
  CommandHooks(const CommandHooks&) = delete;
  CommandHooks& operator=(const CommandHooks&) = delete;

  // Statements of `command` reach `hook` from now on.
  void set(Command command, Hook hook) {
    hooks_[commandnumber(command)] = std::move(hook);
    table_[command] = forwarder(command);
  }

  // The handler the table held for `command` when the hooks were made;
  // null for none.
  CommandHandler own(Command command) const { return own_[command]; }

  // The hook of `command`: the one set, else its own handler; empty when it
  // has neither.
  Hook hook(Command command) const {
    if (const Hook& set = hooks_[commandnumber(command)]) return set;
    if (const CommandHandler handler = own_[command]) return handler;
    return {};
  }

 private:
  static std::vector<CommandHooks*>& live() {
    static std::vector<CommandHooks*> hooks;
    return hooks;
  }

  static CommandHooks* of(const CommandTable& table) {
    for (CommandHooks* hooks : live())
      if (&hooks->table_ == &table) return hooks;
    return nullptr;
  }

  template <std::size_t N>
  static Flow forward(Mainvars& m, Services& s, const Statement& statement) {
    return of(s.commands)->hooks_[N](m, s, statement);
  }

  template <std::size_t... N>
  static constexpr std::array<CommandHandler, commandcount> makeforwarders(std::index_sequence<N...>) {
    return {forward<N>...};
  }

  static CommandHandler forwarder(Command command) {
    static constexpr std::array<CommandHandler, commandcount> forwarders =
        makeforwarders(std::make_index_sequence<commandcount>());
    return forwarders[commandnumber(command)];
  }

  CommandTable& table_;
  const CommandTable own_;
  std::array<Hook, commandcount> hooks_;
};

}  // namespace quillo
