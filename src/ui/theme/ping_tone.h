#pragma once

#include "ui/theme/theme.h"

#include <optional>

namespace quorvi::qml {

// How a measured round trip to a server reads, wherever one is shown (the connect screen's server
// card, the locations list): good below 100 ms, a warning below 200 ms, bad from 200 ms on and for
// a test that failed (a negative value); neutral when there is no measurement yet.
inline constexpr int kGoodPingBelowMs = 100;
inline constexpr int kWarningPingBelowMs = 200;

Theme::Tone pingTone(std::optional<int> latencyMs);

} // namespace quorvi::qml
