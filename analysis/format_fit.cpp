#include "analysis/format_fit.h"

#include "analysis/word_letters.h"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

namespace quorvel {

namespace {

// The letters of a text and those of the words a format misses.
struct LetterCounts
{
    uint64_t letters = 0;
    uint64_t missed = 0;
    uint64_t missedArabic = 0; // of them, Arabic script that the Arabic format takes
};

bool isAsciiLetter(char16_t c)
{
    return static_cast<unsigned>((c | 0x20) - u'a') < 26u;
}

bool isLetterOrMark(UChar32 c)
{
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

// Walks the runs of letters and marks; `taken` is the format's table of the
// units that belong to its words. A run whose every letter the format takes
// is one token, as the running-text formats make a token of every run of
// such units; any other run is missed.
class MissedWords
{
public:
    explicit MissedWords(const uint8_t* taken) : taken_(taken), arabicTaken_(arabicLetterTable()) {}

    LetterCounts count(std::u16string_view text)
    {
        const char16_t* units = text.data();
        const std::size_t size = text.size();
        for (std::size_t i = 0; i < size;) {
            if (units[i] < 0x80) { // most units of most texts: a letter the formats all take
                if (isAsciiLetter(units[i]))
                    ++run_.letters;
                else
                    endRun();
                ++i;
                continue;
            }
            UChar32 c;
            U16_NEXT(units, i, size, c);
            if (!isLetterOrMark(c)) {
                endRun();
                continue;
            }
            ++run_.letters;
            if (c >= 0x10000) {
                run_.missed = true;
                continue;
            }
            run_.missed |= taken_[c] == 0;
            run_.arabic += arabicTaken_[c] != 0 && uscript_hasScript(c, USCRIPT_ARABIC);
        }
        endRun();
        return counts_;
    }

private:
    void endRun()
    {
        counts_.letters += run_.letters;
        if (run_.missed) {
            counts_.missed += run_.letters;
            counts_.missedArabic += run_.arabic;
        }
        run_ = {};
    }

    struct Run
    {
        uint64_t letters = 0;
        uint64_t arabic = 0;
        bool missed = false;
    };

    const uint8_t* taken_;
    const uint8_t* arabicTaken_;
    Run run_;
    LetterCounts counts_;
};

} // namespace

FormatFit MeasureFormatFit(std::u16string_view text, InputFormat format)
{
    if (format != InputFormat::StandardText && format != InputFormat::ArabicText)
        return {};
    const bool arabic = format == InputFormat::ArabicText;
    const LetterCounts counts =
        MissedWords(arabic ? arabicLetterTable() : wordLetterTable()).count(text);
    FormatFit fit;
    if (counts.letters == 0)
        return fit;
    fit.missedShare = static_cast<double>(counts.missed) / static_cast<double>(counts.letters);
    if (3 * counts.missed > counts.letters) {
        const bool mostlyArabic = 2 * counts.missedArabic > counts.missed;
        fit.suggestion =
            mostlyArabic && !arabic ? InputFormat::ArabicText : InputFormat::UnicodeWords;
    }
    return fit;
}

} // namespace quorvel
