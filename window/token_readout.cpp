/*
 * Builds the status-bar text for one token. TokenFigures gathers the token's shown string, its two
 * expected type counts and the meaning of its colour once, and TokenReadout and
 * TokenReadoutInDetail lay out those figures with the record's counts, differences and metrics in
 * two ways. ColourWordsOf turns a colour scale into words for slower, zero and faster, and
 * ColourMeaning chooses among them by the direction and the sign of the metric.
 */
#include "window/token_readout.h"

#include "view_model/shown_number.h"
#include "view_model/shown_token.h"

namespace quorvel {

namespace {

// Every non-count figure in both readouts goes through here, so each one is rounded and written
// the same way.
QString number(double value)
{
    return QString::fromStdString(ShownNumber(value, 2));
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
        // GreenRed falls through to the shared return below, which also covers any value outside
        // the listed cases.
        break;
    }
    return {QStringLiteral("red"), QStringLiteral("white"), QStringLiteral("green")};
}

QString ColourMeaning(double value, Direction direction, ColourScale scale)
{
    const ColourWords words = ColourWordsOf(scale);
    // With no direction ticked, the zero colour is named whatever the value.
    if (direction == Direction::None)
        return words.zero + QStringLiteral(": no direction ticked");
    // The words are ordered slower, zero, faster; for example, 0.3 on BlueOrange gives "blue:
    // faster growth than expected".
    if (value > 0)
        return words.faster + QStringLiteral(": faster growth than expected");
    if (value < 0)
        return words.slower + QStringLiteral(": slower growth than expected");
    return words.zero + QStringLiteral(": growth as expected");
}

namespace {

// The figures both readouts show of one token, written as they show them.
struct TokenFigures
{
    // Refers into the analysis's token records, so the figures must not outlive the analysis they
    // came from.
    const TokenRecord& record;
    QString token;
    QString expected;         // E(index + 1)
    QString expectedBackward; // E(N - index)
    QString meaning;

    TokenFigures(const Analysis& analysis, uint32_t index, Direction direction, ColourScale scale)
        : record(analysis.tokens().record(index))
    {
        const std::size_t n = analysis.tokens().size();
        const std::u16string shown = ShownToken(analysis.tokens().string(index));
        token = QString::fromStdU16String(shown);
        // Without a model, both expectations show as number(0) instead of indexing an empty list.
        const bool modelled = !analysis.expected().empty();
        expected = number(modelled ? analysis.expected()[index] : 0);
        // Element i holds the expectation for i + 1 tokens, so the last n - index tokens read
        // element n - index - 1; for example, n = 10 and index 3 read element 6, which is E(7).
        expectedBackward = number(modelled ? analysis.expected()[n - index - 1] : 0);
        // MetricValue picks the record's value for the chosen direction, and its sign selects the
        // colour words.
        meaning = ColourMeaning(MetricValue(record, direction), direction, scale);
    }
};

} // namespace

QString TokenReadout(const Analysis& analysis, uint32_t index, Direction direction,
                     ColourScale scale)
{
    const TokenFigures f(analysis, index, direction, scale);
    const TokenRecord& r = f.record;
    // The first arg call fills %1 to %9. The second then replaces the lowest placeholders left,
    // %10 and %11.
    return QStringLiteral("Token %1 \u201c%2\u201d: types %3 forwards, %4 backwards; "
                          "expected %5, %6\n"
                          "difference %7, %8; lag metric %9, %10\n%11")
        .arg(QString::number(index), f.token, QString::number(r.typesSoFar),
             QString::number(r.typesFromEnd), f.expected, f.expectedBackward, number(r.difference),
             number(r.differenceBackwards), number(r.metric))
        .arg(number(r.metricBackwards), f.meaning);
}

QString TokenReadoutInDetail(const Analysis& analysis, uint32_t index, Direction direction,
                             ColourScale scale)
{
    const TokenFigures f(analysis, index, direction, scale);
    const TokenRecord& r = f.record;
    const std::size_t n = analysis.tokens().size();
    // The index is zero-based, but the counts are sizes: for index 0 of 5 tokens, the text reads
    // the first 1 and the last 5 tokens.
    return QStringLiteral("Token %1 of %2: \u201c%3\u201d\n"
                          "Types among the first %4 tokens: %5 (expected %6)\n"
                          "Types among the last %7 tokens: %8 (expected %9)\n")
               .arg(QString::number(index), QString::number(n), f.token, QString::number(index + 1),
                    QString::number(r.typesSoFar), f.expected, QString::number(n - index),
                    QString::number(r.typesFromEnd), f.expectedBackward) +
           QStringLiteral("Difference (observed \u2212 expected) forwards %1, backwards %2\n"
                          "Lag metric forwards %3, backwards %4\n%5")
               .arg(number(r.difference), number(r.differenceBackwards), number(r.metric),
                    number(r.metricBackwards), f.meaning);
}

} // namespace quorvel
