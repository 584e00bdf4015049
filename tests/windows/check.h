#pragma once

// A few lines of test support for the Windows programs, which are built without Qt: checks that
// report the file, line and the row of a table they fail in, and a count of failures that the
// program returns (0: everything held).

#include <cstdio>
#include <string>

namespace quorvi::wintest {

inline int &failures()
{
    static int count = 0;
    return count;
}

inline std::string &currentRow()
{
    static std::string row;
    return row;
}

inline void fail(const char *file, int line, const std::string &what)
{
    ++failures();
    std::printf("FAIL %s:%d%s%s: %s\n", file, line, currentRow().empty() ? "" : " [",
                currentRow().empty() ? "" : (currentRow() + "]").c_str(), what.c_str());
    std::fflush(stdout);
}

// Names the table row the checks that follow belong to (until the next row).
struct Row
{
    explicit Row(std::string name) { currentRow() = std::move(name); }
    ~Row() { currentRow().clear(); }
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;
};

inline std::string show(const std::string &text)
{
    return "\"" + text + "\"";
}
inline std::string show(long long value)
{
    return std::to_string(value);
}

// Runs one named test function and says how it went.
template <typename Fn> void run(const char *name, Fn fn)
{
    const int before = failures();
    fn();
    std::printf("%s %s\n", failures() == before ? "PASS" : "FAIL", name);
    std::fflush(stdout);
}

} // namespace quorvi::wintest

#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::quorvi::wintest::fail(__FILE__, __LINE__, #condition);                                         \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                           \
    do {                                                                                                     \
        const auto &a_ = (actual);                                                                           \
        const auto &e_ = (expected);                                                                         \
        if (!(a_ == e_))                                                                                     \
            ::quorvi::wintest::fail(__FILE__, __LINE__,                                                      \
                                    std::string(#actual " is ") + ::quorvi::wintest::show(a_)                \
                                        + ", expected " + ::quorvi::wintest::show(e_));                      \
    } while (false)
