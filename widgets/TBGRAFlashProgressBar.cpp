/*
 * Paints a near-black progress bar with an optional caption centred over it. SetValue and
 * SetCaption store what they are given and request a repaint; paintEvent then draws the
 * background, the border with the filled part, and the caption last, so that the text stays on
 * top. The filled width is the value's share of the span from MinValue to MaxValue.
 */
#include "widgets/TBGRAFlashProgressBar.h"

#include <QPainter>

namespace {

const QColor BackgroundColor(15, 15, 15);
const QColor ControlColor(18, 18, 18);
const QColor BarColor(20, 20, 20);
const QColor BarColorSecond(21, 21, 21);
// Lighter than the bar so the playback position stays visible on the near-black bar.
const QColor BarTopLineColor(60, 60, 60);
const QColor CaptionColor(70, 70, 70);
constexpr int CaptionPixelSize = 27;

}

TBGRAFlashProgressBar::TBGRAFlashProgressBar(QWidget* parent)
    : QWidget(parent)
{
}

int TBGRAFlashProgressBar::Value() const
{
    return value;
}

void TBGRAFlashProgressBar::SetValue(int newValue)
{
    // A value out of range is dropped, not clamped, so the bar keeps its last valid position and
    // the filled part can't outgrow its area.
    if (newValue < MinValue || newValue > MaxValue || newValue == value)
        return;
    value = newValue;
    update();
}

void TBGRAFlashProgressBar::SetCaption(const QString& newCaption)
{
    caption = newCaption;
    update();
}

void TBGRAFlashProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColor);
    PaintBar(painter);
    if (!caption.isEmpty())
        PaintCaption(painter);
}

void TBGRAFlashProgressBar::PaintBar(QPainter& painter) const
{
    const QRect area = rect().adjusted(1, 1, -1, -1);
    painter.setPen(ControlColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Multiplying first keeps the integer division from losing the fraction: in a range of 0 to
    // 1000, 500 fills 100 of 200 pixels, while 2 rounds down to none.
    const int filledWidth = area.width() * (value - MinValue) / (MaxValue - MinValue);
    // Without this return, the top line of an empty rectangle would still leave a mark at the left
    // border.
    if (filledWidth <= 0)
        return;
    const QRect filled(area.left(), area.top(), filledWidth, area.height());
    QLinearGradient shade(filled.topLeft(), filled.bottomLeft());
    shade.setColorAt(0, BarColorSecond);
    shade.setColorAt(1, BarColor);
    painter.fillRect(filled, shade);
    painter.setPen(BarTopLineColor);
    painter.drawLine(filled.topLeft(), filled.topRight());
}

void TBGRAFlashProgressBar::PaintCaption(QPainter& painter) const
{
    QFont font("Arial");
    font.setPixelSize(CaptionPixelSize);
    painter.setFont(font);
    painter.setPen(CaptionColor);
    painter.drawText(rect(), Qt::AlignCenter, caption);
}
