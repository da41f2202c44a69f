/*
 * Finds a needle in a text within a bounded window, searching forward or backward, optionally
 * ignoring case and optionally requiring a whole word. The forward search repeats indexOf from
 * start and rejects matches that overrun the window or fail the whole-word test. The backward
 * search repeats lastIndexOf from the last place where a match still ends by start. Word
 * boundaries are judged on whole code points, so a surrogate pair next to a match counts as one
 * letter, and a text edge counts as a boundary.
 */
#include "window/text_search.h"

#include <algorithm>

namespace quorvel {

namespace {

// Combining marks count as word characters, so a match followed by an accent is not a whole word.
// The 0 returned at either edge of the text is neither a letter nor a number, so an edge counts as
// a boundary.
bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c == U'_' || QChar::isLetterOrNumber(c);
    }
}

// The code point that ends just before `position`, or 0 at the start.
char32_t codePointBefore(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    const QChar last = text[position - 1];
    // A low surrogate without a high one before it is returned as a lone code unit.
    if (last.isLowSurrogate() && position >= 2 && text[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[position - 2], last);
    return last.unicode();
}

// The code point that starts at `position`, or 0 at the end.
char32_t codePointAt(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return 0;
    const QChar first = text[position];
    if (first.isHighSurrogate() && position + 1 < text.size() &&
        text[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[position + 1]);
    return first.unicode();
}

bool isWholeWord(QStringView text, qsizetype position, qsizetype length)
{
    return !isWordCharacter(codePointBefore(text, position)) &&
           !isWordCharacter(codePointAt(text, position + length));
}

} // namespace

int FindText(QStringView text, QStringView needle, int start, int64_t length, SearchTypes types)
{
    // An empty needle, a negative start or a length that is not positive finds nothing.
    if (needle.isEmpty() || start < 0 || length <= 0)
        return -1;
    const Qt::CaseSensitivity cs = types.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype size = text.size();
    const qsizetype n = needle.size();
    if (!types.backward) {
        // start + length is computed in 64 bits and clipped to the text. For example, size 100,
        // start 90 and length 50 give an end of 100.
        const qsizetype end = static_cast<qsizetype>(std::min<int64_t>(start + length, size));
        // The next search starts one past the last match, so overlapping matches are also tried
        // when the whole-word test rejects one.
        for (qsizetype at = text.indexOf(needle, start, cs); at >= 0 && at + n <= end;
             at = text.indexOf(needle, at + 1, cs))
            if (!types.wholeWord || isWholeWord(text, at, n))
                return static_cast<int>(at);
        return -1;
    }
    const qsizetype begin = static_cast<qsizetype>(std::max<int64_t>(start - length, 0));
    // For example, start 10 and a needle of 3 give last = 7, a match covering positions 7 to 9.
    // last is negative when the needle is longer than the text before start.
    const qsizetype last = std::min<qsizetype>(start, size) - n; // the match ends by `start`
    for (qsizetype at = last < 0 ? -1 : text.lastIndexOf(needle, last, cs); at >= begin;
         at = at == 0 ? -1 : text.lastIndexOf(needle, at - 1, cs))
        if (!types.wholeWord || isWholeWord(text, at, n))
            return static_cast<int>(at);
    return -1;
}

} // namespace quorvel
