#include "window/text_wrapping.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace quorvel {

qsizetype LongestUnbreakableStretch(QStringView text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return std::max(longest, text.size() - last);
}

QTextOption::WrapMode WrapModeFor(QStringView text)
{
    // White space is always a place to break, and the full line-breaking
    // rules are slow on a long text: only a longer stretch without white
    // space needs them.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace())
            continue;
        const QStringView stretch = text.sliced(start, i - start);
        if (stretch.size() > kLongestWrappedWord &&
            LongestUnbreakableStretch(stretch) > kLongestWrappedWord)
            return QTextOption::WrapAnywhere;
        start = i + 1;
    }
    return QTextOption::WordWrap;
}

} // namespace quorvel
