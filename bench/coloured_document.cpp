/*
 * Builds the made-up document from one seeded generator, so equal options give equal runs. Each
 * word with its separator becomes one run, coloured by a random walk over colour steps mapped to
 * RGB. The loop stops once the count of UTF-16 units reaches the target, so the last word can
 * overshoot it.
 */
#include "bench/coloured_document.h"

#include <algorithm>
#include <random>
#include <string>

namespace quorvel::bench {

namespace {

constexpr int kColours = 300;

// Blue through green to red, in kColours steps.
rtf::Rgb backgroundColour(int step)
{
    const double t = static_cast<double>(step) / (kColours - 1);
    const auto channel = [](double value) { return static_cast<rtf::Rgb>(value * 255.0 + 0.5); };
    const double red = t, green = 1.0 - (2.0 * t - 1.0) * (2.0 * t - 1.0), blue = 1.0 - t;
    // Packs red, green and blue into bits 16 to 23, 8 to 15 and 0 to 7. Step 0 gives 0x0000FF,
    // step 299 gives 0xFF0000, and mid-range green peaks near 255.
    return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

class WordMaker
{
public:
    explicit WordMaker(uint64_t seed) : random_(seed) {}

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::u16string word()
    {
        // Latin, Greek or Cyrillic small letters.
        const int script = pick(0, 15);
        const char16_t first = script == 0 ? u'\u03B1' : script == 1 ? u'\u0430' : u'a';
        std::u16string text;
        for (int length = pick(2, 10); length > 0; --length)
            text += static_cast<char16_t>(first + pick(0, 23));
        return text;
    }

private:
    std::mt19937_64 random_;
};

} // namespace

rtf::Document MakeColouredDocument(const ColouredDocumentOptions& options)
{
    WordMaker words(options.seed);
    rtf::Document document;
    // Words average 6 letters plus a separator, so this reserves more runs than usually needed.
    document.runs.reserve(options.characters / 5);
    std::size_t characters = 0;
    std::size_t paragraph = 0;
    int colour = kColours / 2;
    while (characters < options.characters) {
        std::u16string text = words.word();
        paragraph += text.size() + 1;
        // A break comes only once the paragraph passes 500 units, then with a chance of 1 in 10
        // per word.
        text += paragraph > 500 && words.pick(0, 9) == 0 ? u'\n' : u' ';
        if (text.back() == u'\n')
            paragraph = 0;
        // A random walk through the colour range: neighbouring words often
        // have similar colours, as metrics of neighbouring tokens do.
        colour = std::clamp(colour + words.pick(-20, 20), 0, kColours - 1);
        characters += text.size();
        rtf::CharFormat format;
        format.background = backgroundColour(colour);
        document.runs.push_back({std::move(text), format});
    }
    return document;
}

} // namespace quorvel::bench
