/*
 * Chooses how a text wraps: Unicode line-break opportunities cut it into stretches, and when the
 * longest is over kLongestWrappedWord it may wrap anywhere, otherwise only at word breaks.
 */
#include "text_wrapping.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace quorvel {

qsizetype LongestUnbreakableStretch(const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    // The tail after the last boundary counts as a stretch too; an empty text gives 0.
    return std::max(longest, text.size() - last);
}

QTextOption::WrapMode WrapModeFor(const QString& text)
{
    return LongestUnbreakableStretch(text) > kLongestWrappedWord ? QTextOption::WrapAnywhere
                                                                 : QTextOption::WordWrap;
}

} // namespace quorvel
