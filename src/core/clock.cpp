/*
 * Creates the shared SystemClock on the first call and returns that same object afterwards.
 */
#include "core/clock.h"

namespace quorvi {

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

} // namespace quorvi
