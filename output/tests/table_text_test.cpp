// The one escaper of each delimited format, on the bytes that need one.

#include "output/table_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::output {
namespace {

using namespace std::string_literals;

// TSV writes tab, newline, CR and backslash as backslash escapes, and NUL, other controls and DEL
// as \0 or \xNN in upper-case hex. CSV leaves those bytes raw and only quotes a field. Both
// formats quote a field holding a double quote, doubling it, and one starting with '#'. CSV also
// quotes commas and line breaks. UTF-8 passes unchanged through both.
TEST(TableText, EachFormatEscapesTheBytesThatWouldBreakIt)
{
    const struct
    {
        const char* name;
        std::string bytes;
        std::string tsv;
        std::string csv;
    } cases[] = {
        {"plain", "plain.txt", "plain.txt", "plain.txt"},
        {"tab", "a\tb", "a\\tb", "a\tb"},
        {"backslash", "back\\slash", "back\\\\slash", "back\\slash"},
        {"quote", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"newline", "two\nlines", "two\\nlines", "\"two\nlines\""},
        {"carriage return", "cr\r", "cr\\r", "\"cr\r\""},
        {"comma", "a,b", "a,b", "\"a,b\""},
        {"comment sign", "#1", "\"#1\"", "\"#1\""},
        {"NUL, other controls and DEL", "a\0b\x01\x1F\x7F"s, "a\\0b\\x01\\x1F\\x7F",
         "a\0b\x01\x1F\x7F"s},
        {"quote and tab", "\"\t", "\"\"\"\\t\"", "\"\"\"\t\""},
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "kept|" prefix shows that each field is appended to the string.
        std::string tsv = "kept|", csv = "kept|";
        appendField(tsv, c.bytes, TableKind::Tsv);
        appendField(csv, c.bytes, TableKind::Csv);
        EXPECT_EQ(tsv, "kept|" + c.tsv);
        EXPECT_EQ(csv, "kept|" + c.csv);
    }
}

TEST(TableText, SettingStaysOnOneLine)
{
    std::string out;
    // A setting line starts with "# " and escapes its value the way TSV does, so a newline or tab
    // in a file name cannot end the line early.
    appendSetting(out, "file", "a\nb\tc\\d");
    EXPECT_EQ(out, "# file=a\\nb\\tc\\\\d\n");
}

} // namespace
} // namespace quorvel::output
