/*
 * Checks WindowChangeOf against all nine before/after pairs of the three show states. A state that
 * stays is None, leaving Minimised or going from Maximised to Normal is Restore, and any other
 * change names the new state.
 */
#include "view_model/window_state.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(WindowChangeOfTest, EveryPairOfStates)
{
    using S = ShowState;
    using C = WindowChange;
    struct Case
    {
        const char* name;
        ShowState before, after;
        WindowChange change;
    };
    // Three states give nine ordered pairs, and each appears once.
    const Case cases[] = {
        {"NormalStays", S::Normal, S::Normal, C::None},
        {"NormalToMaximised", S::Normal, S::Maximised, C::Maximise},
        {"NormalToMinimised", S::Normal, S::Minimised, C::Minimise},
        {"MaximisedStays", S::Maximised, S::Maximised, C::None},
        {"MaximisedToNormal", S::Maximised, S::Normal, C::Restore},
        {"MaximisedToMinimised", S::Maximised, S::Minimised, C::Minimise},
        {"MinimisedStays", S::Minimised, S::Minimised, C::None},
        {"MinimisedToNormal", S::Minimised, S::Normal, C::Restore},
        // Out of the minimised state is a restore, even into a maximised window.
        {"MinimisedToMaximised", S::Minimised, S::Maximised, C::Restore},
    };
    // A failing pair is reported by its name, and the rest are still checked.
    for (const Case& c : cases)
        EXPECT_EQ(WindowChangeOf(c.before, c.after), c.change) << c.name;
}

} // namespace
} // namespace quorvel
