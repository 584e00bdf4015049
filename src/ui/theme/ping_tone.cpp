/*
 * Grades a latency by the header's two limits: 99 is Good, 100 and 199 Warning, 200 and -1 Bad.
 */
#include "ui/theme/ping_tone.h"

namespace quorvi::qml {

Theme::Tone pingTone(std::optional<int> latencyMs)
{
    if (!latencyMs) {
        return Theme::Tone::Neutral;
    }
    if (*latencyMs < 0 || *latencyMs >= kWarningPingBelowMs) {
        return Theme::Tone::Bad;
    }
    return *latencyMs < kGoodPingBelowMs ? Theme::Tone::Good : Theme::Tone::Warning;
}

} // namespace quorvi::qml
