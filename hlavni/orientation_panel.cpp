// The orientation strip: building its rows, the markers of the visible range,
// and jumping through the text by a click on it.
#include "main_window.h"
#include "orientation_strip.h"
#include "text_view.h"

#include <QCheckBox>
#include <algorithm>

namespace quorvel {

void TfrmHlavni::drawStripRow(int32_t r, Colour colour)
{
    Orientacni->drawRow(r, colour);
}

void TfrmHlavni::VykresliPostranniPanel()
{
    if (analysis.tokens.empty())
        return;
    Barvy = BuildStripRows(analysis.tokens.records(),
                           DirectionOf(ChForwards->isChecked(), ChBackwards->isChecked()),
                           Orientacni->height(), RichEdit->textLength());
    for (std::size_t r = 0; r < Barvy.size(); ++r)
        drawStripRow(static_cast<int32_t>(r), Barvy[r].Barva);
    PrvniCara = 0;
    Druhacara = 0;
    SpravnaPoziceNaPostrannimPanelu();
}

void TfrmHlavni::clearStrip()
{
    Barvy.clear();
    PrvniCara = 0;
    Druhacara = 0;
    Orientacni->clear();
}

void TfrmHlavni::forgetAnalysis()
{
    analysis = Analysis();
    analysis.setThreads(analysisThreads());
    clearStrip();
}

void TfrmHlavni::SpravnaPoziceNaPostrannimPanelu()
{
    if (PrvniCara < 0)
        PrvniCara = 0;
    if (Druhacara < 0)
        Druhacara = PrvniCara;
    const int64_t length = RichEdit->textLength();
    if (analysis.tokens.empty() || length == 0) // an emptied text keeps the markers
        return;
    // Both old markers go before either new one is drawn, so markers that
    // share a row, or land on an old marker's row, end up black.
    const auto rows = static_cast<int32_t>(Barvy.size());
    for (const int32_t old : {PrvniCara, Druhacara})
        if (old >= 0 && old < rows)
            drawStripRow(old, Barvy[static_cast<std::size_t>(old)].Barva);
    const int height = Orientacni->height();
    PrvniCara = MarkerRow(height, PrvniViditelna, length);
    Druhacara = MarkerRow(height, PosledniViditelna, length);
    drawStripRow(PrvniCara, kBlack);
    drawStripRow(Druhacara, kBlack);
}

void TfrmHlavni::OrientacniClick(int y)
{
    if (y < 0 || static_cast<std::size_t>(y) >= Barvy.size())
        return;
    const int32_t span = PosledniViditelna - PrvniViditelna;
    const int32_t oldPosition = RichEdit->textCursor().selectionStart();
    const int32_t newPosition = putCaretInView(Barvy[static_cast<std::size_t>(y)].Pozice);
    // A target before the old caret is taken as the first visible position.
    estimateVisibleRange(newPosition, span, oldPosition > newPosition, RichEdit->textLength());
    SpravnaPoziceNaPostrannimPanelu();
    RichEdit->setFocus();
    Oznac(false);
    ZjistiViditelnePozice();
}

int32_t TfrmHlavni::putCaretInView(int position)
{
    QTextCursor caret(RichEdit->document());
    caret.setPosition(std::clamp(position, 0, RichEdit->endPosition()));
    RichEdit->setTextCursor(caret);
    RichEdit->ensureCursorVisible();
    return RichEdit->textCursor().position();
}

void TfrmHlavni::estimateVisibleRange(int32_t position, int32_t span, bool startsThere,
                                      int64_t textLength)
{
    // Where the view has probably gone, until it is measured.
    if (startsThere) {
        PrvniViditelna = position;
        PosledniViditelna =
            static_cast<int32_t>(std::min<int64_t>(position + int64_t{span}, textLength));
    } else {
        PrvniViditelna = std::max(position - span, 0);
        PosledniViditelna = position;
    }
}

} // namespace quorvel
