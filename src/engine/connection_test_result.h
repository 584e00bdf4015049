#pragma once

#include <QString>

#include <optional>

namespace quorvi {

// The outcome of one server test: the connect latency in ms (-1 when the test failed or gave no
// value) and the engine's error text, if any.
struct ConnectionTestResult
{
    qint64 latencyMs = -1;
    std::optional<QString> error;

    bool operator==(const ConnectionTestResult &) const = default;
};

} // namespace quorvi
