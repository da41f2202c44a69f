// The "Unicode words" format: ICU's word segmentation, in every script.
#include "analysis/segmentation.h"
#include "analysis/token_batch.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>
#include <vector>

namespace quorvel {

namespace {

constexpr char16_t CR = u'\r';

// Full case folding can make a string at most three times as long.
constexpr std::size_t kFoldingGrowth = 3;

void check(UErrorCode status, const char* what)
{
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU cannot ") + what + ": " + u_errorName(status));
}

// Whether the segment that ends at the iterator's current break is a word of
// letters, kana or ideographs (not a number, punctuation or space).
bool isWord(const icu::BreakIterator& words)
{
    const int32_t status = words.getRuleStatus();
    return status >= UBRK_WORD_LETTER && status < UBRK_WORD_IDEO_LIMIT;
}

// The type key of a word: NFC of its full (non-Turkic) case fold. ASCII
// words, by far the most frequent in many texts, are lowercased directly:
// that is their fold, and they are in NFC already.
class TypeKeys
{
public:
    TypeKeys()
    {
        UErrorCode status = U_ZERO_ERROR;
        nfc_ = icu::Normalizer2::getNFCInstance(status);
        check(status, "load its NFC data");
    }

    // Writes the key of `word` into the batch and commits it with the span.
    void add(TokenBatch& batch, std::u16string_view word, uint32_t position, uint32_t length)
    {
        if (isAscii(word)) {
            char16_t* key = batch.stringSpace(word.size());
            for (std::size_t i = 0; i < word.size(); ++i)
                key[i] = word[i] >= u'A' && word[i] <= u'Z' ? word[i] + 32 : word[i];
            batch.commitString(word.size(), position, length);
            return;
        }
        const std::u16string_view key = folded(word);
        char16_t* space = batch.stringSpace(key.size());
        std::copy(key.begin(), key.end(), space);
        batch.commitString(key.size(), position, length);
    }

private:
    static bool isAscii(std::u16string_view word)
    {
        for (const char16_t c : word)
            if (c >= 0x80)
                return false;
        return true;
    }

    std::u16string_view folded(std::u16string_view word)
    {
        fold_.resize(kFoldingGrowth * word.size());
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(
            reinterpret_cast<UChar*>(fold_.data()), static_cast<int32_t>(fold_.size()),
            reinterpret_cast<const UChar*>(word.data()), static_cast<int32_t>(word.size()),
            U_FOLD_CASE_DEFAULT, &status);
        check(status, "fold the case of a word");
        const icu::UnicodeString foldedWord(false, reinterpret_cast<const UChar*>(fold_.data()),
                                            length);
        if (nfc_->isNormalized(foldedWord, status) && U_SUCCESS(status))
            return {fold_.data(), static_cast<std::size_t>(length)};
        normal_ = nfc_->normalize(foldedWord, status);
        check(status, "normalise a word");
        return {reinterpret_cast<const char16_t*>(normal_.getBuffer()),
                static_cast<std::size_t>(normal_.length())};
    }

    const icu::Normalizer2* nfc_ = nullptr;
    std::u16string fold_;
    icu::UnicodeString normal_;
};

// Scripts written without spaces, whose words ICU's dictionaries find, by
// their blocks in the Basic Multilingual Plane: Thai, Lao, Burmese, Khmer,
// and the CJK blocks with the kana.
bool isDictionaryScript(char16_t c)
{
    return (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) ||
           (c >= 0x1780 && c <= 0x17FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// About how many words the text holds, for reserving the token list at once
// rather than growing it (a list of millions of tokens would otherwise be
// copied and its memory touched again at each growth): the runs of letters
// and digits, with one word per two units of the scripts written without
// spaces. A wrong guess costs only time.
std::size_t estimateWords(std::u16string_view text, CancelFlag cancel)
{
    std::size_t runs = 0, dictionaryUnits = 0;
    bool previous = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((i & 0xFFFFF) == 0)
            cancel.throwIfRequested();
        const char16_t c = text[i];
        bool letter;
        if (c < 0x80) {
            letter = static_cast<unsigned>((c | 0x20) - u'a') < 26u ||
                     static_cast<unsigned>(c - u'0') < 10u;
        } else if (U16_IS_SURROGATE(c)) {
            letter = true; // mostly ideographs of the supplementary planes
        } else if (isDictionaryScript(c)) {
            ++dictionaryUnits;
            letter = false;
        } else {
            letter = u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
        }
        runs += letter && !previous;
        previous = letter;
    }
    return runs + dictionaryUnits / 2;
}

// Where a word stands in the text, in units.
struct WordBounds
{
    int32_t start;
    int32_t end;
};

// Words found before they are made tokens, and segments walked before the
// cancel flag is read again (a text of no words walks them all).
constexpr std::size_t kWordsPerSlice = 4096;
constexpr std::size_t kSegmentsPerSlice = 16384;

struct UTextCloser
{
    void operator()(UText* text) const { utext_close(text); }
};

} // namespace

bool HasNonBlankCharacters(std::u16string_view text)
{
    for (const char16_t c : text)
        if (!u_isUWhiteSpace(c))
            return true;
    return false;
}

std::string IcuVersion()
{
    UVersionInfo version;
    u_getVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return text;
}

void SegmentUnicodeWords(TokenList& tokens, std::u16string_view text, CancelFlag cancel)
{
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("The text is too long for the format \"Unicode words\" "
                                "(2,147,483,647 characters at most).");
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UText, UTextCloser> source(
        utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.data()),
                         static_cast<int64_t>(text.size()), &status));
    check(status, "read the text");
    const std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    check(status, "load its word-break rules");
    words->setText(source.get(), status);
    check(status, "read the text");

    tokens.reserve(estimateWords(text, cancel));
    TypeKeys keys;
    TokenBatch batch(tokens);
    std::size_t counted = 0; // the CRs are counted up to here
    uint32_t crs = 0;        // CRs before `counted`; a paragraph break takes one position
    uint32_t spanStart = 0;  // where the last token ended
    // The words are found a slice at a time and then made tokens: the break
    // iterator and the type table each keep their own memory in the caches.
    std::vector<WordBounds> slice;
    slice.reserve(kWordsPerSlice);
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE;) {
        cancel.throwIfRequested();
        slice.clear();
        for (std::size_t segments = 0;
             end != icu::BreakIterator::DONE && slice.size() < kWordsPerSlice &&
             segments < kSegmentsPerSlice;
             ++segments, start = end, end = words->next())
            if (isWord(*words))
                slice.push_back({start, end});
        for (const WordBounds& word : slice) {
            for (; counted < static_cast<std::size_t>(word.end); ++counted)
                crs += text[counted] == CR;
            const auto wordEnd = static_cast<uint32_t>(word.end) - crs;
            keys.add(batch, text.substr(word.start, word.end - word.start), spanStart,
                     wordEnd - spanStart);
            spanStart = wordEnd;
        }
    }
    batch.flush();
}

} // namespace quorvel
