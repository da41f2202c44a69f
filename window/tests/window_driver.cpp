/*
 * Implements the driver's lookups and actions on a live MainWindow. Controls, actions, menus and
 * timers are found through findControl by object name, which throws logic_error when no child has
 * that name. Actions that change the view run the event loop afterwards (setText, settle), so the
 * window has reacted before a test reads it. Colour checks recompute a token's colour from the
 * analysis, the direction boxes and the scale, and compare it with the background painted on the
 * token. SlowMachine stalls the window's thread from a zero-delay timer or a layout update, and
 * ProgressWatcher polls for the modal progress dialog.
 */
#include "window/tests/window_driver.h"

#include "chart/growth_chart_window.h"
#include "statistics/statistics_window.h"
#include "view_model/input_formats.h"
#include "window/background_painter.h"
#include "window/colour_key.h"
#include "window/find_dialog.h"
#include "window/orientation_strip.h"
#include "window/text_view.h"
#include "window/window_settings.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

namespace quorvel {

TextView& WindowDriver::text() const
{
    return findControl<TextView>("textView");
}

OrientationStrip& WindowDriver::strip() const
{
    return findControl<OrientationStrip>("orientationStrip");
}

QWidget& WindowDriver::stripPanel() const
{
    return findControl<QWidget>("stripPanel");
}

QLineEdit& WindowDriver::lagEdit() const
{
    return findControl<QLineEdit>("lagEdit");
}

QComboBox& WindowDriver::formatList() const
{
    return findControl<QComboBox>("formatList");
}

QComboBox& WindowDriver::colourScaleList() const
{
    return findControl<QComboBox>("colourScaleList");
}

QCheckBox& WindowDriver::forwardsBox() const
{
    return findControl<QCheckBox>("forwardsBox");
}

QCheckBox& WindowDriver::backwardsBox() const
{
    return findControl<QCheckBox>("backwardsBox");
}

QLabel& WindowDriver::readout() const
{
    return findControl<QLabel>("tokenReadout");
}

ColourKey& WindowDriver::colourKey() const
{
    return findControl<ColourKey>("colourKey");
}

QToolBar& WindowDriver::toolBar() const
{
    return findControl<QToolBar>("toolBar");
}

QAction& WindowDriver::action(const char* name) const
{
    return findControl<QAction>(name);
}

QToolButton* WindowDriver::buttonOf(const char* actionName) const
{
    return qobject_cast<QToolButton*>(toolBar().widgetForAction(&action(actionName)));
}

QMenu& WindowDriver::menu(const char* name) const
{
    return findControl<QMenu>(name);
}

QList<QAction*> WindowDriver::openMenu(const char* name) const
{
    QMenu& shown = menu(name);
    // Emitting aboutToShow runs whatever the window connected to it, such as filling the recent
    // files, without opening a popup.
    emit shown.aboutToShow();
    return shown.actions();
}

QTimer& WindowDriver::timer(const char* name) const
{
    return findControl<QTimer>(name);
}

FindDialog& WindowDriver::findDialog() const
{
    // Unlike findControl, this dereferences the lookup without a check for null.
    return *window_.findChild<FindDialog*>();
}

GrowthChartWindow* WindowDriver::chartWindow() const
{
    return window_.findChild<GrowthChartWindow*>(QStringLiteral("growthChartWindow"));
}

StatisticsWindow* WindowDriver::statisticsWindow() const
{
    return window_.findChild<StatisticsWindow*>(QStringLiteral("statisticsWindow"));
}

void WindowDriver::trigger(const char* actionName) const
{
    action(actionName).trigger();
}

void WindowDriver::openRecent(const QString& fileName) const
{
    // Items are matched on a tooltip equal to fileName. With no match the call throws, so the test
    // fails instead of silently doing nothing.
    for (QAction* item : openMenu("recentFilesMenu"))
        if (item->toolTip() == fileName) {
            item->trigger();
            return;
        }
    throw std::logic_error("no recent file " + fileName.toStdString());
}

void WindowDriver::putInRecentFiles(const QString& fileName) const
{
    // Only what a restore always sets is given: the rest stays as it is.
    const WindowSettings now = window_.settings();
    // Starts from default settings and copies only the geometry and dialog-file fields, then puts
    // fileName ahead of the current list. For example, recent files [a, b] with c give [c, a, b].
    WindowSettings lastRun;
    lastRun.chartGeometry = now.chartGeometry;
    lastRun.statisticsGeometry = now.statisticsGeometry;
    lastRun.openDialogFile = now.openDialogFile;
    lastRun.saveDialogFile = now.saveDialogFile;
    lastRun.recentFiles = QStringList(fileName) + now.recentFiles;
    window_.restoreSettings(lastRun);
}

void WindowDriver::setText(const QString& text) const
{
    this->text().setPlainText(text);
    // Lets the window handle the change before the test looks at it.
    QApplication::processEvents();
}

QString WindowDriver::viewText() const
{
    return text().toPlainText();
}

void WindowDriver::select(int start, int end) const
{
    text().selectWithoutScrolling(start, end);
}

int WindowDriver::selectionStart() const
{
    return text().textCursor().selectionStart();
}

int WindowDriver::selectionEnd() const
{
    return text().textCursor().selectionEnd();
}

void WindowDriver::typeLag(const QString& text, bool enter) const
{
    QLineEdit& edit = lagEdit();
    edit.setText(text);
    // A real key event goes through the edit's own handlers. Enter, when asked for, comes after
    // it.
    QTest::keyClick(&edit, Qt::Key_End);
    if (enter)
        QTest::keyClick(&edit, Qt::Key_Return);
}

void WindowDriver::leaveLagEdit(Qt::FocusReason reason) const
{
    // The focus-out is sent straight to the edit; focus does not actually move elsewhere.
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(&lagEdit(), &out);
}

void WindowDriver::chooseFormat(InputFormat format) const
{
    formatList().setCurrentIndex(InputFormatIndex(format));
}

void WindowDriver::chooseColourScale(ColourScale scale) const
{
    // The enum's value is used as the list index, so the list's order must follow the enum's.
    colourScaleList().setCurrentIndex(static_cast<int>(scale));
}

void WindowDriver::click(QCheckBox& box) const
{
    QTest::mouseClick(&box, Qt::LeftButton);
}

void WindowDriver::clickStrip(int row, Qt::MouseButton button) const
{
    // Clicks 5 pixels in from the strip's left edge, at the given row.
    QTest::mouseClick(&strip(), button, {}, QPoint(5, row));
}

void WindowDriver::find(const QString& text, bool down, bool wholeWord, bool matchCase) const
{
    FindDialog& dialog = findDialog();
    // The dialog is triggered only when it is hidden, so the options below are set on a shown
    // dialog.
    if (!dialog.isVisible())
        trigger("findAction");
    findControl<QLineEdit>("findWhatEdit").setText(text);
    findControl<QRadioButton>(down ? "downButton" : "upButton").setChecked(true);
    findControl<QCheckBox>("wholeWordBox").setChecked(wholeWord);
    findControl<QCheckBox>("matchCaseBox").setChecked(matchCase);
    QTest::mouseClick(&findControl<QPushButton>("findNextButton"), Qt::LeftButton);
}

QString WindowDriver::findNotice() const
{
    return findControl<QLabel>("findNotice").text();
}

void WindowDriver::settle() const
{
    QApplication::processEvents();
    // The short wait lets the events just handled (re)start viewSettled before its being idle is
    // taken as rest. Then up to 3000 ms are allowed before this throws, and the last processEvents
    // runs what the timeout queued.
    QTest::qWait(MainWindow::kViewSettleMs / 4);
    QTimer& settled = timer("viewSettled");
    if (!QTest::qWaitFor([&] { return !settled.isActive(); }, 3000))
        throw std::runtime_error("the view did not settle");
    QApplication::processEvents();
}

void WindowDriver::settleNow() const
{
    QTimer& settled = timer("viewSettled");
    // start(0) makes the timer fire on the next event pass. The interval is then set back to
    // kViewSettleMs so later starts use the usual delay. If the timer is still active, the
    // handling restarted it.
    settled.start(0);
    QApplication::processEvents();
    settled.setInterval(MainWindow::kViewSettleMs);
    if (settled.isActive())
        throw std::runtime_error("the view did not come to rest");
}

QColor WindowDriver::backgroundAt(int position) const
{
    return quorvel::backgroundAt(text().document(), position);
}

QColor WindowDriver::expectedColour(std::size_t i) const
{
    // The direction comes from both boxes, and the range is the analysis's range for that
    // direction. The token's metric is scaled between that range's minimum and maximum.
    const Direction direction = DirectionOf(forwardsBox().isChecked(), backwardsBox().isChecked());
    const ValueRange range = MetricRange(analysis().ranges(), direction);
    return toQColor(ScaleColour(model().colourScale(),
                                MetricValue(analysis().tokens().record(i), direction),
                                range.minimum, range.maximum));
}

QColor WindowDriver::paintedColour(std::size_t i) const
{
    // A span may begin with a paragraph break, which has no background; its
    // last character is always painted.
    const TokenRecord& r = analysis().tokens().record(i);
    // For a token at position 10 of length 4, the colour is read at position 13.
    return backgroundAt(static_cast<int>(r.position + r.length) - 1);
}

bool WindowDriver::everyTokenPaintedAsExpected() const
{
    // Stops at the first token whose colour differs.
    for (std::size_t i = 0; i < analysis().tokens().size(); ++i)
        if (paintedColour(i) != expectedColour(i))
            return false;
    return true;
}

bool WindowDriver::isBlack(int row) const
{
    // Reads column 0 of the strip's image.
    return strip().pixel(0, row) == QColor(Qt::black);
}

VisibleRange WindowDriver::visibleNow() const
{
    const QRect area = text().viewport()->rect();
    // The corners of the viewport give the first and last character positions in view.
    return {text().charFromPos(area.topLeft()), text().charFromPos(area.bottomRight())};
}

void SlowMachine::PauseTheWindowSoon()
{
    // A zero-delay single shot sleeps on the window's thread at its next event pass, blocking it
    // for kPauseMs.
    QTimer::singleShot(0, [] { QThread::msleep(kPauseMs); });
}

SlowMachine::SlowMachine(TextView& text)
{
    // The painter asks the text's views to paint again when a pass ends.
    auto* layout = text.document()->documentLayout();
    // The connection is kept so that the slot disconnects itself on its first call. The destructor
    // disconnects it if the slot never ran.
    slowRepaint_ = QObject::connect(layout, &QAbstractTextDocumentLayout::update, layout, [this] {
        QObject::disconnect(slowRepaint_);
        QThread::msleep(kPauseMs);
    });
}

ProgressWatcher::ProgressWatcher(std::function<bool(const QString& stage)> pressCancel)
    : pressCancel_(std::move(pressCancel))
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    // Looks for the dialog every 10 ms.
    poll_.start(10);
}

void ProgressWatcher::look()
{
    // Only a visible modal QProgressDialog counts; any other modal widget is ignored.
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    const QString stage = dialog->labelText();
    // A label is recorded only when it differs from the last one. A stage that comes back after
    // another stage is recorded again.
    if (stages.isEmpty() || stages.back() != stage)
        stages.append(stage);
    // Cancel is pressed at most once for each watcher.
    if (pressed || !pressCancel_ || !pressCancel_(stage))
        return;
    auto* cancel = dialog->findChild<QPushButton*>();
    // The first push button in the dialog is taken as Cancel. While it is disabled, the next poll
    // tries again.
    if (!cancel || !cancel->isEnabled())
        return;
    pressed = true;
    QTest::mouseClick(cancel, Qt::LeftButton);
}

} // namespace quorvel
