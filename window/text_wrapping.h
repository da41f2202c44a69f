#pragma once

#include <QString>
#include <QStringView>
#include <QTextOption>

namespace quorvel {

// The longest stretch of `text` without a place where a line may break
// (Unicode line breaking: spaces, hyphens, between ideographs, ...).
qsizetype LongestUnbreakableStretch(QStringView text);

// How the view wraps `text`: at word boundaries, as usual; anywhere when the
// text holds a stretch longer than kLongestWrappedWord with no place to
// break. Qt lays out such a stretch in time that grows with its square, so a
// crafted file of one endless word would freeze the window for minutes.
inline constexpr qsizetype kLongestWrappedWord = 2000;
QTextOption::WrapMode WrapModeFor(QStringView text);

} // namespace quorvel
