#pragma once

#include "analysis/segmentation.h"
#include "view_model/window_model.h"
#include "window/main_window.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace quorvel {

class ColourKey;
class FindDialog;
class GrowthChartWindow;
class OrientationStrip;
class StatisticsWindow;
class TextView;

// Drives the main window as a user does, for the tests. It finds the
// controls, commands, menus and timers by their object names, acts on them
// with keys, clicks and QAction::trigger, and reads what the window shows:
// the text and its painted backgrounds, the strip, the readout, the caption,
// and the analysis behind them. Message boxes and file dialogs go to the
// recorders the test puts in (MainWindow::setMessages, setDialogs).
class WindowDriver
{
public:
    explicit WindowDriver(MainWindow& window) : window_(window) {}

    MainWindow& window() const { return window_; }
    // The analysis and the state of the view, as the window shows them.
    const WindowModel& model() const { return window_.model(); }
    const Analysis& analysis() const { return window_.model().analysis(); }

    // The controls.
    TextView& text() const;
    OrientationStrip& strip() const;
    QWidget& stripPanel() const;
    QLineEdit& lagEdit() const;
    QComboBox& formatList() const;
    QComboBox& colourScaleList() const;
    QCheckBox& forwardsBox() const;
    QCheckBox& backwardsBox() const;
    QLabel& readout() const;
    ColourKey& colourKey() const;
    QToolBar& toolBar() const;
    QAction& action(const char* name) const;
    // The tool-bar button of a command; null when the tool bar has none.
    QToolButton* buttonOf(const char* actionName) const;
    QMenu& menu(const char* name) const;
    // A menu's items as the user sees them when it opens.
    QList<QAction*> openMenu(const char* name) const;
    QTimer& timer(const char* name) const;
    FindDialog& findDialog() const;
    template <class Control> Control& findControl(const char* name) const;
    // The chart and statistics windows, null until first asked for.
    GrowthChartWindow* chartWindow() const;
    StatisticsWindow* statisticsWindow() const;

    // Commands.
    void trigger(const char* actionName) const;
    void process() const { trigger("processAction"); }
    void colourAll() const { trigger("colourAllAction"); }
    void open() const { trigger("openAction"); }
    void save() const { trigger("saveAction"); }
    void saveAs() const { trigger("saveAsAction"); }
    void print() const { trigger("printAction"); }

    // Opens `fileName` from the recent files under the Open button.
    void openRecent(const QString& fileName) const;
    // `fileName` first among the recent files, as the last run left them.
    void putInRecentFiles(const QString& fileName) const;

    // The text replaced with `text`, as a paste over all of it would.
    void setText(const QString& text) const;
    QString viewText() const;
    // Selects [start, end) as a drag would, without scrolling the view.
    void select(int start, int end) const;
    void putCaret(int position) const { select(position, position); }
    int selectionStart() const;
    int selectionEnd() const;

    // The lag edit: `text` put in as it stands (a paste; the edit's digit
    // filter applies to keys only), then a key pressed in the edit that
    // changes nothing, and with `enter` then Enter.
    void typeLag(const QString& text, bool enter) const;
    // The lag edit loses the focus for `reason`.
    void leaveLagEdit(Qt::FocusReason reason = Qt::TabFocusReason) const;
    void chooseFormat(InputFormat format) const;
    void chooseColourScale(ColourScale scale) const;
    // Clicks the box, as the mouse does.
    void click(QCheckBox& box) const;
    void clickStrip(int row, Qt::MouseButton button = Qt::LeftButton) const;

    // Find Next in the find dialog, shown first if it is not, with these
    // options set.
    void find(const QString& text, bool down = true, bool wholeWord = false,
              bool matchCase = false) const;
    QString findNotice() const;

    // The view has come to rest and the colouring after it has run.
    void settle() const;
    // The view comes to rest at once, without the wait (for the benchmarks).
    void settleNow() const;

    // The background painted under editor position `position`.
    QColor backgroundAt(int position) const;
    // The colour of token i as the direction boxes and the scale give it.
    QColor expectedColour(std::size_t i) const;
    // The background painted on the last character of token i's span.
    QColor paintedColour(std::size_t i) const;
    bool everyTokenPaintedAsExpected() const;
    // Whether the strip's row is black at its left edge.
    bool isBlack(int row) const;
    // The positions of the first and last character in view, measured as the
    // window measures them.
    VisibleRange visibleNow() const;

private:
    MainWindow& window_;
};

// A slow machine, for a command's progress dialog to appear however short
// its work: a command shows it once it has run for half a second.
class SlowMachine
{
public:
    static constexpr int kPauseMs = 600;

    // The next moment the window's thread is free to handle events (during a
    // stage of a command on a worker) it is busy for kPauseMs.
    static void PauseTheWindowSoon();
    // The next time the text is painted (after each slice of colouring the
    // whole text) its repaint takes kPauseMs, once.
    explicit SlowMachine(TextView& text);
    ~SlowMachine() { QObject::disconnect(slowRepaint_); }
    SlowMachine(const SlowMachine&) = delete;
    SlowMachine& operator=(const SlowMachine&) = delete;

private:
    QMetaObject::Connection slowRepaint_;
};

// Watches for a command's progress dialog while the command runs: the
// stages it names, each time it names a new one, and presses its Cancel
// when `pressCancel` says so for the stage shown. The dialog appears only
// once the command has run for half a second.
class ProgressWatcher
{
public:
    explicit ProgressWatcher(std::function<bool(const QString& stage)> pressCancel = {});

    QStringList stages;
    bool pressed = false;

    // Presses Cancel on the first stage shown.
    static bool AtOnce(const QString&) { return true; }

private:
    void look();

    std::function<bool(const QString&)> pressCancel_;
    QTimer poll_;
};

template <class Control> Control& WindowDriver::findControl(const char* name) const
{
    auto* control = window_.findChild<Control*>(QLatin1String(name));
    if (!control)
        throw std::logic_error(std::string("the window has no control named ") + name);
    return *control;
}

} // namespace quorvel
