#pragma once

#include "analysis.h"
#include "metric_colour.h"
#include "strip_rows.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;
class QToolButton;

namespace quorvel {

class FileDialogs;
class FindDialog;
class OrientationStrip;
class TJvRichEdit1;
class UserMessages;

// What a file dialog keeps between showings.
struct FileDialogSettings
{
    QString FileName;   // the file last chosen in it; empty at first
    QString DefaultExt; // added to a typed name without an extension
};

// The main window: the tool bar with the commands and the analysis controls,
// the text view and the orientation strip at its right edge. It owns the
// analysis and every piece of presentation state; its handlers call the
// named operations, which live in files named after what they do.
class TfrmHlavni : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmHlavni(QWidget* frmInfo = nullptr, QWidget* parent = nullptr);
    ~TfrmHlavni() override;

    // Where notices and error boxes go (the window keeps ownership of the
    // default dialogs; tests put a recorder in).
    void setMessages(UserMessages* messages);
    // Where the file and print dialogs come from (tests script them).
    void setDialogs(FileDialogs* dialogs);

    // Opens a file as Open does, without the dialog: for a file named on the
    // command line or dropped onto the window.
    void openFile(const QString& fileName);

    // Save As tells the user to be patient above this many characters.
    static constexpr int64_t kPatienceLimit = 2000000;

    // The Zdrzovaci interval Process sets for a text of `textLength` characters.
    static int DelayInterval(int64_t textLength);

    // Texts shorter than this are coloured whole by Process, a lag change
    // and a direction change.
    static constexpr int64_t kWholeColouringLimit = 100000;

    // Handlers.
    void GoExecute();
    void MaxVelikostLaguKeyDown(int key);
    void MaxVelikostLaguExit();
    void ChForwardsClick();
    void ObarviVseExecute();
    void AInfoExecute();
    void OrientacniClick(int y);

    // Find.
    void SearchFind1Execute();
    void SearchFind1FindDialogFind();
    FindDialog* FindDialog1 = nullptr;

    // Documents.
    void FileOpen1Execute();
    void FileOpen1BeforeExecute();
    void FileOpen1Accept();
    void FileSaveAs1Execute();
    // Colours the whole text first; false when the user cancelled that.
    bool FileSaveAs1BeforeExecute();
    void FileSaveAs1Accept();
    void PrintDlg1Execute();
    void PrintDlg1Accept(QPrinter* printer);
    FileDialogSettings FileOpen1Dialog;
    FileDialogSettings FileSaveAs1Dialog;
    // The length Save As compares with kPatienceLimit; the view's text length
    // unless a test puts another in.
    std::function<int64_t()> textLengthForSave;

    // Scrolling and window events.
    void WMVScroll(int ScrollCode);
    void RichEditMouseWheel();
    void RicheditClick();
    void FormResize();
    void WMSysCommand(uint32_t CmdType);
    void WMExitSizeMove();
    void ZdrzovaciTimer();
    // The view has stood still for kViewSettleMs after moving by any means:
    // what came into view is coloured and the markers follow.
    void ViewSettled();
    static constexpr int kViewSettleMs = 120;
    // Whether a focus change with this reason is the user leaving the lag
    // edit for another control of the window.
    static bool LeavesTheEdit(Qt::FocusReason reason);

    // The system commands that maximise and restore the window.
    static constexpr uint32_t SC_MAXIMIZE = 0xF030;
    static constexpr uint32_t SC_MINIMIZE = 0xF020;
    static constexpr uint32_t SC_RESTORE = 0xF120;
    // The command a change of window state amounts to, or 0 for none.
    static uint32_t SystemCommandOf(Qt::WindowStates before, Qt::WindowStates after);
    // The window's state as one of normal, minimised and maximised; a full
    // screen counts as maximised.
    static Qt::WindowState ShowStateOf(Qt::WindowStates states);
    // How long the window must stay still after a move or resize before that
    // move or resize counts as finished.
    static constexpr int kSizeMoveQuietMs = 200;

    // Operations.
    void ZjistiViditelnePozice();
    // Colours the tokens in view, or all of them; false when the user
    // cancelled a whole-text pass. Never moves the caret or the selection.
    bool Oznac(bool Cele);
    // Paints the background of the whole text in one colour.
    void paintWholeText(Colour colour);
    void VykresliPostranniPanel();
    void SpravnaPoziceNaPostrannimPanelu();

    // Analysis state.
    Analysis analysis;

    // Presentation state.
    int32_t PrvniViditelna = 0;
    int32_t PosledniViditelna = 0;
    bool ZmenaLagu = false;
    bool Hotovo = false;
    bool TocilKoleckem = false;
    bool Resizoval = false;
    // The state recorded at the last resize: normal, minimised or maximised.
    Qt::WindowState ByvalyVsState = Qt::WindowNoState;
    int32_t StaryY = 0;        // outer height at the last end of a move or resize
    std::vector<Tbarvy> Barvy; // the strip's rows, row 0 at the top
    int32_t PrvniCara = 0;     // marker rows as last drawn
    int32_t Druhacara = 0;

    // Controls.
    TJvRichEdit1* RichEdit = nullptr;
    QCheckBox* ChForwards = nullptr;
    QCheckBox* ChBackwards = nullptr;
    QLineEdit* MaxVelikostLagu = nullptr;
    QComboBox* InputDruh = nullptr;
    QWidget* PostranniPanel = nullptr;
    OrientationStrip* Orientacni = nullptr;
    QTimer* Zdrzovaci = nullptr;
    // Fires once the window has been still for kSizeMoveQuietMs after a move
    // or resize: the end of that move or resize.
    QTimer* sizeMoveEnded = nullptr;
    // Restarted whenever the view moves; fires once it has stood still.
    QTimer* viewSettled = nullptr;

    // Commands.
    QAction* FileOpen1 = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* PrintDlg1 = nullptr;
    QAction* AInfo = nullptr;
    QAction* SearchFind1 = nullptr;
    QAction* Go = nullptr;
    QAction* ObarviVse = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Asks to save an edited text before the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void createCommands();
    QWidget* createToolBar();
    QToolButton* toolButton(QAction* command);
    void connectHandlers();

    // Runs a handler; whatever it throws ends in the error box, never in
    // Qt's event loop.
    void guarded(const std::function<void()>& handler);
    // Runs a user's command as guarded() does, unless another command is
    // still running.
    void runCommand(const std::function<void()>& handler);
    // Empties the strip: no rows, nothing drawn, markers at the top.
    void clearStrip();
    // Drops the analysis and the strip, which no longer describe the text.
    void forgetAnalysis();
    // Save As; true when the text was saved.
    bool saveAs();
    // Whether the text may be closed or replaced: it is unchanged since it
    // was opened or saved, or the user saved it or chose to discard it.
    bool maySetTextAside();
    // The file last opened or saved; empty for a text typed or pasted.
    QString documentName_;
    // The caption: the open file's name, if any, before the program's.
    void updateCaption();

    void applyTypedLag();
    bool hasTokens() const { return !analysis.tokens.empty(); }
    static unsigned analysisThreads();

    // Set while a long command runs with its progress dialog: the events that
    // still arrive then (timers, moves of the window) leave the analysis and
    // the colouring alone.
    bool busy_ = false;
    struct BusyFlag
    {
        explicit BusyFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~BusyFlag() { flag_ = was_; }
        bool& flag_;
        bool was_;
    };
    // The range the last visible-range pass coloured.
    struct VisibleRange
    {
        int32_t first = 0, last = 0;
        bool operator==(const VisibleRange&) const = default;
    };
    VisibleRange colouredRange_;

    bool isShortText() const;
    void updateFindEnabled();
    void drawStripRow(int32_t r, Colour colour);
    // Puts the caret at `position` with an empty selection, which the view
    // brings into view; the caret position read back.
    int32_t putCaretInView(int position);
    // The visible range guessed after a jump to `position`: starting there,
    // or ending there, `span` long.
    void estimateVisibleRange(int32_t position, int32_t span, bool startsThere, int64_t textLength);
    void redrawStripRows();
    void waitForSizeMoveEnd();

    QWidget* frmInfo_;
    std::unique_ptr<UserMessages> messageBoxes_;
    UserMessages* messages_;
    std::unique_ptr<FileDialogs> desktopDialogs_;
    FileDialogs* fileDialogs_;
};

} // namespace quorvel
