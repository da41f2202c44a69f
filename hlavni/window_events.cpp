// Keeping the colouring and the orientation strip in step with scrolling,
// the wheel, clicks in the view and changes of the window's size and state.
#include "main_window.h"
#include "text_view.h"

#include <QResizeEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace quorvel {

void TfrmHlavni::WMVScroll(int ScrollCode)
{
    ZjistiViditelnePozice();
    // The last step has scrolled the view already; what is visible now is
    // coloured, not the range measured before that step. Colouring does not
    // scroll, so the measurement stands for the markers too.
    if (ScrollCode == TJvRichEdit1::EndScroll)
        Oznac(false);
    SpravnaPoziceNaPostrannimPanelu();
}

void TfrmHlavni::RichEditMouseWheel()
{
    TocilKoleckem = true;
    ZjistiViditelnePozice();
    SpravnaPoziceNaPostrannimPanelu();
}

void TfrmHlavni::RicheditClick()
{
    if (!TocilKoleckem)
        return;
    TocilKoleckem = false;
    ZjistiViditelnePozice();
    Oznac(false);
    RichEdit->setFocus();
}

void TfrmHlavni::ViewSettled()
{
    if (busy_) { // a long command is running: catch up after it
        viewSettled->start();
        return;
    }
    ZjistiViditelnePozice();
    if (VisibleRange{PrvniViditelna, PosledniViditelna} != colouredRange_)
        Oznac(false);
    SpravnaPoziceNaPostrannimPanelu();
}

void TfrmHlavni::FormResize()
{
    Resizoval = true;
    ByvalyVsState = ShowStateOf(windowState());
}

Qt::WindowState TfrmHlavni::ShowStateOf(Qt::WindowStates states)
{
    if (states.testFlag(Qt::WindowMinimized))
        return Qt::WindowMinimized;
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen))
        return Qt::WindowMaximized;
    return Qt::WindowNoState;
}

void TfrmHlavni::WMSysCommand(uint32_t CmdType)
{
    const uint32_t command = CmdType & 0xFFF0;
    if (command == SC_RESTORE) {
        Resizoval = ByvalyVsState == Qt::WindowMaximized;
        if (!Zdrzovaci->isActive())
            Zdrzovaci->start();
    }
    if (command == SC_MAXIMIZE) {
        Resizoval = ByvalyVsState == Qt::WindowNoState;
        if (!Zdrzovaci->isActive())
            Zdrzovaci->start();
    }
}

uint32_t TfrmHlavni::SystemCommandOf(Qt::WindowStates before, Qt::WindowStates after)
{
    const bool wasMinimized = before.testFlag(Qt::WindowMinimized);
    const bool isMinimized = after.testFlag(Qt::WindowMinimized);
    if (isMinimized)
        return wasMinimized ? 0 : SC_MINIMIZE;
    if (wasMinimized)
        return SC_RESTORE; // back to normal or to maximised
    const bool wasMaximized = ShowStateOf(before) == Qt::WindowMaximized;
    const bool isMaximized = ShowStateOf(after) == Qt::WindowMaximized;
    if (isMaximized && !wasMaximized)
        return SC_MAXIMIZE;
    if (wasMaximized && !isMaximized)
        return SC_RESTORE;
    return 0;
}

void TfrmHlavni::ZdrzovaciTimer()
{
    Zdrzovaci->stop();
    WMExitSizeMove();
}

void TfrmHlavni::WMExitSizeMove()
{
    if (busy_) { // a long command is running: end the move after it
        sizeMoveEnded->start();
        return;
    }
    if (Resizoval && frameGeometry().height() != StaryY) {
        VykresliPostranniPanel();
        ZjistiViditelnePozice();
        Oznac(false);
        Resizoval = false;
    } else {
        redrawStripRows();
        ZjistiViditelnePozice();
        Oznac(false);
        SpravnaPoziceNaPostrannimPanelu();
    }
    StaryY = frameGeometry().height();
}

void TfrmHlavni::redrawStripRows()
{
    RecolourStripRows(Barvy);
    for (std::size_t r = 0; r < Barvy.size(); ++r)
        drawStripRow(static_cast<int32_t>(r), Barvy[r].Barva);
}

void TfrmHlavni::waitForSizeMoveEnd()
{
    // After a maximise or restore the delay timer ends the change.
    if (!Zdrzovaci->isActive())
        sizeMoveEnded->start();
}

void TfrmHlavni::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guarded([this] { FormResize(); });
    waitForSizeMoveEnd();
}

void TfrmHlavni::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    waitForSizeMoveEnd();
}

void TfrmHlavni::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Qt reports the new state, not the command that asked for it; the
    // command is taken from the change. The change of size that the command
    // brings follows it, as every change of state does, also when Qt reports
    // no new size (minimising, restoring a minimised window).
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const uint32_t command = SystemCommandOf(change->oldState(), windowState());
    guarded([this, command] {
        WMSysCommand(command);
        FormResize();
    });
    if (command == SC_MAXIMIZE || command == SC_RESTORE)
        sizeMoveEnded->stop();
}

} // namespace quorvel
