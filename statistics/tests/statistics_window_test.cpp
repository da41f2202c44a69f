/*
 * The Statistics window is checked against the library and the command-line tool. Each cell must
 * parse back to the exact double from IndexValues, and a change to any box must recompute at once.
 * Copy must give a header and a single row with NA for undefined indices, with counts written as
 * whole numbers. tableText must equal the non-"#" lines that cli::runIndices writes for the same
 * file, including file names that need escaping.
 */
#include "analysis/analysis.h"
#include "cli/indices_command.h"
#include "statistics/statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace quorvel {
namespace {

class StatisticsWindowTest : public ::testing::Test
{
protected:
    // analysis is declared before window, so it is constructed first and the reference the window
    // holds is valid.
    StatisticsWindowTest() : window(analysis, nullptr) {}

    void processText(const std::u16string& text)
    {
        analysis.segment(text, InputFormat::SpaceDelimited);
        // The window recomputes only when told, so segmenting must come first.
        window.analysisChanged(QStringLiteral("/corpus/text one.txt"));
    }

    // The cell of an index, by its column name.
    QString cell(std::string_view name) const
    {
        // Table rows lag kIndexColumns by one, because column 0 has no row.
        for (std::size_t i = 1; i < kIndexColumns.size(); ++i)
            if (kIndexColumns[i] == name)
                return window.table->item(static_cast<int>(i) - 1, 0)->text();
        ADD_FAILURE() << "no column " << name;
        return {};
    }

    Analysis analysis;
    StatisticsWindow window;
};

TEST_F(StatisticsWindowTest, ShowsEveryIndexAsTheToolWritesIt)
{
    // Eight tokens of three types: apple, orange and pear.
    processText(u"apple orange apple orange pear pear apple orange");
    const auto values = IndexValues(ComputeLexicalIndices(analysis.tokens(), IndexParameters()));
    ASSERT_EQ(window.table->rowCount(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString text = window.table->item(static_cast<int>(i), 0)->text();
        SCOPED_TRACE(kIndexColumns[i + 1]);
        if (!values[i]) {
            EXPECT_TRUE(text.isEmpty()) << "not defined: an empty cell";
            continue;
        }
        // Reads back as the very double.
        EXPECT_EQ(std::strtod(text.toLatin1().constData(), nullptr), *values[i]);
    }
    EXPECT_EQ(cell("N"), QStringLiteral("8"));
    EXPECT_EQ(cell("V"), QStringLiteral("3"));
    // Windows, segments and draws of 50 or 42 are longer than 8 tokens.
    EXPECT_TRUE(cell("MATTR").isEmpty());
    EXPECT_TRUE(cell("MSTTR").isEmpty());
    EXPECT_TRUE(cell("HDD").isEmpty());
}

TEST_F(StatisticsWindowTest, ParametersRecomputeAtOnce)
{
    processText(u"apple orange apple orange pear pear apple orange");
    const auto expectedOf = [&](const IndexParameters& p) {
        return ComputeLexicalIndices(analysis.tokens(), p);
    };
    // setValue emits valueChanged synchronously, so the indices are already updated when the
    // checks run.
    window.segmentBox->setValue(2);
    IndexParameters p;
    p.segment = 2;
    ASSERT_TRUE(expectedOf(p).MSTTR);
    EXPECT_EQ(window.indices().MSTTR, expectedOf(p).MSTTR);
    EXPECT_EQ(std::strtod(cell("MSTTR").toLatin1().constData(), nullptr), *expectedOf(p).MSTTR);
    window.windowBox->setValue(3);
    p.window = 3;
    EXPECT_EQ(window.indices().MATTR, expectedOf(p).MATTR);
    EXPECT_FALSE(cell("MATTR").isEmpty());
    window.drawsBox->setValue(4);
    p.draws = 4;
    EXPECT_EQ(window.indices().EV_draws, expectedOf(p).EV_draws);
    window.thresholdBox->setValue(0.5);
    p.threshold = 0.5;
    EXPECT_EQ(window.indices().MTLD, expectedOf(p).MTLD);
    EXPECT_EQ(window.parameters(), p);

    // A new text: the same parameters, its own values.
    processText(u"one one two one one two one");
    EXPECT_EQ(window.indices().MATTR, expectedOf(p).MATTR);
    EXPECT_EQ(cell("N"), QStringLiteral("7"));
}

TEST_F(StatisticsWindowTest, CopyGivesTheHeaderAndTheRowWithNaForWhatIsNotDefined)
{
    // One token gives N = V = V1 = 1 and V2 = 0. Herdan would divide by ln 1 = 0, and the default
    // MATTR window is longer than the text.
    processText(u"alone");
    window.copy();
    const QString copied = QApplication::clipboard()->text();
    // The copied text ends with a newline, so splitting gives three parts and the last one is
    // empty.
    const QStringList lines = copied.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << copied.toStdString();
    EXPECT_EQ(lines[0],
              QStringLiteral("file\tN\tV\tV1\tV2\tTTR\tRTTR\tCTTR\tHerdan\tSummer\tDugast"
                             "\tMaas\tYuleK\tYuleI\tSimpsonD\tHerdanVm\tMSTTR\tMATTR\tMTLD"
                             "\tHDD\tEV_draws"));
    const QStringList row = lines[1].split(u'\t');
    // 21 fields: the file name plus 20 indices. Field 8 is Herdan and field 17 is MATTR.
    ASSERT_EQ(row.size(), 21);
    EXPECT_EQ(row[0], QStringLiteral("/corpus/text one.txt"));
    EXPECT_EQ(row.mid(1, 5), QStringList({"1", "1", "1", "0", "1"})) << "N V V1 V2 TTR";
    EXPECT_EQ(row[8], QStringLiteral("NA")) << "Herdan: ln N = 0";
    EXPECT_EQ(row[17], QStringLiteral("NA")) << "MATTR: a window longer than the text";
    EXPECT_TRUE(lines[2].isEmpty());
    // In the window the same values are empty cells.
    EXPECT_TRUE(cell("Herdan").isEmpty());
}

// As a double, 100000 is written 1e+05 at its shortest; a count is a whole
// number in the cells and the copied row alike.
TEST_F(StatisticsWindowTest, CountsAreWholeNumbers)
{
    std::u16string text;
    // 100000 tokens alternate between a and b, so each occurs 50000 times and both V1 and V2 are
    // 0.
    for (int i = 0; i < 100000; ++i)
        text += i % 2 == 0 ? u"a " : u"b ";
    processText(text);
    EXPECT_EQ(cell("N"), QStringLiteral("100000"));
    EXPECT_EQ(cell("V"), QStringLiteral("2"));
    const QStringList row = window.tableText().split(u'\n')[1].split(u'\t');
    ASSERT_EQ(row.size(), 21);
    EXPECT_EQ(row.mid(1, 4), QStringList({"100000", "2", "0", "0"})) << "N V V1 V2";
}

// The tool's own output, run on the same file, is what Copy must give: the
// header and the row after the tool's "#" lines, the file name escaped as
// the tool escapes it.
std::string toolRowsOf(const std::string& path, const IndexParameters& parameters)
{
    // The tool runs in-process with one job, and every line that is not a "#" line is kept with
    // its newline.
    cli::IndicesOptions options;
    options.paths = {path};
    options.parameters = parameters;
    options.jobs = 1;
    std::ostringstream out, err;
    EXPECT_EQ(cli::runIndices(options, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string rows;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with('#'))
            rows += line + '\n';
    return rows;
}

TEST_F(StatisticsWindowTest, CopyGivesTheToolsRowsForFileNamesThatNeedEscaping)
{
    const std::u16string text = u"apple orange apple orange pear pear apple orange plum fig";
    analysis.segment(text, InputFormat::StandardText);
    IndexParameters parameters;
    parameters.window = 3;
    parameters.segment = 2;
    parameters.threshold = 0.5;
    parameters.draws = 4;
    // The parameters are set once, before the loop, so the window and the tool use the same
    // values.
    window.setParameters(parameters);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each name holds a tab, backslash, quote or newline. In the last one a newline is followed by
    // "#", which would start a line that toolRowsOf drops if it were not escaped.
    for (const std::string name : {"tab\there.txt", "back\\slash.txt", "quote\"d.txt",
                                   "new\nline.txt", "all\t\\\"\n#.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.path().toStdString() + "/" + name;
        // The file is written in binary mode so that no line endings are translated.
        std::ofstream(path, std::ios::binary)
            << "apple orange apple orange pear pear apple orange plum fig\n";
        window.analysisChanged(QString::fromStdString(path));
        const std::string copied = window.tableText().toStdString();
        EXPECT_EQ(copied, toolRowsOf(path, parameters));
        // The raw name must not appear anywhere in the copied text.
        EXPECT_EQ(copied.find(name), std::string::npos) << "the name is escaped";
    }
}

} // namespace
} // namespace quorvel
