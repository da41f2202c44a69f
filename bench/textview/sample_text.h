#pragma once

#include <QString>
#include <vector>

namespace quorvel::bench::textview {

// One word of a sample text: its first position and its length, both in
// QChars of the text and so in document positions (a paragraph break is one
// '\n' here and one position in a QTextDocument).
struct Token
{
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

struct SampleText
{
    QString text;
    std::vector<Token> tokens; // in text order
};

// Exactly `size` characters of random lowercase words of 3 to 9 letters (6 on
// average) separated by single spaces, with a paragraph break ('\n') after the
// word that takes a paragraph past 400 to 600 characters (500 on average). The
// same seed gives the same text.
SampleText MakeSampleText(int size, unsigned seed = 20240611);

} // namespace quorvel::bench::textview
