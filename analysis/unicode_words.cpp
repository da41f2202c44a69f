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
#include <unicode/uversion.h>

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

    TypeKeys keys;
    TokenBatch batch(tokens);
    TokenPoll poll(cancel);
    std::size_t counted = 0; // the CRs are counted up to here
    uint32_t crs = 0;        // CRs before `counted`; a paragraph break takes one position
    uint32_t spanStart = 0;  // where the last token ended
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        poll(); // every segment, so that a text of no words can be cancelled too
        if (!isWord(*words))
            continue;
        for (; counted < static_cast<std::size_t>(end); ++counted)
            crs += text[counted] == CR;
        const auto wordEnd = static_cast<uint32_t>(end) - crs;
        keys.add(batch, text.substr(start, end - start), spanStart, wordEnd - spanStart);
        spanStart = wordEnd;
    }
    batch.flush();
}

} // namespace quorvel
