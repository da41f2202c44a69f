/*
 * Checks appendGrowthTable, which adds a header line and then one line per GrowthRow: three counts
 * as whole numbers and two doubles in their shortest form that reads back exactly, joined by the
 * table kind's separator. A hand-made table is checked byte for byte in both kinds, an empty one
 * gives the header alone, and a computed table is parsed back to prove the doubles survive.
 */
#include "analysis/tests/test_texts.h"
#include "output/growth_table_text.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel::output {
namespace {

// 0.1 + 0.2 needs all 17 digits to read back; 3 and 0 are whole values; the
// largest counts must not be cut short.
const std::vector<GrowthRow> kRows = {
    {1, 1, 1, 1.0, 0.0},
    {2, 2, 1, 0.1 + 0.2, 0.5},
    {3, 2, 3, 3.0, 0.4714045207910317},
    {4294967295u, 4294967295u, 4294967294u, 1234567.875, 1e-7},
};

TEST(GrowthTableTextTest, WritesHeaderAndRowsExactly)
{
    const struct
    {
        TableKind kind;
        const char* text;
    } cases[] = {
        {TableKind::Tsv, "s\tobserved\tobserved_backward\texpected\tsd\n"
                         "1\t1\t1\t1\t0\n"
                         "2\t2\t1\t0.30000000000000004\t0.5\n"
                         "3\t2\t3\t3\t0.4714045207910317\n"
                         "4294967295\t4294967295\t4294967294\t1234567.875\t1e-07\n"},
        {TableKind::Csv, "s,observed,observed_backward,expected,sd\n"
                         "1,1,1,1,0\n"
                         "2,2,1,0.30000000000000004,0.5\n"
                         "3,2,3,3,0.4714045207910317\n"
                         "4294967295,4294967295,4294967294,1234567.875,1e-07\n"},
    };
    for (const auto& c : cases) {
        // The "kept|" prefix must survive, which proves the table is appended to the string rather
        // than replacing it.
        std::string out = "kept|";
        appendGrowthTable(out, kRows, c.kind);
        // The separator labels a failing case. In the 0.1 + 0.2 row, for example, the expected
        // value comes out as 0.30000000000000004 and 1e-7 as 1e-07, while 3.0 comes out as "3".
        EXPECT_EQ(out, std::string("kept|") + c.text) << separatorOf(c.kind);
    }
}

TEST(GrowthTableTextTest, NoRowsGiveTheHeaderAlone)
{
    std::string out;
    // An empty list of rows still gives the full header line, ended by a newline.
    appendGrowthTable(out, {}, TableKind::Csv);
    EXPECT_EQ(out, "s,observed,observed_backward,expected,sd\n");
}

// Every expected and sd of a real table reads back as the same double.
TEST(GrowthTableTextTest, DoublesReadBackBitForBit)
{
    Analysis analysis;
    analysis.segment(quorvel::testing::RandomText(3, 5000, 700), InputFormat::StandardText);
    analysis.countTypes();
    analysis.computeModel();
    const std::vector<GrowthRow> rows = GrowthTable(analysis, 400, 2);
    // Four hundred rows give enough distinct doubles to exercise the shortest form.
    ASSERT_EQ(rows.size(), 400u);
    std::string out;
    appendGrowthTable(out, rows, TableKind::Tsv);
    // Parsing starts just after the header's newline.
    const char* p = out.c_str() + out.find('\n') + 1;
    for (const GrowthRow& row : rows) {
        char* end = nullptr;
        EXPECT_EQ(std::strtoul(p, &end, 10), row.size);
        // end + 1 steps over the one separator byte after each field.
        EXPECT_EQ(std::strtoul(end + 1, &end, 10), row.observed);
        EXPECT_EQ(std::strtoul(end + 1, &end, 10), row.observedBackward);
        EXPECT_EQ(std::strtod(end + 1, &end), row.expected) << row.size;
        EXPECT_EQ(std::strtod(end + 1, &end), row.sd) << row.size;
        // This is an ASSERT, since every row must end exactly at a newline; after a misplaced
        // field the parsing of later rows would go astray.
        ASSERT_EQ(*end, '\n') << row.size;
        p = end + 1;
    }
    // Nothing may follow the last row.
    EXPECT_EQ(*p, '\0');
}

} // namespace
} // namespace quorvel::output
