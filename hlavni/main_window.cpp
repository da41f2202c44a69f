/*
 * Builds the main window's widgets, commands and timers, and routes every signal and lag-edit
 * event to the handlers through two wrappers. runCommand is for the user's commands and drops one
 * while another is busy. guarded is for view and timer events and turns any exception into an
 * error box. FormCreate must build the actions before the tool bar and the shortcut keeper read
 * them, and FormDestroy cuts the connections before the child widgets are deleted. Messages and
 * file dialogs go to owned desktop implementations unless replaced, and a null replacement
 * restores those defaults.
 */
#include "main_window.h"

#include "file_dialogs.h"
#include "find_dialog.h"
#include "input_formats.h"
#include "orientation_strip.h"
#include "shortcut_keeper.h"
#include "text_view.h"
#include "user_messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>

// The pictures are compiled into this library; a static library's resources
// must be registered by name, outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace quorvel {

namespace {

// The bar's margins and spacing are zero, so each 49-pixel button fills the tool bar's full
// height; the strip panel is fixed at the same width.
constexpr int kToolBarHeight = 49;
constexpr int kButtonSize = 49;
constexpr int kPanelWidth = 49;

// The action is parented to window. WindowShortcut lets its shortcut fire from any widget of this
// window, the text view included; the default empty sequence gives no shortcut.
QAction* command(QWidget* window, const QString& caption, const QString& icon,
                 const QKeySequence& shortcut = {})
{
    auto* action = new QAction(QIcon(icon), caption, window);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action); // shortcuts work also without a visible button
    return action;
}

} // namespace

// messages_ and fileDialogs_ start out pointing at the owned defaults, which works because
// messageBoxes_ and desktopDialogs_ are declared, and so initialised, before them.
TfrmHlavni::TfrmHlavni(QWidget* frmInfo, QWidget* parent)
    : QWidget(parent), frmInfo_(frmInfo), messageBoxes_(std::make_unique<DialogMessages>(this)),
      messages_(messageBoxes_.get()), desktopDialogs_(std::make_unique<DesktopDialogs>(this)),
      fileDialogs_(desktopDialogs_.get())
{
    FormCreate();
}

TfrmHlavni::~TfrmHlavni()
{
    // The body runs before QWidget deletes the children, so FormDestroy can still disconnect them.
    FormDestroy();
}

void TfrmHlavni::setMessages(UserMessages* messages)
{
    // Null falls back to the owned message boxes; a non-null object is only pointed at, not owned.
    messages_ = messages ? messages : messageBoxes_.get();
}

void TfrmHlavni::setDialogs(FileDialogs* dialogs)
{
    // Same fallback rule as setMessages, for the owned desktop dialogs.
    fileDialogs_ = dialogs ? dialogs : desktopDialogs_.get();
}

void TfrmHlavni::FormCreate()
{
    setWindowTitle(QStringLiteral("Quorvel (Lexamund)"));
    QFont small = font();
    small.setPointSize(8); // captions under the 49-pixel buttons fit at 8 points
    setFont(small);
    // Zdrzovaci starts at 100 ms; Process later sets its interval by text length.
    Zdrzovaci = new QTimer(this);
    Zdrzovaci->setInterval(100);
    Zdrzovaci->setSingleShot(true);
    // Single-shot timers that are restarted on each move push their timeout back, so they fire
    // only once the window or view has been still for the whole interval.
    sizeMoveEnded = new QTimer(this);
    sizeMoveEnded->setInterval(kSizeMoveQuietMs);
    sizeMoveEnded->setSingleShot(true);
    viewSettled = new QTimer(this);
    viewSettled->setInterval(kViewSettleMs);
    viewSettled->setSingleShot(true);
    resize(561, 561);
    // Registered before createCommands builds icons from the ":/icons/" resource paths.
    registerIcons();
    TocilKoleckem = false;
    // forgetAnalysis repeats this, because a fresh Analysis would start without the thread count.
    analysis.setThreads(analysisThreads());
    setAcceptDrops(true); // a file dropped onto the window is opened
    // The lambda reads RichEdit only when it is called, so it may be set here before RichEdit
    // exists.
    textLengthForSave = [this] { return RichEdit->textLength(); };

    // The actions must exist before createToolBar wraps them in buttons and before the keeper
    // reads ObarviVse's shortcut.
    createCommands();
    FindDialog1 = new FindDialog(this);
    RichEdit = new TJvRichEdit1(this);
    PostranniPanel = new QWidget(this);
    PostranniPanel->setFixedWidth(kPanelWidth);
    Orientacni = new OrientationStrip(PostranniPanel);
    auto* panelLayout = new QVBoxLayout(PostranniPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Orientacni);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(RichEdit, 1);
    body->addWidget(PostranniPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolBar());
    layout->addLayout(body, 1);

    // The keeper gets Ctrl+C, ObarviVse's shortcut and also the copy key of both edit controls,
    // and it is installed on both of them.
    auto* keeper = new ShortcutKeeper(ObarviVse->shortcut(), this);
    RichEdit->installEventFilter(keeper);
    MaxVelikostLagu->installEventFilter(keeper);
    // Runs last because it connects signals of every widget created above.
    connectHandlers();

    Resizoval = false;
    ByvalyVsState = Qt::WindowNoState;
}

void TfrmHlavni::FormDestroy()
{
    // The child widgets outlive this class's part of the window by a moment;
    // focus changes and key events while they go must not reach its handlers.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    MaxVelikostLagu->removeEventFilter(this);
    RichEdit->disconnect(this);
    MaxVelikostLagu->disconnect(this);
    Orientacni->disconnect(this);
    FindDialog1->disconnect(this);
    RichEdit->document()->disconnect(this);
    // Stopped so that no timeout reaches a handler while the window is being torn down.
    Zdrzovaci->stop();
    sizeMoveEnded->stop();
    viewSettled->stop();
    Barvy.clear();

    // The analysis frees its counters and records with itself; emptying it
    // here keeps the order the window has always had: counters, then tokens.
    analysis.typeCounters.clear();
    analysis.tokens.clear();
}

void TfrmHlavni::createCommands()
{
    FileOpen1 =
        command(this, tr("&Open..."), ":/icons/open.svg", QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAs1 = command(this, tr("Save &As..."), ":/icons/save.svg");
    PrintDlg1 =
        command(this, tr("&Print..."), ":/icons/print.svg", QKeySequence(Qt::CTRL | Qt::Key_P));
    AInfo = command(this, tr("&Info"), ":/icons/info.svg", QKeySequence(Qt::CTRL | Qt::Key_I));
    SearchFind1 =
        command(this, tr("&Find..."), ":/icons/find.svg", QKeySequence(Qt::CTRL | Qt::Key_F));
    Go = command(this, tr("Process"), ":/icons/process.svg", QKeySequence(Qt::Key_F9));
    // Ctrl+C here is the same key the edit controls use for copy.
    ObarviVse = command(this, tr("&Color All"), ":/icons/color_all.svg",
                        QKeySequence(Qt::CTRL | Qt::Key_C));
    FileOpen1->setStatusTip(tr("Opens an existing file"));
    FileSaveAs1->setStatusTip(tr("Saves the active file with a new name"));
    SearchFind1->setStatusTip(tr("Finds the specified text"));
}

QToolButton* TfrmHlavni::toolButton(QAction* command)
{
    auto* button = new QToolButton;
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // NoFocus keeps the focus in the text or lag edit when a button is clicked, so
    // updateFindEnabled, which looks at the focus widget, does not see it move.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QString()); // only the input-format list shows a tooltip
    return button;
}

// Lays out, left to right: Open, Save As, Process, Color All, the direction boxes, the lag edit
// above the format list, a divider, Find, a hidden Print and Info. The final stretch keeps them
// packed at the left.
QWidget* TfrmHlavni::createToolBar()
{
    auto* Hlavicka = new QWidget(this);
    Hlavicka->setFixedHeight(kToolBarHeight);
    auto* bar = new QHBoxLayout(Hlavicka);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(toolButton(FileOpen1));
    bar->addWidget(toolButton(FileSaveAs1));
    bar->addWidget(toolButton(Go));
    bar->addWidget(toolButton(ObarviVse));

    auto* Panel1 = new QWidget(Hlavicka);
    Panel1->setMinimumWidth(77); // wider where the captions need it
    auto* directions = new QVBoxLayout(Panel1);
    directions->setContentsMargins(3, 4, 3, 4);
    ChForwards = new QCheckBox(tr("Forwards"), Panel1);
    // The two boxes are not exclusive; both states go to DirectionOf, and only Forwards starts
    // checked.
    ChForwards->setChecked(true);
    ChBackwards = new QCheckBox(tr("Backwards"), Panel1);
    directions->addWidget(ChForwards);
    directions->addStretch();
    directions->addWidget(ChBackwards);
    bar->addWidget(Panel1);

    auto* Panel2 = new QWidget(Hlavicka);
    Panel2->setFixedWidth(185);
    auto* controls = new QVBoxLayout(Panel2);
    controls->setContentsMargins(0, 2, 0, 0);
    controls->setSpacing(2);
    auto* lagRow = new QHBoxLayout;
    auto* lagLabel = new QLabel(QStringLiteral("Lag size  "), Panel2);
    MaxVelikostLagu = new QLineEdit(QStringLiteral("10"), Panel2);
    lagLabel->setBuddy(MaxVelikostLagu);
    lagRow->addWidget(lagLabel);
    lagRow->addWidget(MaxVelikostLagu, 1);
    controls->addLayout(lagRow);
    InputDruh = new QComboBox(Panel2);
    // One entry per table item in table order, so a combo index is also an index into
    // kInputFormatItems.
    for (const InputFormatItem& item : kInputFormatItems)
        InputDruh->addItem(QString::fromUtf16(item.caption));
    InputDruh->setCurrentIndex(0);
    InputDruh->setEditable(false);
    InputDruh->setToolTip(tr("Input files format"));
    controls->addWidget(InputDruh);
    bar->addWidget(Panel2);

    auto* Bevel1 = new QFrame(Hlavicka);
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setFixedWidth(3);
    bar->addWidget(Bevel1);
    bar->addWidget(toolButton(SearchFind1));
    QToolButton* printButton = toolButton(PrintDlg1);
    // The button is hidden, but the action stays on the window, so Ctrl+P still prints.
    printButton->hide();
    bar->addWidget(printButton);
    bar->addWidget(toolButton(AInfo));
    bar->addStretch();
    return Hlavicka;
}

void TfrmHlavni::connectHandlers()
{
    // The user's commands; one runs at a time (see runCommand).
    const auto on = [this](auto* sender, auto signal, void (TfrmHlavni::*handler)()) {
        // The handlers take no arguments, so the signal's arguments are dropped.
        connect(sender, signal, this,
                [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    on(Go, &QAction::triggered, &TfrmHlavni::GoExecute);
    on(ObarviVse, &QAction::triggered, &TfrmHlavni::ObarviVseExecute);
    on(FileOpen1, &QAction::triggered, &TfrmHlavni::FileOpen1Execute);
    on(FileSaveAs1, &QAction::triggered, &TfrmHlavni::FileSaveAs1Execute);
    on(SearchFind1, &QAction::triggered, &TfrmHlavni::SearchFind1Execute);
    on(FindDialog1, &FindDialog::findNext, &TfrmHlavni::SearchFind1FindDialogFind);
    on(PrintDlg1, &QAction::triggered, &TfrmHlavni::PrintDlg1Execute);
    on(AInfo, &QAction::triggered, &TfrmHlavni::AInfoExecute);
    // Both boxes share one handler, which reads both states.
    for (QCheckBox* box : {ChForwards, ChBackwards})
        on(box, &QCheckBox::clicked, &TfrmHlavni::ChForwardsClick);
    connect(RichEdit, &TJvRichEdit1::fileDropped, this,
            [this](const QString& file) { runCommand([this, file] { openFile(file); }); });
    connect(Orientacni, &OrientationStrip::clicked, this,
            [this](int y) { runCommand([this, y] { OrientacniClick(y); }); });
    // The lag edit's keys and focus losses reach eventFilter below.
    MaxVelikostLagu->installEventFilter(this);

    // View and timer events use guarded rather than runCommand, so they are not dropped while a
    // command is busy.
    connect(RichEdit, &TJvRichEdit1::verticalScroll, this,
            [this](int request) { guarded([this, request] { WMVScroll(request); }); });
    connect(RichEdit, &TJvRichEdit1::mouseWheel, this,
            [this] { guarded([this] { RichEditMouseWheel(); }); });
    connect(RichEdit, &TJvRichEdit1::clicked, this,
            [this] { guarded([this] { RicheditClick(); }); });
    // Every view move restarts viewSettled, so ViewSettled runs once the view has stood still for
    // 120 ms.
    connect(RichEdit, &TJvRichEdit1::viewMoved, viewSettled, qOverload<>(&QTimer::start));
    connect(Zdrzovaci, &QTimer::timeout, this, [this] { guarded([this] { ZdrzovaciTimer(); }); });
    connect(sizeMoveEnded, &QTimer::timeout, this,
            [this] { guarded([this] { WMExitSizeMove(); }); });
    connect(viewSettled, &QTimer::timeout, this, [this] { guarded([this] { ViewSettled(); }); });

    // Find is enabled only while the focus is in an edit control holding text.
    connect(qApp, &QApplication::focusChanged, this, [this] { updateFindEnabled(); });
    connect(RichEdit, &QPlainTextEdit::textChanged, this, [this] { updateFindEnabled(); });
    connect(MaxVelikostLagu, &QLineEdit::textChanged, this, [this] { updateFindEnabled(); });
    // Sets the initial state, before any focus change has happened.
    updateFindEnabled();

    connect(RichEdit->document(), &QTextDocument::modificationChanged, this,
            [this] { updateCaption(); });
}

// Only the lag edit is handled. The base filter does not stop the event, so a key press runs
// MaxVelikostLaguKeyDown before the edit applies the key, and text() does not yet include it.
bool TfrmHlavni::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MaxVelikostLagu) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            runCommand([this, key] { MaxVelikostLaguKeyDown(key); });
        } else if (event->type() == QEvent::FocusOut &&
                   LeavesTheEdit(static_cast<QFocusEvent*>(event)->reason())) {
            runCommand([this] { MaxVelikostLaguExit(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmHlavni::LeavesTheEdit(Qt::FocusReason reason)
{
    // A message box, a progress dialog, a menu or another program taking the
    // focus is not the user leaving the edit for another control.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void TfrmHlavni::runCommand(const std::function<void()>& handler)
{
    // While a command runs with its progress dialog, events still arrive (a
    // control losing the focus to the dialog, a shortcut, a timer); a second
    // command then would work on the analysis the first is changing.
    if (busy_)
        return;
    // The guard is not set here; commands that need it set busy_ themselves.
    guarded(handler);
}

void TfrmHlavni::guarded(const std::function<void()>& handler)
{
    // bad_alloc is caught before std::exception, from which it derives, so it gets its own
    // message.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        messages_->error(tr("There is not enough memory for this command."));
    } catch (const std::exception& e) {
        // what() is read as UTF-8.
        messages_->error(QString::fromUtf8(e.what()));
    } catch (...) {
        messages_->error(tr("An unexpected error occurred."));
    }
}

// Focus anywhere else, the find dialog's field included, or nowhere at all, disables Find.
void TfrmHlavni::updateFindEnabled()
{
    const QWidget* focus = QApplication::focusWidget();
    bool holdsText = false;
    if (focus == RichEdit)
        holdsText = !RichEdit->document()->isEmpty();
    else if (focus == MaxVelikostLagu)
        holdsText = !MaxVelikostLagu->text().isEmpty();
    SearchFind1->setEnabled(holdsText);
}

// With no document name the title is the program name alone. Otherwise, for example, an edited
// notes.txt gives "notes.txt* — Quorvel (Lexamund)".
void TfrmHlavni::updateCaption()
{
    const QString program = QStringLiteral("Quorvel (Lexamund)");
    if (documentName_.isEmpty()) {
        setWindowTitle(program);
        return;
    }
    const QString edited = RichEdit->document()->isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(QFileInfo(documentName_).fileName() + edited + QStringLiteral(" \u2014 ") +
                   program);
}

bool TfrmHlavni::isShortText() const
{
    // Strictly less: a text of 99,999 characters is short, one of 100,000 is not.
    return RichEdit->textLength() < kWholeColouringLimit;
}

} // namespace quorvel
