#include "window/main_window.h"

#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "view_model/growth_chart_data.h"
#include "view_model/input_formats.h"
#include "window/colour_key.h"
#include "window/file_dialogs.h"
#include "window/find_dialog.h"
#include "window/orientation_strip.h"
#include "window/shortcut_keeper.h"
#include "window/text_view.h"
#include "window/token_readout.h"
#include "window/user_messages.h"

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
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

// The pictures are compiled into this library; a static library's resources
// must be registered by name, outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace quorvel {

namespace {

constexpr int kToolBarHeight = 49;
constexpr int kButtonSize = 49;
constexpr int kPanelWidth = 49;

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

MainWindow::MainWindow(QWidget* infoWindow, QWidget* parent)
    : QWidget(parent), infoWindow_(infoWindow),
      messageBoxes_(std::make_unique<DialogMessages>(this)), messages_(messageBoxes_.get()),
      desktopDialogs_(std::make_unique<DesktopDialogs>(this)), fileDialogs_(desktopDialogs_.get()),
      viewPort_(std::make_unique<TextViewAdapter>(*this)),
      stripPort_(std::make_unique<StripAdapter>(*this)), model_(*viewPort_, *stripPort_)
{
    setWindowTitle(QStringLiteral("Quorvel (Lexamund)"));
    QFont small = font();
    small.setPointSize(8); // captions under the 49-pixel buttons fit at 8 points
    setFont(small);
    stateChangeDelay = new QTimer(this);
    stateChangeDelay->setInterval(100);
    stateChangeDelay->setSingleShot(true);
    sizeMoveEnded = new QTimer(this);
    sizeMoveEnded->setInterval(kSizeMoveQuietMs);
    sizeMoveEnded->setSingleShot(true);
    viewSettled = new QTimer(this);
    viewSettled->setInterval(kViewSettleMs);
    viewSettled->setSingleShot(true);
    resize(561, 561);
    registerIcons();
    setAcceptDrops(true); // a file dropped onto the window is opened
    textLengthForSave = [this] { return textView->textLength(); };

    createCommands();
    findDialog = new FindDialog(this);
    textView = new TextView(this);
    stripPanel = new QWidget(this);
    stripPanel->setFixedWidth(kPanelWidth);
    strip = new OrientationStrip(stripPanel);
    auto* panelLayout = new QVBoxLayout(stripPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(strip);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(textView, 1);
    body->addWidget(stripPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolBar());
    layout->addLayout(body, 1);
    layout->addWidget(createStatusBar());
    // Tab goes through the controls as they stand: the tool bar's left to
    // right, the text, then the status bar.
    QWidget* const order[] = {forwardsBox, backwardsBox, lagEdit, formatList, textView, scaleList};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* keeper = new ShortcutKeeper(colourAllAction->shortcut(), this);
    textView->installEventFilter(keeper);
    textView->viewport()->installEventFilter(keeper); // where its context menu is asked for
    lagEdit->installEventFilter(keeper);
    connectHandlers();
}

MainWindow::~MainWindow()
{
    // The child widgets outlive this class's part of the window by a moment;
    // focus changes and key events while they go must not reach its handlers.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    lagEdit->removeEventFilter(this);
    textView->viewport()->removeEventFilter(this);
    if (growthWindow)
        growthWindow->chart()->disconnect(this);
    textView->disconnect(this);
    lagEdit->disconnect(this);
    strip->disconnect(this);
    findDialog->disconnect(this);
    textView->document()->disconnect(this);
    stateChangeDelay->stop();
    sizeMoveEnded->stop();
    viewSettled->stop();
}

void MainWindow::setMessages(UserMessages* messages)
{
    messages_ = messages ? messages : messageBoxes_.get();
}

void MainWindow::setDialogs(FileDialogs* dialogs)
{
    fileDialogs_ = dialogs ? dialogs : desktopDialogs_.get();
}

void MainWindow::createCommands()
{
    openAction =
        command(this, tr("&Open..."), ":/icons/open.svg", QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAsAction = command(this, tr("Save &As..."), ":/icons/save.svg",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    printAction =
        command(this, tr("&Print..."), ":/icons/print.svg", QKeySequence(Qt::CTRL | Qt::Key_P));
    infoAction = command(this, tr("&Info"), ":/icons/info.svg", QKeySequence(Qt::CTRL | Qt::Key_I));
    findAction =
        command(this, tr("&Find..."), ":/icons/find.svg", QKeySequence(Qt::CTRL | Qt::Key_F));
    processAction = command(this, tr("Process"), ":/icons/process.svg", QKeySequence(Qt::Key_F9));
    colourAllAction = command(this, tr("&Color All"), ":/icons/color_all.svg",
                              QKeySequence(Qt::CTRL | Qt::Key_C));
    growthAction =
        command(this, tr("&Growth"), ":/icons/growth.svg", QKeySequence(Qt::CTRL | Qt::Key_G));
    growthAction->setStatusTip(tr("Shows the vocabulary-growth chart"));
    statisticsAction = command(this, tr("S&tatistics"), ":/icons/statistics.svg",
                               QKeySequence(Qt::CTRL | Qt::Key_T));
    statisticsAction->setStatusTip(tr("Shows the lexical-diversity indices of the text"));
    openAction->setStatusTip(tr("Opens an existing file"));
    saveAsAction->setStatusTip(tr("Saves the active file with a new name"));
    findAction->setStatusTip(tr("Finds the specified text"));
}

QToolButton* MainWindow::toolButton(QAction* command)
{
    auto* button = new QToolButton;
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // 49 pixels square, or wider where the caption needs it.
    const int captionWidth =
        button->fontMetrics().horizontalAdvance(QString(command->text()).remove(u'&')) + 10;
    button->setFixedSize(std::max(kButtonSize, captionWidth), kButtonSize);
    button->setIconSize(QSize(16, 16));
    // The command and its shortcut, e.g. "Process (F9)".
    QString tip = QString(command->text()).remove(u'&');
    if (!command->shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(command->shortcut().toString(QKeySequence::NativeText));
    command->setToolTip(tip); // the button takes it from its command, also after changes
    return button;
}

QWidget* MainWindow::createToolBar()
{
    auto* toolBar = new QWidget(this);
    toolBar->setFixedHeight(kToolBarHeight);
    auto* bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    QToolButton* openButton = toolButton(openAction);
    recentMenu = new QMenu(openButton);
    recentMenu->setToolTipsVisible(true);
    openButton->setMenu(recentMenu);
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
    openButton->setFixedWidth(openButton->width() + 12); // room for the menu's arrow
    connect(recentMenu, &QMenu::aboutToShow, this, [this] {
        recentMenu->clear();
        for (const QString& file : recentFiles.files()) {
            QAction* item = recentMenu->addAction(QFileInfo(file).fileName());
            item->setToolTip(file);
            connect(item, &QAction::triggered, this,
                    [this, file] { runCommand([this, file] { openRecent(file); }); });
        }
        if (recentFiles.files().isEmpty())
            recentMenu->addAction(tr("No recent files"))->setEnabled(false);
    });
    bar->addWidget(openButton);
    bar->addWidget(toolButton(saveAsAction));
    bar->addWidget(toolButton(processAction));
    bar->addWidget(toolButton(colourAllAction));
    colourAllAction->setToolTip(
        tr("Color All (%1 when no text is selected)")
            .arg(colourAllAction->shortcut().toString(QKeySequence::NativeText)));
    bar->addWidget(toolButton(growthAction));
    bar->addWidget(toolButton(statisticsAction));

    auto* directionsPanel = new QWidget(toolBar);
    auto* directions = new QVBoxLayout(directionsPanel);
    directions->setContentsMargins(3, 4, 3, 4);
    forwardsBox = new QCheckBox(tr("Forwards"), directionsPanel);
    forwardsBox->setChecked(true);
    backwardsBox = new QCheckBox(tr("Backwards"), directionsPanel);
    directions->addWidget(forwardsBox);
    directions->addStretch();
    directions->addWidget(backwardsBox);
    // 77 pixels, or wider where the captions need it: never narrower than
    // "Backwards" whole.
    directionsPanel->setMinimumWidth(std::max(77, directionsPanel->minimumSizeHint().width()));
    bar->addWidget(directionsPanel);

    auto* controlsPanel = new QWidget(toolBar);
    auto* controls = new QVBoxLayout(controlsPanel);
    controls->setContentsMargins(0, 2, 0, 0);
    controls->setSpacing(2);
    auto* lagRow = new QHBoxLayout;
    auto* lagLabel = new QLabel(QStringLiteral("Lag size  "), controlsPanel);
    lagEdit = new QLineEdit(QStringLiteral("10"), controlsPanel);
    // A lag is a number of tokens: the edit takes digits only, at most as
    // many as the largest lag (2^31 - 1) has.
    lagEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), lagEdit));
    lagLabel->setBuddy(lagEdit);
    lagRow->addWidget(lagLabel);
    lagRow->addWidget(lagEdit, 1);
    controls->addLayout(lagRow);
    formatList = new QComboBox(controlsPanel);
    for (const InputFormatItem& item : kInputFormatItems)
        formatList->addItem(QString::fromUtf16(item.caption));
    formatList->setCurrentIndex(0);
    formatList->setEditable(false);
    formatList->setToolTip(tr("Input files format"));
    // 185 pixels, or as wide as the longest caption needs: never cut.
    formatList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    controlsPanel->setFixedWidth(std::max(185, formatList->sizeHint().width()));
    controls->addWidget(formatList);
    bar->addWidget(controlsPanel);

    auto* separator = new QFrame(toolBar);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedWidth(3);
    bar->addWidget(separator);
    bar->addWidget(toolButton(findAction));
    QToolButton* printButton = toolButton(printAction);
    printButton->hide();
    bar->addWidget(printButton);
    bar->addWidget(toolButton(infoAction));
    bar->addStretch();
    return toolBar;
}

QWidget* MainWindow::createStatusBar()
{
    auto* statusBar = new QWidget(this);
    auto* row = new QHBoxLayout(statusBar);
    row->setContentsMargins(4, 1, 4, 1);
    // The readout's three lines; the room for them stays, so that the text
    // above does not move as the pointer does.
    inspector = new QLabel(statusBar);
    inspector->setTextFormat(Qt::PlainText);
    inspector->setWordWrap(true);
    inspector->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    inspector->setMinimumWidth(1); // a long readout must not widen the window
    inspector->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    inspector->setFixedHeight(3 * inspector->fontMetrics().lineSpacing());
    scaleList = new QComboBox(statusBar);
    for (const ColourScaleNames& scale : kColourScales)
        scaleList->addItem(
            QString::fromUtf8(scale.caption.data(), static_cast<qsizetype>(scale.caption.size())));
    scaleList->setToolTip(tr("Colour scale of the text, the strip and the chart"));
    scaleList->setSizeAdjustPolicy(QComboBox::AdjustToContents); // captions whole
    colourKey = new ColourKey(statusBar);
    // The scale list above the key it chooses, in one column at the right.
    auto* scaleColumn = new QVBoxLayout;
    scaleColumn->setSpacing(1);
    scaleColumn->addWidget(scaleList);
    scaleColumn->addWidget(colourKey);
    colourKey->setFixedWidth(std::max(150, scaleList->sizeHint().width()));
    row->addWidget(inspector, 1);
    row->addLayout(scaleColumn);
    return statusBar;
}

void MainWindow::connectHandlers()
{
    // The user's commands; one runs at a time (see runCommand).
    const auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    on(processAction, &QAction::triggered, &MainWindow::process);
    on(colourAllAction, &QAction::triggered, &MainWindow::colourAll);
    on(openAction, &QAction::triggered, &MainWindow::open);
    on(saveAsAction, &QAction::triggered, &MainWindow::saveAsCommand);
    on(findAction, &QAction::triggered, &MainWindow::showFindDialog);
    on(findDialog, &FindDialog::findNext, &MainWindow::findNext);
    on(printAction, &QAction::triggered, &MainWindow::print);
    on(infoAction, &QAction::triggered, &MainWindow::showInfo);
    on(growthAction, &QAction::triggered, &MainWindow::showGrowthChart);
    on(statisticsAction, &QAction::triggered, &MainWindow::showStatistics);
    for (QCheckBox* box : {forwardsBox, backwardsBox})
        on(box, &QCheckBox::clicked, &MainWindow::directionClicked);
    connect(scaleList, &QComboBox::currentIndexChanged, this, [this] {
        if (model_.busy()) { // the list goes back; the colours are being used
            const QSignalBlocker quiet(scaleList);
            scaleList->setCurrentIndex(static_cast<int>(model_.colourScale()));
            return;
        }
        runCommand([this] { colourScaleChosen(); });
    });
    connect(formatList, &QComboBox::currentIndexChanged, this, [this] {
        if (model_.busy()) { // a command is using the analysis
            showAnalysedFormat();
            return;
        }
        runCommand([this] { formatChosen(); });
    });
    connect(textView, &TextView::fileDropped, this,
            [this](const QString& file) { runCommand([this, file] { openFile(file); }); });
    connect(strip, &OrientationStrip::clicked, this,
            [this](int y) { runCommand([this, y] { stripClicked(y); }); });
    lagEdit->installEventFilter(this);

    // The view's events, each a call on the model.
    const auto forward = [this](auto signal, void (WindowModel::*handler)()) {
        connect(textView, signal, this,
                [this, handler] { guarded([this, handler] { (model_.*handler)(); }); });
    };
    forward(&TextView::scrollBarStepped, &WindowModel::scrollBarStepped);
    forward(&TextView::scrollBarReleased, &WindowModel::scrollBarReleased);
    forward(&TextView::mouseWheel, &WindowModel::wheelTurnedInView);
    forward(&TextView::clicked, &WindowModel::clickedInText);
    connect(textView, &TextView::viewMoved, viewSettled, qOverload<>(&QTimer::start));
    connect(textView, &TextView::viewMoved, this, [this] { updateChartViewSpan(); });
    connect(textView, &QPlainTextEdit::cursorPositionChanged, this, [this] { updateInspector(); });
    textView->viewport()->setMouseTracking(true);
    textView->viewport()->installEventFilter(this);
    connect(stateChangeDelay, &QTimer::timeout, this,
            [this] { guarded([this] { stateChangeDelayEnded(); }); });
    connect(sizeMoveEnded, &QTimer::timeout, this, [this] { guarded([this] { endSizeMove(); }); });
    connect(viewSettled, &QTimer::timeout, this, [this] { guarded([this] { viewHasSettled(); }); });

    // Find is enabled whenever there is text to search.
    connect(textView, &QPlainTextEdit::textChanged, this, [this] { updateFindEnabled(); });
    updateFindEnabled();

    connect(textView->document(), &QTextDocument::modificationChanged, this,
            [this] { updateCaption(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textView->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            hoveredPosition_ =
                textView->charFromPos(static_cast<QMouseEvent*>(event)->position().toPoint());
            updateInspector();
        } else if (event->type() == QEvent::Leave) {
            hoveredPosition_.reset();
            updateInspector();
        }
    }
    if (watched == lagEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            runCommand([this, key] { lagKeyPressed(key); });
        } else if (event->type() == QEvent::FocusOut &&
                   LeavesTheEdit(static_cast<QFocusEvent*>(event)->reason())) {
            runCommand([this] { lagEditLeft(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::LeavesTheEdit(Qt::FocusReason reason)
{
    // A message box, a progress dialog, a menu or another program taking the
    // focus is not the user leaving the edit for another control.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void MainWindow::runCommand(const std::function<void()>& handler)
{
    // While a command runs with its progress dialog, events still arrive (a
    // control losing the focus to the dialog, a shortcut, a timer); a second
    // command then would work on the analysis the first is changing.
    if (model_.busy())
        return;
    guarded(handler);
}

void MainWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        messages_->error(tr("There is not enough memory for this command."));
    } catch (const std::exception& e) {
        messages_->error(QString::fromUtf8(e.what()));
    } catch (...) {
        messages_->error(tr("An unexpected error occurred."));
    }
}

void MainWindow::updateFindEnabled()
{
    findAction->setEnabled(!textView->document()->isEmpty());
}

void MainWindow::updateCaption()
{
    const QString program = QStringLiteral("Quorvel (Lexamund)");
    if (documentName_.isEmpty()) {
        setWindowTitle(program);
        return;
    }
    const QString edited = textView->document()->isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(QFileInfo(documentName_).fileName() + edited + QStringLiteral(" \u2014 ") +
                   program);
}

} // namespace quorvel
