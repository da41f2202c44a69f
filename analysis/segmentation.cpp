#include "analysis/segmentation.h"

#include "analysis/token_batch.h"
#include "analysis/word_letters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quorvel {

namespace {

constexpr char16_t CR = u'\r';

// How often a pass that walks the text unit by unit looks at the cancel flag.
constexpr std::size_t kUnitsBetweenPolls = std::size_t{1} << 20;

// An upper bound of the tokens a running-text format gives: the number of
// runs of units that pass `isLetter`. The token list is reserved with it, so
// that a growing list never holds two copies of millions of records.
template <class IsLetter>
std::size_t countLetterRuns(std::u16string_view text, IsLetter isLetter, CancelFlag cancel)
{
    std::size_t runs = 0;
    bool previous = false;
    for (std::size_t start = 0; start < text.size(); start += kUnitsBetweenPolls) {
        cancel.throwIfRequested();
        for (const char16_t c : text.substr(start, kUnitsBetweenPolls)) {
            const bool current = isLetter(c);
            runs += previous && !current;
            previous = current;
        }
    }
    return runs + previous;
}

// How often `d` occurs in the text.
std::size_t countUnits(std::u16string_view text, char16_t d, CancelFlag cancel)
{
    std::size_t count = 0;
    for (std::size_t start = 0; start < text.size(); start += kUnitsBetweenPolls) {
        cancel.throwIfRequested();
        const std::u16string_view part = text.substr(start, kUnitsBetweenPolls);
        count += static_cast<std::size_t>(std::count(part.begin(), part.end(), d));
    }
    return count;
}

// Formats 0 and 1 read the text as runs of letters and runs of separators.
// A token's span starts where the previous token ended (0 for the first), so
// the separators before a word belong to its span, and ends where the word
// ends. `makeWord` writes the token's string for a run of letters (at most as
// long as the run) and returns its length; an empty string gives no token and
// leaves the span start where it was.
template <class IsLetter, class MakeWord>
void segmentRunningText(TokenList& tokens, std::u16string_view text, IsLetter isLetter,
                        MakeWord makeWord, CancelFlag cancel)
{
    tokens.reserve(countLetterRuns(text, isLetter, cancel));
    TokenBatch batch(tokens);
    TokenPoll poll(cancel);
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* p = begin;
    uint32_t crs = 0; // CRs before p; a paragraph break takes one position
    uint32_t spanStart = 0;
    while (p != end) {
        while (p != end && !isLetter(*p)) {
            crs += *p == CR;
            ++p;
        }
        const char16_t* const wordStart = p;
        while (p != end && isLetter(*p))
            ++p;
        if (wordStart == p)
            break;
        poll();
        const std::u16string_view run(wordStart, p - wordStart);
        const std::size_t length = makeWord(run, batch.stringSpace(run.size()));
        if (length == 0)
            continue;
        const auto wordEnd = static_cast<uint32_t>(p - begin) - crs;
        batch.commitString(length, spanStart, wordEnd - spanStart);
        spanStart = wordEnd;
    }
    batch.flush();
}

} // namespace

std::vector<std::u16string_view> ParagraphsOf(std::u16string_view text, CancelFlag cancel)
{
    std::vector<std::u16string_view> lines;
    TokenPoll poll(cancel);
    std::size_t start = 0;
    while (start < text.size()) {
        poll();
        const std::size_t br = text.find(u"\r\n", start);
        if (br == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, br - start));
        start = br + 2;
    }
    return lines;
}

void SegmentStandardText(TokenList& tokens, std::u16string_view text, CancelFlag cancel)
{
    const uint8_t* letters = wordLetterTable();
    const char16_t* lower = lowerCaseTable();
    segmentRunningText(
        tokens, text, [letters](char16_t c) { return letters[c] != 0; },
        [lower](std::u16string_view run, char16_t* word) {
            for (std::size_t i = 0; i < run.size(); ++i)
                word[i] = lower[run[i]];
            return run.size();
        },
        cancel);
}

void SegmentArabicText(TokenList& tokens, std::u16string_view text, CancelFlag cancel)
{
    // The marks left out belong to the word they are in but add nothing to
    // its string; a run of marks alone gives no token.
    const uint8_t* letters = arabicLetterTable();
    const char16_t* forms = arabicFormTable();
    segmentRunningText(
        tokens, text, [letters](char16_t c) { return letters[c] != 0; },
        [forms](std::u16string_view run, char16_t* word) {
            std::size_t length = 0;
            for (const char16_t c : run) {
                const char16_t form = forms[c];
                word[length] = form; // overwritten by the next unit when 0
                length += form != 0;
            }
            return length;
        },
        cancel);
}

void SegmentLines(TokenList& tokens, std::u16string_view text, CancelFlag cancel)
{
    const std::vector<std::u16string_view> lines = ParagraphsOf(text, cancel);
    tokens.reserve(lines.size());
    TokenBatch batch(tokens);
    TokenPoll poll(cancel);
    uint32_t lineStart = 0; // editor position; a paragraph break takes one
    for (const std::u16string_view line : lines) {
        poll();
        const auto length = static_cast<uint32_t>(line.size());
        batch.add(line, lineStart, length);
        lineStart += length + 1;
    }
    batch.flush();
}

// Every unit but the delimiter belongs to a token, CR and LF included, so a
// token is the text between two delimiters. Its span covers its units other
// than CR and the delimiter that ends it; a final token without a delimiter
// is kept unless it is empty.
void SegmentDelimited(TokenList& tokens, std::u16string_view text, char16_t d, CancelFlag cancel)
{
    tokens.reserve(countUnits(text, d, cancel) + 1);
    TokenBatch batch(tokens);
    TokenPoll poll(cancel);
    uint32_t tokenStart = 0; // editor position
    std::size_t start = 0;
    while (start <= text.size()) {
        poll();
        std::size_t stop = text.find(d, start);
        const bool delimited = stop != std::u16string_view::npos;
        if (!delimited)
            stop = text.size();
        const std::u16string_view token = text.substr(start, stop - start);
        const auto width =
            static_cast<uint32_t>(token.size() - std::count(token.begin(), token.end(), CR));
        if (delimited || !token.empty())
            batch.add(token, tokenStart, width + delimited);
        tokenStart += width + delimited;
        start = stop + 1;
    }
    batch.flush();
}

void segment(TokenList& tokens, std::u16string_view text, InputFormat format, CancelFlag cancel)
{
    tokens.clear();
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error(
            "The text is too long to analyse (4,294,967,295 characters at most).");
    switch (format) {
    case InputFormat::StandardText:
        SegmentStandardText(tokens, text, cancel);
        break;
    case InputFormat::ArabicText:
        SegmentArabicText(tokens, text, cancel);
        break;
    case InputFormat::Lines:
        SegmentLines(tokens, text, cancel);
        break;
    case InputFormat::SpaceDelimited:
        SegmentDelimited(tokens, text, u' ', cancel);
        break;
    case InputFormat::TabDelimited:
        SegmentDelimited(tokens, text, u'\t', cancel);
        break;
    case InputFormat::UnicodeWords:
        SegmentUnicodeWords(tokens, text, cancel);
        break;
    }
}

} // namespace quorvel
