/*
 * Draws a horizontal bar in the colours of the current scale and range, with the minimum, zero and
 * maximum written under it. setScale and setRange store their value and call update(), and
 * paintEvent reads both; nothing is drawn until a range is set.
 */
#include "window/colour_key.h"

#include "analysis/metric_colour.h"
#include "window/token_readout.h"

#include <QPainter>

namespace quorvel {

namespace {

constexpr int kBarHeight = 8;

QString label(double value)
{
    // Four significant digits: 0.0123456 is written as "0.01235".
    return QString::number(value, 'g', 4);
}

QColor qColour(Colour colour)
{
    // Colour keeps red in the low byte, then green, then blue.
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

} // namespace

ColourKey::ColourKey(QWidget* parent) : QWidget(parent)
{
    setScale(ColourScale::GreenRed);
}

void ColourKey::setScale(ColourScale scale)
{
    scale_ = scale;
    const ColourWords words = ColourWordsOf(scale);
    setToolTip(tr("Colour key: %1, slower vocabulary growth than expected; %2, faster")
                   .arg(words.slower, words.faster));
    update();
}

void ColourKey::setRange(std::optional<ValueRange> range)
{
    // An equal range, or a second empty one, returns without asking for a repaint.
    if (range_.has_value() == range.has_value() &&
        (!range || (range->minimum == range_->minimum && range->maximum == range_->maximum)))
        return;
    range_ = range;
    update();
}

QStringList ColourKey::labels() const
{
    if (!range_)
        return {};
    return {label(range_->minimum), QStringLiteral("0"), label(range_->maximum)};
}

QSize ColourKey::sizeHint() const
{
    return {200, kBarHeight + fontMetrics().height() + 4};
}

void ColourKey::paintEvent(QPaintEvent*)
{
    if (!range_)
        return;
    QPainter painter(this);
    // Widened to take in 0, so the zero label always has a place on the bar.
    const double low = std::min(range_->minimum, 0.0);
    const double high = std::max(range_->maximum, 0.0);
    const int width = this->width();
    const int top = 2;
    // Each pixel column in the colour its value would give a token.
    for (int x = 0; x < width; ++x) {
        // Linear from low at column 0 to high at the last column: with low -2, high 2 and width
        // 201, column 100 is 0.
        const double value = width > 1 ? low + (high - low) * x / (width - 1) : low;
        painter.setPen(qColour(ScaleColour(scale_, value, range_->minimum, range_->maximum)));
        painter.drawLine(x, top, x, top + kBarHeight - 1);
    }
    painter.setPen(QColor(120, 120, 120));
    painter.drawRect(0, top, width - 1, kBarHeight - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList texts = labels();
    const int baseline = top + kBarHeight + fontMetrics().ascent() + 1;
    painter.drawText(0, baseline, texts[0]);
    const int zeroX = high > low ? static_cast<int>((0 - low) / (high - low) * (width - 1)) : 0;
    const int zeroWidth = fontMetrics().horizontalAdvance(texts[1]);
    // Centred on zero's column, but kept inside the widget.
    painter.drawText(std::clamp(zeroX - zeroWidth / 2, 0, width - zeroWidth), baseline, texts[1]);
    painter.drawText(width - fontMetrics().horizontalAdvance(texts[2]), baseline, texts[2]);
}

} // namespace quorvel
