#include "json.h"

#include <limits>

namespace quorvi::devkit::json {

namespace {

// Each level of nesting costs more stack, so a long run of '[' could exhaust it without a limit.
// The outermost value has depth 0: a value at depth 200 is still read, one at 201 is refused.
constexpr int MaxDepth = 200;

struct TooDeep
{
};

} // namespace

std::optional<Value> parse(std::string_view text, std::string *error)
{
    const Value::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, Value &) {
        if (depth > MaxDepth)
            throw TooDeep {};
        return true;
    };
    try {
        return Value::parse(text, limitDepth);
    } catch (const Value::parse_error &e) {
        if (error) {
            // Without the library's "[json.exception.parse_error.101] " in front.
            const std::string_view what = e.what();
            const std::size_t close = what.find("] ");
            *error = std::string(close == std::string_view::npos ? what : what.substr(close + 2));
        }
    } catch (const TooDeep &) {
        if (error)
            *error = "nesting too deep";
    }
    return std::nullopt;
}

const Value *find(const Value &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::int64_t> toInt(const Value &value)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::string serialize(const Value &value)
{
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::string quote(std::string_view text)
{
    return serialize(Value(std::string(text)));
}

} // namespace quorvi::devkit::json
