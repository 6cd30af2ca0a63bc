#pragma once
// The run's haptic output: one impact of a kind, handed to the sink the program provides (a game
// controller's rumble) and recorded either way, so tests and desktop runs see what would have been felt.
//
//   Haptics::Impact(kind)    one impact; a log line "Haptic impact <kind>" under the full log filter
//   Haptics::SetSink(fn)     the sink for this run (empty: none)
//   Haptics::Played()        the latest impacts, oldest first (at most RECORD_LIMIT); PlayedCount() all
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

enum class HapticImpact { Medium, Heavy };

const char* HapticImpactName(HapticImpact kind);

class Haptics {
public:
    static constexpr size_t RECORD_LIMIT = 512;
    using Sink = std::function<void(HapticImpact)>;

    static void Impact(HapticImpact kind);
    static void SetSink(Sink sink);

    static const std::deque<HapticImpact>& Played();
    static int64_t PlayedCount();
};

} // namespace engine
