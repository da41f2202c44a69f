#include "segmentation.h"

#include "word_letters.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quorvel {

const char16_t* const kInputFormatNames[5] = {
    u"Standard text",
    u"Arabic text, vocalisation insensitive",
    u"Words delimited by new lines",
    u"Words delimited by white spaces",
    u"Words delimited by tabs",
};

namespace {

constexpr char16_t CR = u'\r';

// An upper bound of the tokens a running-text format gives: the number of
// runs of units that pass `isLetter`. The token list is reserved with it, so
// that a growing list never holds two copies of millions of records.
template <class IsLetter>
std::size_t countLetterRuns(std::u16string_view text, IsLetter isLetter)
{
    std::size_t runs = 0;
    bool previous = false;
    for (const char16_t c : text) {
        const bool current = isLetter(c);
        runs += previous && !current;
        previous = current;
    }
    return runs + previous;
}

// Arabic, vocalisation insensitive: what a letter adds to the word, or 0 for
// the marks that are letters but are left out of the word.
char16_t arabicForm(char16_t c)
{
    switch (c) {
    case 0x0622: // alef with madda above
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0671: // alef wasla
        return 0x0627;
    case 0x0640: // tatweel, an elongation stroke
    case 0x0670: // superscript alef, a vowel sign
        return 0;
    default:
        return (c >= 0x064B && c <= 0x065E) ? 0 : c;
    }
}

// Formats 0 and 1 read the text as runs of letters and runs of separators.
// A token's span starts where the previous token ended (0 for the first), so
// the separators before a word belong to its span, and ends where the word
// ends. `makeWord` turns a run of letters into the token's string in `word`;
// an empty result gives no token and leaves the span start where it was.
template <class IsLetter, class MakeWord>
void segmentRunningText(TokenList& txt, std::u16string_view text, IsLetter isLetter,
                        MakeWord makeWord)
{
    txt.reserve(countLetterRuns(text, isLetter));
    std::u16string word;
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* p = begin;
    uint32_t crs = 0; // CRs before p; a paragraph break takes one position
    uint32_t S = 0;   // span start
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
        makeWord(std::u16string_view(wordStart, p - wordStart), word);
        if (word.empty())
            continue;
        const auto P = static_cast<uint32_t>(p - begin) - crs;
        txt.append(word, S, P - S);
        S = P;
    }
}

} // namespace


std::vector<std::u16string_view> ParagraphsOf(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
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

void SegmentStandardText(TokenList& txt, std::u16string_view text)
{
    const uint8_t* letters = wordLetterTable();
    const char16_t* lower = lowerCaseTable();
    segmentRunningText(
        txt, text, [letters](char16_t c) { return letters[c] != 0; },
        [lower](std::u16string_view run, std::u16string& word) {
            word.resize(run.size());
            for (std::size_t i = 0; i < run.size(); ++i)
                word[i] = lower[run[i]];
        });
}

void SegmentArabicText(TokenList& txt, std::u16string_view text)
{
    // Tatweel and superscript alef are letters that add nothing to the word.
    const uint8_t* letters = wordLetterTable();
    segmentRunningText(
        txt, text, [letters](char16_t c) { return letters[c] != 0 || c == 0x0640 || c == 0x0670; },
        [](std::u16string_view run, std::u16string& word) {
            word.clear();
            for (const char16_t c : run)
                if (const char16_t form = arabicForm(c))
                    word.push_back(form);
        });
}

void SegmentLines(TokenList& txt, std::u16string_view text)
{
    const std::vector<std::u16string_view> lines = ParagraphsOf(text);
    txt.reserve(lines.size());
    uint32_t Q = 0;
    for (const std::u16string_view line : lines) {
        const auto Delka = static_cast<uint32_t>(line.size());
        txt.append(line, Q, Delka);
        Q += Delka + 1;
    }
}

// Every unit but the delimiter belongs to a token, CR and LF included, so a
// token is the text between two delimiters. Its span covers its units other
// than CR and the delimiter that ends it; a final token without a delimiter
// is kept unless it is empty.
void SegmentDelimited(TokenList& txt, std::u16string_view text, char16_t d)
{
    txt.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), d)) + 1);
    uint32_t K = 0; // editor position where the current token starts
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find(d, start);
        const bool delimited = stop != std::u16string_view::npos;
        if (!delimited)
            stop = text.size();
        const std::u16string_view token = text.substr(start, stop - start);
        const auto W = static_cast<uint32_t>(token.size() - std::count(token.begin(), token.end(), CR));
        if (delimited || !token.empty())
            txt.append(token, K, W + delimited);
        K += W + delimited;
        start = stop + 1;
    }
}

void Nasegmentuj(TokenList& txt, std::u16string_view text, int InputDruh)
{
    txt.clear();
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("The text is too long to analyse (4,294,967,295 characters at most).");
    switch (InputDruh) {
    case StandardText:
        SegmentStandardText(txt, text);
        break;
    case ArabicText:
        SegmentArabicText(txt, text);
        break;
    case NewLineWords:
        SegmentLines(txt, text);
        break;
    case SpaceDelimited:
        SegmentDelimited(txt, text, u' ');
        break;
    case TabDelimited:
        SegmentDelimited(txt, text, u'\t');
        break;
    default:
        break;
    }
}

} // namespace quorvel
