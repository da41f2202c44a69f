/*
 * Builds the main window and joins its parts: the text view with the orientation strip beside it,
 * the menus, the tool bar and the status bar, then the ports, the window model and the controllers
 * that do the work. Commands from the actions (Quit aside), the find dialog, the direction boxes,
 * a dropped file and the strip run through the command runner. View moves and edits restart one
 * settle timer, whose timeout runs through guarded. The window also hands its state out as
 * WindowSettings and puts it back.
 */
#include "window/main_window.h"

#include "view_model/window_model.h"
#include "window/analysis_controller.h"
#include "window/analysis_views.h"
#include "window/command_runner.h"
#include "window/document_controller.h"
#include "window/file_dialogs.h"
#include "window/find_controller.h"
#include "window/find_dialog.h"
#include "window/orientation_strip.h"
#include "window/shortcut_keeper.h"
#include "window/text_view.h"
#include "window/user_messages.h"
#include "window/window_actions.h"
#include "window/window_menus.h"
#include "window/window_ports.h"
#include "window/window_settings.h"
#include "window/window_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

// The pictures are compiled into this library; a static library's resources
// must be registered by name, outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace quorvel {

namespace {

// The window's size on the first run, unless its tool bar needs more width.
constexpr QSize kFirstRunSize(561, 561);
// The orientation strip's width.
constexpr int kStripWidth = 49;

} // namespace

MainWindow::MainWindow(QWidget* infoWindow, QWidget* parent)
    : QMainWindow(parent), infoWindow_(infoWindow)
{
    // The icons are registered first, before any action or bar is made.
    registerIcons();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Quorvel (Lexamund)"));
    QFont small = font();
    small.setPointSize(8); // the bars and the text at 8 points; the menus as the desktop has them
    setFont(small);
    setAcceptDrops(true); // a file dropped onto the window is opened
    // Single-shot: each restart pushes the timeout back, so it fires once, kViewSettleMs after the
    // view and the text stop changing.
    viewSettled_ = timer("viewSettled", kViewSettleMs);

    actions_ = std::make_unique<WindowActions>(this);
    recentFiles_ = new QMenu(tr("Open &Recent"), this);
    recentFiles_->setObjectName(QStringLiteral("recentFilesMenu"));
    recentFiles_->setToolTipsVisible(true); // each file's full path
    // Without this, the menu bar would inherit the 8-point font set above.
    menuBar()->setFont(QApplication::font());
    FillMenuBar(*menuBar(), *actions_, recentFiles_);
    QToolBar* toolBar = addToolBar(tr("Commands"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    controls_ = FillToolBar(*toolBar, *actions_, recentFiles_);
    // This sets text_ and strip_, which the tab order and the controllers below need.
    setCentralWidget(textAndStrip());
    const StatusBarControls statusBarControls = FillStatusBar(*statusBar());
    colourScales_ = statusBarControls.colourScale;
    // Tab goes through the controls as they stand: the tool bar's left to
    // right, the text, then the status bar.
    QWidget* const order[] = {
        controls_.forwards, controls_.backwards, controls_.lag, controls_.format, text_,
        colourScales_};
    // Each control is chained to the one after it, from the forwards box through the text to the
    // colour scale list.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Never narrower than the tool bar, which so shows every control.
    setMinimumWidth(toolBar->sizeHint().width());
    // When the tool bar is wider than 561 pixels, the minimum width set above wins, so the window
    // starts at that width.
    resize(kFirstRunSize);

    auto* keeper = new ShortcutKeeper(actions_->colourAll->shortcut(), this);
    for (QObject* control : {static_cast<QObject*>(text_), static_cast<QObject*>(text_->viewport()),
                             static_cast<QObject*>(controls_.lag)})
        control->installEventFilter(keeper); // the text's context menu is asked for on its viewport

    // The controllers come first, because each connect step below uses them.
    createControllers(statusBarControls);
    connectCommands();
    connectAnalysisControls();
    connectViewEvents();
    connectSettleTimer();
}

MainWindow::~MainWindow()
{
    // The child widgets outlive this class's part of the window by a moment;
    // what they report while they go must reach none of its handlers.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
    // Stopped so that no pending timeout calls viewHasSettled on a window that is being destroyed.
    viewSettled_->stop();
}

// Makes a single-shot timer owned by the window and named, so that it can be found by its object
// name.
QTimer* MainWindow::timer(const char* name, int interval)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(true);
    return timer;
}

// Lays out the text view and the fixed-width strip in one row with no margins or spacing; the text
// takes all the remaining width (stretch 1).
QWidget* MainWindow::textAndStrip()
{
    auto* body = new QWidget(this);
    text_ = new TextView(body);
    text_->setObjectName(QStringLiteral("textView"));
    auto* stripPanel = new QWidget(body);
    stripPanel->setObjectName(QStringLiteral("stripPanel"));
    stripPanel->setFixedWidth(kStripWidth);
    strip_ = new OrientationStrip(stripPanel);
    strip_->setObjectName(QStringLiteral("orientationStrip"));
    auto* panelLayout = new QVBoxLayout(stripPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(strip_);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(text_, 1);
    row->addWidget(stripPanel);
    return body;
}

// Order matters: each object takes references to those made before it, so the ports come before
// the model, the model and the message boxes before the command runner, and the views before the
// analysis and document controllers.
void MainWindow::createControllers(const StatusBarControls& statusBar)
{
    messageBoxes_ = std::make_unique<DialogMessages>(this);
    desktopDialogs_ = std::make_unique<DesktopDialogs>(this);
    // The direction is read from the two check boxes each time the adapter asks for it, not fixed
    // here.
    viewPort_ = std::make_unique<TextViewAdapter>(*this, *text_, [this] {
        return DirectionOf(controls_.forwards->isChecked(), controls_.backwards->isChecked());
    });
    stripPort_ = std::make_unique<StripAdapter>(*strip_);
    model_ = std::make_unique<WindowModel>(*viewPort_, *stripPort_);
    commands_ = std::make_unique<CommandRunner>(*model_, *messageBoxes_);
    views_ = std::make_unique<AnalysisViews>(*this, *model_, *viewPort_, *commands_,
                                             *statusBar.readout, *statusBar.key);
    // Process and Growth, or Statistics, work from their windows too.
    views_->setChartCommands({actions_->process, actions_->growth});
    views_->setStatisticsCommands({actions_->process, actions_->statistics});
    analysis_ = std::make_unique<AnalysisController>(*model_, *commands_, *views_, *text_,
                                                     controls_, *colourScales_);
    documents_ = std::make_unique<DocumentController>(*this, *text_, *model_, *commands_, *views_,
                                                      *desktopDialogs_);
    find_ = std::make_unique<FindController>(*this, *text_, *model_);
}

// Quit alone bypasses the runner and closes the window directly; every other handler here is
// wrapped by `on`.
void MainWindow::connectCommands()
{
    // A user's command runs unless another is running (see CommandRunner).
    const auto on = [this](auto* sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler] { commands_->run(handler); });
    };
    const WindowActions& a = *actions_;
    DocumentController* documents = documents_.get();
    on(a.open, &QAction::triggered, [documents] { documents->open(); });
    on(a.save, &QAction::triggered, [documents] { documents->save(); });
    on(a.saveAs, &QAction::triggered, [documents] { documents->saveAs(); });
    on(a.print, &QAction::triggered, [documents] { documents->print(); });
    connect(a.quit, &QAction::triggered, this, &QWidget::close);
    on(a.copy, &QAction::triggered, [this] { copySelection(); });
    on(a.find, &QAction::triggered, [this] { find_->showDialog(); });
    on(&find_->dialog(), &FindDialog::findNext, [this] { find_->findNext(); });
    on(a.selectAll, &QAction::triggered, [this] { selectAll(); });
    on(a.growth, &QAction::triggered, [this] { views_->showGrowthChart(); });
    on(a.statistics, &QAction::triggered, [this] { views_->showStatistics(); });
    on(a.process, &QAction::triggered, [this] { analysis_->process(); });
    on(a.colourAll, &QAction::triggered, [this] { analysis_->colourAll(); });
    on(a.lagSize, &QAction::triggered, [this] { analysis_->focusLagEdit(); });
    on(a.info, &QAction::triggered, [this] { showInfo(); });

    // The recent files menu is filled afresh each time it is about to open.
    connect(recentFiles_, &QMenu::aboutToShow, this,
            [this] { documents_->listRecentFiles(*recentFiles_); });
    // Copy starts disabled and is judged again each time the Edit menu opens, from the focused
    // control's selection.
    a.copy->setEnabled(false);
    connect(menuBar()->findChild<QMenu*>(QStringLiteral("editMenu")), &QMenu::aboutToShow, this,
            [this] { actions_->copy->setEnabled(hasSelectionToCopy()); });
    connect(documents, &DocumentController::recentFilesChanged, this,
            &MainWindow::recentFilesChanged);
}

void MainWindow::connectAnalysisControls()
{
    // Clicks on either direction box run as commands, while the format and scale lists below call
    // the analysis controller directly on every index change.
    for (QCheckBox* box : {controls_.forwards, controls_.backwards})
        connect(box, &QCheckBox::clicked, this,
                [this] { commands_->run([this] { analysis_->directionClicked(); }); });
    connect(controls_.format, &QComboBox::currentIndexChanged, analysis_.get(),
            &AnalysisController::formatChosen);
    connect(colourScales_, &QComboBox::currentIndexChanged, analysis_.get(),
            &AnalysisController::colourScaleChosen);
    // The menus offer the same choices as the controls.
    MirrorList(controls_.format, actions_->formats);
    MirrorList(colourScales_, actions_->colourScales);
    MirrorCheckBox(controls_.forwards, actions_->forwards);
    MirrorCheckBox(controls_.backwards, actions_->backwards);
}

void MainWindow::connectViewEvents()
{
    // Whatever moves the view (keys, wheel, scroll bar, Find, a jump, a new
    // layout or size) and every edit restart the one settle timer.
    connect(text_, &TextView::viewMoved, viewSettled_, qOverload<>(&QTimer::start));
    connect(text_->document(), &QTextDocument::contentsChanged, viewSettled_,
            qOverload<>(&QTimer::start));
    connect(text_, &TextView::viewMoved, this, [this] { views_->followView(); });
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] { views_->showReadout(); });
    // Without mouse tracking, the viewport would report moves only while a button is held down.
    text_->viewport()->setMouseTracking(true);
    text_->viewport()->installEventFilter(this); // the pointer, for the readout
    // A dropped file opens as a command, as Open does.
    connect(text_, &TextView::fileDropped, this, [this](const QString& file) {
        commands_->run([this, file] { documents_->openFile(file); });
    });
    connect(strip_, &OrientationStrip::clicked, this,
            [this](int y) { commands_->run([this, y] { model_->stripClicked(y); }); });
    connect(text_, &QPlainTextEdit::textChanged, this, &MainWindow::updateFindEnabled);
    // Sets the Find action's state for the text as it stands now, before any change arrives.
    updateFindEnabled();
    connect(text_->document(), &QTextDocument::modificationChanged, this,
            [this] { documents_->updateCaption(); });
}

void MainWindow::connectSettleTimer()
{
    // The settled view is handled through guarded, not through run as user commands are.
    connect(viewSettled_, &QTimer::timeout, this,
            [this] { commands_->guarded([this] { viewHasSettled(); }); });
}

const WindowModel& MainWindow::model() const
{
    return *model_;
}

void MainWindow::setMessages(UserMessages* messages)
{
    // A null pointer puts back the window's own message boxes.
    commands_->setMessages(messages ? *messages : *messageBoxes_);
}

void MainWindow::setDialogs(FileDialogs* dialogs)
{
    // Likewise, a null pointer puts back the desktop file dialogs.
    documents_->setDialogs(dialogs ? *dialogs : *desktopDialogs_);
}

void MainWindow::openFile(const QString& fileName, std::future<FileForView> readEarly)
{
    documents_->openFile(fileName, std::move(readEarly));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Each move over the viewport hovers the character under the pointer, and leaving the viewport
    // clears the hover.
    if (watched == text_->viewport()) {
        if (event->type() == QEvent::MouseMove)
            views_->hoverAt(
                text_->charFromPos(static_cast<QMouseEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            views_->hoverAt(std::nullopt);
    }
    // The event is always passed on to the base class's filter as well.
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::hasSelectionToCopy() const
{
    // While the lag box has the focus, Copy concerns its selection; otherwise it concerns the
    // text's selection.
    if (focusWidget() == controls_.lag)
        return controls_.lag->hasSelectedText();
    return text_->textCursor().hasSelection();
}

void MainWindow::copySelection()
{
    if (focusWidget() == controls_.lag)
        controls_.lag->copy();
    else
        text_->copy();
}

void MainWindow::selectAll()
{
    // While the lag box has the focus, only its text is selected; otherwise the whole document is
    // selected, and the text takes the focus so that the selection shows and Copy applies to it.
    if (focusWidget() == controls_.lag) {
        controls_.lag->selectAll();
        return;
    }
    text_->selectAll();
    text_->setFocus();
}

void MainWindow::showInfo()
{
    // When no info window was given, Info does nothing.
    if (!infoWindow_)
        return;
    infoWindow_->show();
    infoWindow_->raise();
    infoWindow_->activateWindow();
}

void MainWindow::updateFindEnabled()
{
    // Find is offered only while the document holds text.
    actions_->find->setEnabled(!text_->document()->isEmpty());
}

WindowSettings MainWindow::settings() const
{
    // Captures the controls that the settings cover, plus the model's colour scale, the geometry
    // of the other windows, the file dialogs' last names and the recent files.
    WindowSettings settings;
    settings.geometry = saveGeometry();
    settings.bars = saveState();
    settings.format = controls_.format->currentIndex();
    settings.lag = controls_.lag->text();
    settings.forwards = controls_.forwards->isChecked();
    settings.backwards = controls_.backwards->isChecked();
    settings.colourScale = model_->colourScale();
    settings.chartGeometry = views_->chartGeometry();
    settings.statisticsGeometry = views_->statisticsGeometry();
    settings.openDialogFile = documents_->openDialog.fileName;
    settings.saveDialogFile = documents_->saveDialog.fileName;
    settings.recentFiles = documents_->recentFiles.files();
    return settings;
}

void MainWindow::restoreSettings(const WindowSettings& settings)
{
    // Each value is applied only when it was saved, so a missing one leaves the control as it was
    // built.
    if (!settings.geometry.isEmpty())
        restoreGeometry(settings.geometry);
    if (!settings.bars.isEmpty())
        restoreState(settings.bars);
    // Setting the list's index emits currentIndexChanged, which reaches
    // AnalysisController::formatChosen, but only when the index actually changes.
    if (settings.format)
        controls_.format->setCurrentIndex(*settings.format);
    if (!settings.lag.isEmpty())
        controls_.lag->setText(settings.lag);
    if (settings.forwards)
        controls_.forwards->setChecked(*settings.forwards);
    if (settings.backwards)
        controls_.backwards->setChecked(*settings.backwards);
    views_->restoreGeometries(settings.chartGeometry, settings.statisticsGeometry);
    documents_->openDialog.fileName = settings.openDialogFile;
    documents_->saveDialog.fileName = settings.saveDialogFile;
    documents_->recentFiles.setFiles(settings.recentFiles);
    // Restored through the list, so a changed index reaches AnalysisController::colourScaleChosen
    // and the model gets the scale as it does from a user's choice; for example, a saved scale 2
    // with the list at 0 emits the change, while with the list already at 2 it emits nothing.
    if (settings.colourScale)
        colourScales_->setCurrentIndex(static_cast<int>(*settings.colourScale));
}

} // namespace quorvel
