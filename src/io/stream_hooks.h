// What the handle layer asks of the stream layer. The slot is null until
// the stream layer fills it at start-up.
#pragma once

namespace brt::io {

// Called by setmode after it changed the mode of handle h: sets or clears
// the binary bit of the first open stream on h (the streams are walked
// without a lock).
extern void (*stream_mode_changed)(int h, bool binary);

}  // namespace brt::io
