#include "segmentation.h"

#include "word_letters.h"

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

// Every segmenter runs twice: once with a counter, to size the token list
// exactly (a growing list would briefly hold two copies of ten million
// records), and once with the appender, which builds the tokens.
class TokenCounter
{
public:
    void add(char16_t) { inToken_ = true; }
    bool tokenEmpty() const { return !inToken_; }
    void emit(uint32_t, uint32_t)
    {
        ++count_;
        inToken_ = false;
    }
    std::size_t count() const { return count_; }

private:
    bool inToken_ = false;
    std::size_t count_ = 0;
};

class TokenAppender
{
public:
    explicit TokenAppender(TokenList& txt) : txt_(txt) {}
    void add(char16_t c) { token_.push_back(c); }
    bool tokenEmpty() const { return token_.empty(); }
    void emit(uint32_t Pos, uint32_t Delka)
    {
        txt_.append(token_, Pos, Delka);
        token_.clear();
    }

private:
    TokenList& txt_;
    std::u16string token_;
};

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

bool isArabicFormatLetter(char16_t c, const std::bitset<0x10000>& letters)
{
    return letters[c] || c == 0x0640 || c == 0x0670;
}

// Formats 0 and 1. A token's span starts at the separator that ended the
// previous token (0 for the first) and ends before the separator ending it.
template <bool Arabic, class Out>
void segmentRunningText(std::u16string_view text, Out& out)
{
    const std::bitset<0x10000>& letters = wordLetterSet();
    const char16_t* lower = lowerCaseTable();
    uint32_t S = 0; // span start
    uint32_t P = 0; // editor position of the unit being read
    for (const char16_t c : text) {
        if (Arabic ? isArabicFormatLetter(c, letters) : letters[c]) {
            if constexpr (Arabic) {
                if (const char16_t form = arabicForm(c))
                    out.add(form);
            } else {
                out.add(lower[c]);
            }
        } else if (!out.tokenEmpty()) {
            out.emit(S, P - S);
            S = P;
        }
        if (c != CR)
            ++P;
    }
    if (!out.tokenEmpty())
        out.emit(S, P - S);
}

// Formats 3 and 4. Every unit but the delimiter belongs to a token, CR and LF
// included; a token's span covers its units and the delimiter that ends it.
template <class Out>
void segmentDelimited(std::u16string_view text, char16_t d, Out& out)
{
    uint32_t W = 0; // units of the token other than CR
    uint32_t K = 0; // editor position of the unit being read, plus one
    for (const char16_t c : text) {
        if (c != CR)
            ++K;
        if (c == d) {
            out.emit(K - (W + 1), W + 1);
            W = 0;
        } else {
            out.add(c);
            if (c != CR)
                ++W;
        }
    }
    if (!out.tokenEmpty())
        out.emit(K - W, W);
}

template <class Segment>
void countThenAppend(TokenList& txt, Segment segment)
{
    TokenCounter counter;
    segment(counter);
    txt.reserve(counter.count());
    TokenAppender appender(txt);
    segment(appender);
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
    countThenAppend(txt, [&](auto& out) { segmentRunningText<false>(text, out); });
}

void SegmentArabicText(TokenList& txt, std::u16string_view text)
{
    countThenAppend(txt, [&](auto& out) { segmentRunningText<true>(text, out); });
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

void SegmentDelimited(TokenList& txt, std::u16string_view text, char16_t d)
{
    countThenAppend(txt, [&](auto& out) { segmentDelimited(text, d, out); });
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
