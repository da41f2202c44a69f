#include "direction.h"

#include "extended_precision.h"

namespace quorvel {

Direction DirectionOf(bool ChForwards, bool ChBackwards)
{
    if (ChForwards && ChBackwards)
        return Direction::Both;
    if (ChForwards)
        return Direction::Forwards;
    if (ChBackwards)
        return Direction::Backwards;
    return Direction::None;
}

double MetricValue(const TInformaceKeSlovu& r, Direction direction)
{
    switch (direction) {
    case Direction::Forwards:
        return r.Metrika;
    case Direction::Backwards:
        return r.MetrikaRev;
    case Direction::Both:
        return static_cast<double>(static_cast<long double>(r.Metrika) + r.MetrikaRev);
    case Direction::None:
        break;
    }
    return 0;
}

ValueRange MetricRange(const MetricRanges& ranges, Direction direction)
{
    switch (direction) {
    case Direction::Forwards:
        return {ranges.MaxHodnotaMetriky, ranges.MinHodnotaMetriky};
    case Direction::Backwards:
        return {ranges.MaxHodnotaMetrikyRev, ranges.MinHodnotaMetrikyRev};
    case Direction::Both:
        return {ranges.MaxHodnotaMetrikyDohromady, ranges.MinHodnotaMetrikyDohromady};
    case Direction::None:
        break;
    }
    return {0, 0};
}

} // namespace quorvel
