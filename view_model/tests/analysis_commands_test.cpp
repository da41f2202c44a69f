// The commands that run the analysis, through a fake view whose progress
// port runs each stage inline: Process, a format change and a lag change,
// what each leaves when it is cancelled, refused or runs out of memory, and
// the notice Process gives.
#include "analysis/worker_threads.h"
#include "view_model/tests/fake_ports.h"
#include "view_model/window_model.h"

#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// 16 tokens between spaces.
constexpr std::u16string_view kText =
    u"one two three two one four five two six one seven three eight two nine one";
// Another text, of 5 tokens, for the run that replaces the first.
constexpr std::u16string_view kOtherText = u"one two one three four";

const std::vector<std::string> kProcessStages = {"Segmenting the text", "Counting the types",
                                                 "Computing the model and the lag metric"};

bool sameBytes(std::span<const TokenRecord> x, std::span<const TokenRecord> y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size_bytes()) == 0;
}

bool sameBytes(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// What the model shows, to compare before and after a command.
struct Shown
{
    std::vector<TokenRecord> records;
    MetricRanges ranges;
    std::optional<InputFormat> format;
    bool hasMetric;
    std::vector<Colour> textColours;
    std::vector<Colour> stripColours;

    bool operator==(const Shown& other) const
    {
        return sameBytes(records, other.records) && sameBytes(ranges, other.ranges) &&
               format == other.format && hasMetric == other.hasMetric &&
               textColours == other.textColours && stripColours == other.stripColours;
    }
};

// A model with its fake view and strip, kText processed as words between
// spaces with a lag of 2.
struct Processed
{
    FakeTextView view;
    FakeStrip strip{20};
    WindowModel model{view, strip};

    Processed()
    {
        view.setText(kText, 20);
        EXPECT_EQ(model.process(kText, InputFormat::SpaceDelimited, u"2").end, CommandEnd::Done);
        view.forgetRecords();
        strip.draws = 0;
    }

    Shown shown() const
    {
        const std::span<const TokenRecord> records = model.analysis().tokens().records();
        return {{records.begin(), records.end()},
                model.analysis().ranges(),
                model.analysedFormat(),
                model.hasMetric(),
                view.colourAt,
                strip.rowColour};
    }
};

// The analysis the engine gives on its own.
Analysis analysed(std::u16string_view text, InputFormat format, int32_t lag)
{
    Analysis analysis;
    analysis.analyse(text, format, lag);
    return analysis;
}

TEST(AnalysisCommandsTest, ProcessRunsItsStagesOnAWorkerThenColours)
{
    FakeTextView view;
    FakeStrip strip(20);
    WindowModel model(view, strip);
    view.setText(kText, 20);
    std::vector<bool> busy;
    view.duringWork = [&] { busy.push_back(model.busy()); };

    const CommandOutcome outcome = model.process(kText, InputFormat::SpaceDelimited, u"3");
    EXPECT_EQ(outcome.end, CommandEnd::Done);
    EXPECT_EQ(outcome.message, "");
    // The short text is coloured whole, in Color All's slices.
    EXPECT_EQ(view.workTitles, (std::vector<std::string>{"Process", "Color All"}));
    std::vector<std::string> steps = kProcessStages;
    steps.insert(steps.end(), {"(past return)", "Colouring", "Colouring the whole text"});
    EXPECT_EQ(view.workSteps, steps);
    EXPECT_EQ(busy, std::vector<bool>(5, true)) << "busy in every stage and while colouring";
    EXPECT_FALSE(model.busy());

    const Analysis expected = analysed(kText, InputFormat::SpaceDelimited, 3);
    EXPECT_TRUE(sameBytes(model.analysis().tokens().records(), expected.tokens().records()));
    EXPECT_TRUE(sameBytes(model.analysis().ranges(), expected.ranges()));
    EXPECT_EQ(model.analysedFormat(), InputFormat::SpaceDelimited);
    EXPECT_TRUE(model.hasMetric());
    EXPECT_TRUE(model.wholeTextColoured());
    EXPECT_FALSE(model.stripRows().empty());
}

// Cancel at the start or the end of each stage: the new analysis is dropped,
// and the last one stays whole with all that shows it.
TEST(AnalysisCommandsTest, CancelledProcessLeavesTheLastAnalysisWhole)
{
    for (const std::string& stage : kProcessStages) {
        for (const bool atEnd : {false, true}) {
            const std::string name = stage + (atEnd ? ", at its end" : ", at its start");
            Processed s;
            const Shown before = s.shown();
            s.view.cancelInStage = stage;
            s.view.cancelAtStageEnd = atEnd;
            EXPECT_EQ(s.model.process(kOtherText, InputFormat::StandardText, u"3").end,
                      CommandEnd::Cancelled)
                << name;
            EXPECT_TRUE(s.shown() == before) << name;
            EXPECT_FALSE(s.view.anyPainted()) << name;
            EXPECT_EQ(s.strip.draws, 0) << name;
            EXPECT_FALSE(s.model.busy()) << name;
        }
    }
}

// A lag that is no integer, or that the text cannot take: the new tokens and
// the model's values replace the last analysis, without a metric and with the
// ranges reset, as the engine leaves a refused lag; the colours and the strip
// stay.
TEST(AnalysisCommandsTest, ProcessWithARefusedLagKeepsTheModelOnly)
{
    struct Case
    {
        std::u16string_view lag;
        const char* message;
    };
    const Case cases[] = {
        {u"abc", "'abc' is not a valid integer value."},
        {u"", "'' is not a valid integer value."},
        {u"0", "Lag size should be larger than zero."},
        {u"-7", "Lag size should be larger than zero."},
        {u"5", "Lag size should be smaller than the number of tokens (5)."},
    };
    // The engine's state after the model, its lag refused.
    Analysis modelOnly;
    EXPECT_THROW(modelOnly.analyse(kOtherText, InputFormat::SpaceDelimited, 0), LagSizeError);
    for (const Case& c : cases) {
        const std::string name(c.lag.begin(), c.lag.end());
        Processed s;
        const Shown before = s.shown();
        const CommandOutcome outcome =
            s.model.process(kOtherText, InputFormat::SpaceDelimited, c.lag);
        EXPECT_EQ(outcome.end, CommandEnd::Refused) << name;
        EXPECT_EQ(outcome.message, c.message) << name;
        EXPECT_TRUE(sameBytes(s.model.analysis().tokens().records(), modelOnly.tokens().records()))
            << name;
        EXPECT_TRUE(sameBytes(s.model.analysis().ranges(), modelOnly.ranges())) << name;
        EXPECT_FALSE(s.model.hasMetric()) << name << ": the colour key has no labels";
        EXPECT_EQ(s.model.analysedFormat(), InputFormat::SpaceDelimited) << name;
        EXPECT_EQ(s.view.colourAt, before.textColours) << name << ": the colours stay";
        EXPECT_EQ(s.model.stripRows().size(), 20u) << name << ": the strip stays";
        EXPECT_EQ(s.strip.rowColour, before.stripColours) << name;
        EXPECT_EQ(s.view.workSteps.back(), "(past return)") << name << ": no colouring";
    }
}

// A format chosen after Process processes the text again in it; before the
// first Process, or for the format analysed, nothing runs. A cancelled run
// keeps the format analysed.
TEST(AnalysisCommandsTest, ChosenFormatIsProcessedOnlyAfterAProcess)
{
    {
        FakeTextView view;
        FakeStrip strip(20);
        WindowModel model(view, strip);
        view.setText(kText, 20);
        EXPECT_EQ(model.chooseFormat(kText, InputFormat::Lines, u"2").end, CommandEnd::NotRun);
        EXPECT_TRUE(view.workTitles.empty());
        EXPECT_FALSE(model.analysedFormat());
    }
    Processed s;
    EXPECT_EQ(s.model.chooseFormat(kText, InputFormat::SpaceDelimited, u"2").end,
              CommandEnd::NotRun);
    EXPECT_TRUE(s.view.workTitles.empty());

    s.view.cancelInStage = "Counting the types";
    EXPECT_EQ(s.model.chooseFormat(kText, InputFormat::Lines, u"2").end, CommandEnd::Cancelled);
    EXPECT_EQ(s.model.analysedFormat(), InputFormat::SpaceDelimited);

    s.view.cancelInStage.clear();
    EXPECT_EQ(s.model.chooseFormat(kText, InputFormat::Lines, u"2").end, CommandEnd::Refused)
        << "one line is one token: no lag fits";
    EXPECT_EQ(s.model.analysedFormat(), InputFormat::Lines);
    EXPECT_EQ(s.model.analysis().tokens().size(), 1u);
    EXPECT_EQ(s.model.chooseFormat(kText, InputFormat::StandardText, u"2").end, CommandEnd::Done);
    EXPECT_EQ(s.model.analysedFormat(), InputFormat::StandardText);
    EXPECT_TRUE(sameBytes(s.model.analysis().tokens().records(),
                          analysed(kText, InputFormat::StandardText, 2).tokens().records()));
    EXPECT_TRUE(s.model.hasMetric());
}

TEST(AnalysisCommandsTest, LagChangeRunsOnAWorkerAndACancelKeepsTheLastMetric)
{
    Processed s;
    const Shown before = s.shown();
    s.view.cancelInStage = "Computing the lag metric";
    EXPECT_EQ(s.model.applyLag(u"5").end, CommandEnd::Cancelled);
    EXPECT_TRUE(s.shown() == before);
    EXPECT_EQ(s.strip.draws, 0);
    EXPECT_FALSE(s.model.busy());

    s.view.cancelInStage.clear();
    s.view.forgetRecords();
    std::vector<bool> busy;
    s.view.duringWork = [&] { busy.push_back(s.model.busy()); };
    EXPECT_EQ(s.model.applyLag(u"5").end, CommandEnd::Done);
    EXPECT_EQ(s.view.workTitles, (std::vector<std::string>{"Lag size", "Color All"}));
    EXPECT_EQ(s.view.workSteps,
              (std::vector<std::string>{"Computing the lag metric", "Colouring the whole text"}));
    EXPECT_EQ(busy, (std::vector<bool>{true, true}));
    const Analysis expected = analysed(kText, InputFormat::SpaceDelimited, 5);
    EXPECT_TRUE(sameBytes(s.model.analysis().tokens().records(), expected.tokens().records()));
    EXPECT_TRUE(sameBytes(s.model.analysis().ranges(), expected.ranges()));
    EXPECT_TRUE(s.view.anyPainted()) << "the colours follow";
}

// A refused lag runs nothing, and neither does a command while another runs.
TEST(AnalysisCommandsTest, RefusedLagAndBusyModelRunNothing)
{
    Processed s;
    const Shown before = s.shown();
    const CommandOutcome refused = s.model.applyLag(u"16");
    EXPECT_EQ(refused.end, CommandEnd::Refused);
    EXPECT_EQ(refused.message, "Lag size should be smaller than the number of tokens (16).");
    EXPECT_EQ(s.model.applyLag(u"x").message, "Lag size should be larger than zero.");
    {
        const WindowModel::BusyScope busy(s.model);
        EXPECT_EQ(s.model.applyLag(u"5").end, CommandEnd::NotRun);
        EXPECT_EQ(s.model.process(kOtherText, InputFormat::StandardText, u"2").end,
                  CommandEnd::NotRun);
    }
    EXPECT_TRUE(s.view.workTitles.empty());
    EXPECT_TRUE(s.shown() == before);
}

// Memory that runs out in an engine worker ends the command with the
// exception, which the window tells; the last analysis and what shows it
// stay, and the model is free for the next command.
TEST(AnalysisCommandsTest, MemoryRunningOutKeepsTheLastAnalysis)
{
    const WorkerFaults outOfMemory{[](std::size_t) { throw std::bad_alloc(); }, {}};
    struct Case
    {
        const char* name;
        std::function<void(WindowModel&)> command;
    };
    const Case cases[] = {
        {"Process", [](WindowModel& m) { m.process(kOtherText, InputFormat::StandardText, u"2"); }},
        {"FormatChange",
         [](WindowModel& m) { m.chooseFormat(kText, InputFormat::StandardText, u"2"); }},
        {"LagChange", [](WindowModel& m) { m.applyLag(u"5"); }},
    };
    for (const Case& c : cases) {
        Processed s;
        const Shown before = s.shown();
        SetWorkerFaultsForTesting(&outOfMemory);
        EXPECT_THROW(c.command(s.model), std::bad_alloc) << c.name;
        SetWorkerFaultsForTesting(nullptr);
        EXPECT_TRUE(s.shown() == before) << c.name;
        EXPECT_FALSE(s.model.busy()) << c.name;
        EXPECT_EQ(s.model.applyLag(u"5").end, CommandEnd::Done) << c.name << ": the next runs";
    }
}

// Once Process has run, it says when the format found no word in a text that
// has some, or when another format reads the text; never of a blank text.
TEST(AnalysisCommandsTest, ProcessNoticeNamesTheFormatThatReadsTheText)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        InputFormat format;
        std::string notice;
    };
    const Case cases[] = {
        {"NoWords", u"\u092D\u093E\u0930\u0924 \u090F\u0915", InputFormat::StandardText,
         "No words were found in this text with the input format \"Standard text\". For "
         "Chinese, Japanese, Thai, Hindi and other scripts choose \"Unicode words (all "
         "scripts)\"."},
        {"NoWordsInTheFormatForEveryScript", u"1914 - 1918", InputFormat::UnicodeWords,
         "No words were found in this text with the input format \"Unicode words (all "
         "scripts)\"."},
        // Twelve of the fifteen letters are ideographs: 80 %.
        {"MostLettersMissed",
         u"\u6211\u4EEC\u5B66\u4E60\u8BED\u8A00\u6587\u5B57\u6C49\u8BED\u4E2D\u56FD a b c",
         InputFormat::StandardText,
         "80% of the letters of this text are in words that the input format \"Standard "
         "text\" leaves out or cuts apart. Choose \"Unicode words (all scripts)\" for this "
         "text."},
        {"Blank", u" \r\n\t \u3000", InputFormat::StandardText, ""},
        {"Fitting", std::u16string(kText), InputFormat::StandardText, ""},
    };
    for (const Case& c : cases) {
        FakeTextView view;
        FakeStrip strip(20);
        WindowModel model(view, strip);
        view.setText(c.text, 20);
        const CommandOutcome outcome = model.process(c.text, c.format, u"1");
        EXPECT_EQ(outcome.end, CommandEnd::Done) << c.name;
        EXPECT_EQ(outcome.message, c.notice) << c.name;
    }
}

} // namespace
} // namespace quorvel
