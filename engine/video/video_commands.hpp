#pragma once
// The video commands: «playavi (name; ["true"])» (or "playvideo") plays a
// video of the game's list over the game, the script waiting its length
// when told "true"; «stopavi ()» (or "stopvideo") ends it. The tick counts
// `videotime` down and ends the video after its length.

#include "engine/script/services.hpp"

namespace quillo {

void registervideocommands(CommandTable& table);

// Ends a playing video (`videotime` > 0): the player stops, the picture
// leaves the screen, `videotime` := 0.
void stopavi(Mainvars& m, Services& s);

// The tick's countdown: `videotime` - 1 when above 0; when it is then 1
// the video ends.
void countvideo(Mainvars& m, Services& s);

}  // namespace quillo
