/*
 * Builds the made-up text one word at a time. MakeZipfText draws each word's rank from the sampler
 * and takes its letters from the vocabulary. ZipfTextWriter picks the separators, the sentence
 * lengths and the paragraph breaks. The sampler's random word and the writer's choices all come
 * from one mt19937_64 stream, so the order of calls fixes the text: for each token after the
 * first, the separator draws, then the rank. Any change to that order changes every text for a
 * given seed.
 */
#include "bench/zipf_text.h"

#include "bench/zipf_sampler.h"
#include "bench/zipf_vocabulary.h"

#include <random>

namespace quorvel::bench {

namespace {

// Appends words and separators, and decides where sentences and paragraphs end.
class ZipfTextWriter
{
public:
    ZipfTextWriter(std::u16string& out, uint64_t seed) : out_(out), random_(seed) { newSentence(); }

    void word(std::u16string_view w)
    {
        const std::size_t start = out_.size();
        out_.append(w);
        if (capitalise_)
            out_[start] = static_cast<char16_t>(out_[start] - u'a' + u'A');
        capitalise_ = false;
        paragraphChars_ += w.size();
        // wordsLeft_ reaches 0 at the sentence's last word, and the next separator call then ends
        // the sentence instead of adding a space.
        --wordsLeft_;
    }

    // The separator after a word that is not the last.
    void separator()
    {
        if (wordsLeft_ == 0) {
            sentenceEnd();
            return;
        }
        // Of every 100 draws, 6 give a comma, 1 a semicolon and the other 93 a plain space.
        const uint64_t x = random_() % 100;
        append(x < 6 ? u", " : x < 7 ? u"; " : u" ");
    }

    void finalStop() { out_.push_back(u'.'); }
    uint64_t randomWord() { return random_(); }

private:
    void sentenceEnd()
    {
        const uint64_t x = random_() % 100;
        // Of every 100 draws, 90 give a full stop, 6 a question mark and 4 an exclamation mark.
        out_.push_back(x < 90 ? u'.' : x < 96 ? u'?' : u'!');
        // The break waits for the first sentence end after the target is reached, so paragraphs
        // run somewhat past it. The next target is 200 + 0..500, so 200 to 700 characters.
        if (paragraphChars_ >= paragraphTarget_) {
            out_.append(u"\r\n");
            paragraphChars_ = 0;
            paragraphTarget_ = 200 + random_() % 501;
        } else {
            append(u" ");
        }
        newSentence();
    }

    void newSentence()
    {
        // 4 + 0..26 gives sentences of 4 to 30 words.
        wordsLeft_ = 4 + random_() % 27;
        capitalise_ = true;
    }

    void append(std::u16string_view s)
    {
        out_.append(s);
        paragraphChars_ += s.size();
    }

    std::u16string& out_;
    std::mt19937_64 random_; // its output sequence is fixed by the standard
    uint64_t wordsLeft_ = 0;
    uint64_t paragraphChars_ = 0;
    uint64_t paragraphTarget_ = 400;
    bool capitalise_ = true;
};

} // namespace

std::u16string MakeZipfText(const ZipfTextOptions& options)
{
    const ZipfVocabulary vocabulary(options.vocabulary);
    const ZipfSampler sampler(options.vocabulary, options.exponent);
    std::u16string text;
    ZipfTextWriter writer(text, options.seed);
    for (uint64_t t = 0; t < options.tokens; ++t) {
        if (t > 0)
            writer.separator();
        writer.word(vocabulary.word(sampler(writer.randomWord())));
    }
    // A text of zero tokens stays empty, with no lone full stop.
    if (options.tokens > 0)
        writer.finalStop();
    return text;
}

} // namespace quorvel::bench
