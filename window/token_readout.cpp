#include "window/token_readout.h"

namespace quorvel {

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

ColourWords ColourWordsOf(ColourScale scale)
{
    switch (scale) {
    case ColourScale::BlueOrange:
        return {QStringLiteral("orange"), QStringLiteral("white"), QStringLiteral("blue")};
    case ColourScale::Greys:
        return {QStringLiteral("dark grey"), QStringLiteral("mid grey"),
                QStringLiteral("light grey")};
    case ColourScale::GreenRed:
        break;
    }
    return {QStringLiteral("red"), QStringLiteral("white"), QStringLiteral("green")};
}

QString ColourMeaning(double value, Direction direction, ColourScale scale)
{
    const ColourWords words = ColourWordsOf(scale);
    if (direction == Direction::None)
        return words.zero + QStringLiteral(": no direction ticked");
    if (value > 0)
        return words.faster + QStringLiteral(": faster growth than expected");
    if (value < 0)
        return words.slower + QStringLiteral(": slower growth than expected");
    return words.zero + QStringLiteral(": growth as expected");
}

QString TokenReadout(const Analysis& analysis, uint32_t index, Direction direction,
                     ColourScale scale)
{
    const std::size_t n = analysis.tokens.size();
    const TokenRecord& r = analysis.tokens.record(index);
    const std::u16string_view token = analysis.tokens.string(index);
    const double expected = analysis.expected.empty() ? 0 : analysis.expected[index];
    const double expectedBackward =
        analysis.expected.empty() ? 0 : analysis.expected[n - index - 1];
    return QStringLiteral("Token %1 \u201c%2\u201d  |  types %3 forwards, %4 backwards  |  "
                          "expected %5, %6  |  Diff %7, DiffRev %8  |  lag metric %9, %10  |  %11")
        .arg(QString::number(index),
             QString::fromUtf16(token.data(), static_cast<qsizetype>(token.size())),
             QString::number(r.typesSoFar), QString::number(r.typesFromEnd), number(expected),
             number(expectedBackward), number(r.difference), number(r.differenceBackwards),
             number(r.metric))
        .arg(number(r.metricBackwards), ColourMeaning(MetricValue(r, direction), direction, scale));
}

} // namespace quorvel

namespace quorvel {

QString TokenReadoutInDetail(const Analysis& analysis, uint32_t index, Direction direction,
                             ColourScale scale)
{
    const std::size_t n = analysis.tokens.size();
    const TokenRecord& r = analysis.tokens.record(index);
    const std::u16string_view token = analysis.tokens.string(index);
    const double expected = analysis.expected.empty() ? 0 : analysis.expected[index];
    const double expectedBackward =
        analysis.expected.empty() ? 0 : analysis.expected[n - index - 1];
    return QStringLiteral("Token %1 of %2: \u201c%3\u201d\n"
                          "Types among the first %4 tokens: %5 (expected %6)\n"
                          "Types among the last %7 tokens: %8 (expected %9)\n")
               .arg(QString::number(index), QString::number(n),
                    QString::fromUtf16(token.data(), static_cast<qsizetype>(token.size())),
                    QString::number(index + 1), QString::number(r.typesSoFar), number(expected),
                    QString::number(n - index), QString::number(r.typesFromEnd),
                    number(expectedBackward)) +
           QStringLiteral("Diff %1, DiffRev %2\nLag metric forwards %3, backwards %4\n%5")
               .arg(number(r.difference), number(r.differenceBackwards), number(r.metric),
                    number(r.metricBackwards),
                    ColourMeaning(MetricValue(r, direction), direction, scale));
}

} // namespace quorvel
