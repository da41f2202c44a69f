/*
 * Builds the text word by word from a seeded Mersenne Twister, recording each word as a token and
 * then appending a space, or a newline once the paragraph has reached its drawn target; a size of
 * 0 or less gives an empty text and no tokens.
 */
#include "bench/textview/sample_text.h"

#include <random>

namespace quorvel::bench::textview {

SampleText MakeSampleText(int size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wordLength(3, 9);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> paragraphLength(400, 600);

    SampleText sample;
    QString& text = sample.text;
    text.reserve(size);
    int paragraphStart = 0;
    int paragraphTarget = paragraphLength(random);
    while (text.size() < size) {
        const int start = static_cast<int>(text.size());
        // The last word is cut to fit, so the text ends exactly at size: with size 100, start 97
        // and a drawn length of 7, the word is 3 letters.
        const int length = std::min(wordLength(random), size - start);
        for (int i = 0; i < length; ++i)
            text.append(QChar(letter(random)));
        sample.tokens.push_back({start, length});
        // When a word has filled the text, stopping here keeps a separator from being appended
        // beyond size.
        if (text.size() == size)
            break;
        // The target is checked only after a whole word, so a paragraph may run a few characters
        // past it.
        if (text.size() - paragraphStart >= paragraphTarget) {
            text.append(u'\n');
            paragraphStart = static_cast<int>(text.size());
            paragraphTarget = paragraphLength(random);
        } else {
            text.append(u' ');
        }
    }
    return sample;
}

} // namespace quorvel::bench::textview
