// JSON for the development engine, over nlohmann-json (header-only, no Qt: the library lives inside a
// Qt process and carries none of its own). Objects keep their members in the order they came. The
// few rules of the engine's own are here: how deep a text may nest, what a parse error says, what
// counts as a whole number, and that writing never throws (the C interface cannot carry an
// exception).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace quorvi::devkit::json {

using Value = nlohmann::ordered_json;

// Parses one complete JSON text. On failure returns nothing and sets *error to a short description
// that names the place (line and column). Deeper nesting than any configuration needs is refused,
// so that no later step that walks the value runs out of stack.
std::optional<Value> parse(std::string_view text, std::string *error);

// The member with this key, or null when there is none (or `object` is not an object). Of a key
// that repeats, the last value counts.
const Value *find(const Value &object, std::string_view key);

// The number as an integer when it is one (no fraction, no exponent, in range).
std::optional<std::int64_t> toInt(const Value &value);

// Serialises compactly. Text that is not UTF-8 is written with U+FFFD in its place.
std::string serialize(const Value &value);

// A JSON string literal (with the quotes) for the text.
std::string quote(std::string_view text);

} // namespace quorvi::devkit::json
