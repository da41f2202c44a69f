// The "Unicode words" format: ICU's word segmentation with case folding and
// NFC type keys. For every input and for a megabyte of Chinese and of Thai,
// whose words ICU finds with its dictionaries: the whole format, and ICU's
// break iterator alone, so that the rest (folding, the type lookup and the
// token list) is the difference.
#include "analysis/segmentation.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"
#include "bench/text_file.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace quorvel::bench {

namespace {

constexpr std::size_t kMegabyte = 1'000'000;

// The first `bytes` bytes of `text` in UTF-8, cut before a character that
// would not fit.
std::u16string firstUtf8Bytes(std::u16string_view text, std::size_t bytes)
{
    std::size_t used = 0, i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size();
        const std::size_t size = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (used + size > bytes)
            break;
        used += size;
        i += pair ? 2 : 1;
    }
    return std::u16string(text.substr(0, i));
}

// Modern Chinese prose from Debian's fortunes-zh package.
BenchInput chineseInput()
{
    const std::filesystem::path file = "/usr/share/games/fortunes/chinese";
    if (!std::filesystem::exists(file))
        return BenchInput::Missing("chinese_1mb",
                                   "no " + file.string() + " (Debian package fortunes-zh)");
    return BenchInput("chinese_1mb",
                      [file] { return firstUtf8Bytes(ReadTextFile(file), kMegabyte); });
}

// A paragraph of Thai, about its country, language and seasons, repeated to a
// megabyte: Thai writes no spaces between words, so every word is ICU's
// dictionary's to find.
BenchInput thaiInput()
{
    return BenchInput("thai_1mb", [] {
        const std::u16string paragraph =
            u"ประเทศไทยเป็นประเทศที่ตั้งอยู่ในเอเชียตะวันออกเฉียงใต้ มีเมืองหลวงชื่อกรุงเทพมหานคร "
            u"ภาษาราชการคือภาษาไทย คนไทยส่วนใหญ่นับถือศาสนาพุทธ อาหารไทยมีชื่อเสียงไปทั่วโลก "
            u"เช่นต้มยำกุ้งและผัดไทย ฤดูฝนเริ่มตั้งแต่เดือนพฤษภาคมจนถึงเดือนตุลาคม "
            u"นักท่องเที่ยวจำนวนมากเดินทางมาเที่ยวชายหาดและวัดวาอาราม\r\n";
        std::u16string text;
        while (text.size() * 3 < kMegabyte)
            text += paragraph;
        return firstUtf8Bytes(text, kMegabyte);
    });
}

void setCounters(benchmark::State& state, const StageClock& clock, std::size_t words,
                 std::size_t units)
{
    state.counters["tokens"] = static_cast<double>(words);
    state.counters["ns/token"] = clock.wallNsPer(static_cast<double>(words));
    state.counters["ns/char"] = clock.wallNsPer(static_cast<double>(units));
    clock.reportOthers(state);
}

void unicodeWords(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    StageClock clock;
    const std::size_t words = TimeSegmentation(state, clock, input, InputFormat::UnicodeWords);
    setCounters(state, clock, words, input.text().size());
}

// ICU's word breaks alone: the segments walked and the words among them
// counted, nothing kept.
void unicodeBreaks(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    const std::u16string& text = input.text();
    StageClock clock;
    std::size_t words = 0;
    for (auto _ : state) {
        clock.measure(state, [&] {
            UErrorCode status = U_ZERO_ERROR;
            UText* source = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.data()),
                                             static_cast<int64_t>(text.size()), &status);
            std::unique_ptr<icu::BreakIterator> breaks(
                icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
            breaks->setText(source, status);
            if (U_FAILURE(status))
                throw std::runtime_error(u_errorName(status));
            words = 0;
            breaks->first();
            while (breaks->next() != icu::BreakIterator::DONE) {
                const int32_t rule = breaks->getRuleStatus();
                words += rule >= UBRK_WORD_LETTER && rule < UBRK_WORD_IDEO_LIMIT;
            }
            breaks.reset();
            utext_close(source);
        });
    }
    setCounters(state, clock, words, text.size());
}

} // namespace

void RegisterUnicodeWordsBenchmarks(const Inputs& inputs)
{
    static BenchInput chinese = chineseInput();
    static BenchInput thai = thaiInput();
    Inputs all = inputs;
    all.push_back(&chinese);
    all.push_back(&thai);
    using Stage = void (*)(benchmark::State&, BenchInput&);
    const std::pair<const char*, Stage> stages[] = {{"unicode_words", unicodeWords},
                                                    {"unicode_breaks", unicodeBreaks}};
    for (BenchInput* input : all)
        for (const auto& [stage, run] : stages)
            benchmark::RegisterBenchmark(
                BenchName(stage, *input).c_str(),
                [run = run, input](benchmark::State& state) { run(state, *input); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
