// A small JSON reader and writer for the development engine. The library must not depend on Qt, so
// it carries its own: objects keep their members in the order they were read, and numbers keep
// their text so that a configuration echoed back is byte-for-byte what the client sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvi::devkit::json {

struct Value
{
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::string text; // the string's value, or the number's text as written
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members;

    bool isNull() const { return type == Type::Null; }
    bool isBool() const { return type == Type::Bool; }
    bool isNumber() const { return type == Type::Number; }
    bool isString() const { return type == Type::String; }
    bool isArray() const { return type == Type::Array; }
    bool isObject() const { return type == Type::Object; }

    // The member with this key (the last one when a key repeats), or null.
    const Value *find(std::string_view key) const;

    // The number as an integer when it is one (no fraction, no exponent, in range).
    std::optional<std::int64_t> toInt() const;
};

// Parses one complete JSON text. On failure returns nothing and sets *error to a short description
// that names the offset.
std::optional<Value> parse(std::string_view text, std::string *error);

// Serialises compactly.
std::string serialize(const Value &value);

// A JSON string literal (with the quotes) for the text.
std::string quote(std::string_view text);

} // namespace quorvi::devkit::json
