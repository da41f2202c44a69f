// The tables of the tool as the readers its users have read them: pandas
// and R, told to skip "#" comments. Each test is skipped where its reader is
// not installed (Debian packages python3-pandas and r-base-core).

#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using testing::RunResult;
using testing::shellQuoted;

// A table the tool wrote, the column to read back, and what a reader must
// find: the columns and that column's values.
struct ReadCase
{
    std::string name;
    std::vector<std::string> args; // after the files' folder is entered
    bool tsv;
    std::string column;
    std::vector<std::string> values;
    bool tokensMayBeNA; // read "NA" as text, not as a missing value
};

const std::vector<std::string> kTokenColumns = {"file",
                                                "index",
                                                "position",
                                                "length",
                                                "types_forwards",
                                                "types_backwards",
                                                "expected",
                                                "difference",
                                                "difference_backwards",
                                                "metric",
                                                "metric_backwards",
                                                "colour",
                                                "token"};

class TableReaders : public testing::ToolTest
{
protected:
    // Texts whose tokens and names hold what readers take for comments,
    // quotes, separators and missing values.
    std::vector<ReadCase> cases()
    {
        write("a.txt", "x #tag say\"hi\" a,b NA null x");
        write("#b, \"c\".txt", "one two one");
        write("corpus/#1.txt", "alpha beta alpha");
        write("corpus/a,\"b\".txt", "word");
        const std::vector<std::string> tokens = {"x",    "#tag", "say\"hi\"", "a,b", "NA",
                                                 "null", "x",    "one",       "two", "one"};
        std::vector<std::string> analyse = {"analyse", "--format", "spaces",       "--lag",
                                            "1",       "a.txt",    "#b, \"c\".txt"};
        std::vector<std::string> growth = {"growth", "--format", "spaces", "a.txt",
                                           "#b, \"c\".txt"};
        const std::vector<std::string> growthFiles = {
            "a.txt", "a.txt", "a.txt",         "a.txt",         "a.txt",
            "a.txt", "a.txt", "#b, \"c\".txt", "#b, \"c\".txt", "#b, \"c\".txt"};
        std::vector<ReadCase> all;
        for (const bool tsv : {true, false}) {
            const std::string output = tsv ? "tsv" : "csv";
            std::vector<std::string> args = analyse;
            args.insert(args.end(), {"--output", output});
            all.push_back({"analyse " + output, args, tsv, "token", tokens, true});
            args = growth;
            args.insert(args.end(), {"--output", output});
            all.push_back({"growth " + output, args, tsv, "file", growthFiles, false});
            all.push_back({"indices " + output,
                           {"indices", "corpus", "--output", output},
                           tsv,
                           "file",
                           {"corpus/#1.txt", "corpus/a,\"b\".txt"},
                           false});
        }
        return all;
    }

    // Writes each case's table into the folder of inputs as table-K.
    void writeTables(const std::vector<ReadCase>& all)
    {
        for (std::size_t k = 0; k < all.size(); ++k) {
            std::vector<std::string> args = all[k].args;
            args.insert(args.end(), {"-o", "table-" + std::to_string(k)});
            const RunResult r = run(args, "cd " + shellQuoted((dir_ / "in").string()) + " && ");
            ASSERT_EQ(r.exitCode, 0) << all[k].name << ": " << r.err;
        }
    }

    // Runs `script` with `program` in the folder of inputs; its output.
    std::string runScript(const std::string& program, const std::string& script,
                          const std::string& extension)
    {
        const fs::path file = dir_ / ("read" + extension);
        std::ofstream(file) << script;
        const fs::path out = dir_ / "read.out";
        const std::string command = "cd " + shellQuoted((dir_ / "in").string()) + " && " + program +
                                    " " + shellQuoted(file.string()) + " > " +
                                    shellQuoted(out.string()) + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << contentOf(out);
        return contentOf(out);
    }
};

bool available(const std::string& check)
{
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

// pandas.read_csv(comment="#"), with sep="\t" for tsv; for analyse's tokens
// also keep_default_na=False, so that the token NA stays text.
TEST_F(TableReaders, PandasReadsEveryTable)
{
    if (!available("/usr/bin/python3 -c 'import pandas'"))
        GTEST_SKIP() << "no pandas for /usr/bin/python3 (Debian package python3-pandas)";
    const std::vector<ReadCase> all = cases();
    writeTables(all);
    std::string script = "import json, pandas\nresult = []\n";
    for (std::size_t k = 0; k < all.size(); ++k)
        script += "table = pandas.read_csv('table-" + std::to_string(k) + "', sep='" +
                  (all[k].tsv ? "\\t" : ",") + "', comment='#', dtype=str" +
                  (all[k].tokensMayBeNA ? ", keep_default_na=False" : "") +
                  ")\nresult.append({'columns': list(table.columns), 'values': list(table['" +
                  all[k].column + "'])})\n";
    script += "print(json.dumps(result))\n";
    const auto read = nlohmann::json::parse(runScript("/usr/bin/python3", script, ".py"));
    ASSERT_EQ(read.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        const auto columns = read[k]["columns"].get<std::vector<std::string>>();
        EXPECT_EQ(columns.front(), "file");
        if (all[k].name.starts_with("analyse")) {
            EXPECT_EQ(columns, kTokenColumns);
        }
        EXPECT_EQ(read[k]["values"].get<std::vector<std::string>>(), all[k].values);
    }
}

// R's read.delim and read.csv with comment.char = "#"; for analyse's tokens
// also na.strings = character(0).
TEST_F(TableReaders, RReadsEveryTable)
{
    if (!available("Rscript --version"))
        GTEST_SKIP() << "no Rscript (Debian package r-base-core)";
    const std::vector<ReadCase> all = cases();
    writeTables(all);
    // One line per table: the columns, then the values, joined by a byte
    // that no name or token holds.
    std::string script;
    for (std::size_t k = 0; k < all.size(); ++k)
        script += std::string("t <- ") + (all[k].tsv ? "read.delim" : "read.csv") + "('table-" +
                  std::to_string(k) + "', comment.char = '#', check.names = FALSE" +
                  (all[k].tokensMayBeNA ? ", na.strings = character(0)" : "") +
                  ")\ncat(paste(c(names(t), '|', t[['" + all[k].column +
                  "']]), collapse = '\\x1f'), '\\n', sep = '')\n";
    const std::string out = runScript("Rscript", script, ".R");
    const std::vector<std::string> lines = testing::splitString(out, '\n');
    ASSERT_GE(lines.size(), all.size()) << out;
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        const std::vector<std::string> fields = testing::splitString(lines[k], '\x1f');
        const auto bar = std::find(fields.begin(), fields.end(), "|");
        ASSERT_NE(bar, fields.end()) << lines[k];
        const std::vector<std::string> columns(fields.begin(), bar);
        EXPECT_EQ(columns.front(), "file");
        if (all[k].name.starts_with("analyse")) {
            EXPECT_EQ(columns, kTokenColumns);
        }
        EXPECT_EQ(std::vector<std::string>(bar + 1, fields.end()), all[k].values);
    }
}

} // namespace
} // namespace quorvel::cli
