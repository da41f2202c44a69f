/*
 * Checks that ShownNumber rounds to the given number of decimals and drops the minus sign from any
 * value that rounds to zero, while results that stay negative keep it.
 */
#include "view_model/shown_number.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace quorvel {
namespace {

TEST(ShownNumberTest, ZeroUpToRoundingReadsWithoutASign)
{
    struct Case
    {
        double value;
        int decimals;
        const char* shown;
    };
    // At zero decimals, -0.4 rounds to zero and reads "0", while -3.0 keeps its sign.
    const Case cases[] = {
        {-1.5631940186722204e-13, 2, "0.00"}, // 1 - E(1) on Genesis
        {-0.0, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"}, // -0.005 is stored a little below it
        {-0.006, 2, "-0.01"},
        {0.004, 2, "0.00"},
        {-287.5, 2, "-287.50"},
        {1234.5678, 1, "1234.6"},
        {-0.04, 1, "0.0"},
        {-3.0, 0, "-3"},
        {-0.4, 0, "0"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownNumber(c.value, c.decimals), c.shown) << c.value << " " << c.decimals;
}

} // namespace
} // namespace quorvel
