#include "window/token_readout.h"

namespace quorvel {

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString ColourMeaning(double value, Direction direction)
{
    if (direction == Direction::None)
        return QStringLiteral("white: no direction ticked");
    if (value > 0)
        return QStringLiteral("green: faster growth than expected");
    if (value < 0)
        return QStringLiteral("red: slower growth than expected");
    return QStringLiteral("white: growth as expected");
}

QString TokenReadout(const Analysis& analysis, uint32_t index, Direction direction)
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
        .arg(number(r.metricBackwards), ColourMeaning(MetricValue(r, direction), direction));
}

} // namespace quorvel
