#pragma once
// The screen effect commands: "starteffect" switches an effect on with its
// settings (the lightning bolts among them), "stopeffect" switches effects
// off. The tick runs their fades and the frame draws them.

#include "engine/script/services.hpp"

namespace quillo {

Flow starteffectcommand(Mainvars& m, Services& s, const Statement& statement);
Flow stopeffectcommand(Mainvars& m, Services& s, const Statement& statement);

void registereffectcommands(CommandTable& table);

}  // namespace quillo
