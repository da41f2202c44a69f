#pragma once

#include "view_model/window_model.h"
#include "window/file_for_view.h"
#include "window/recent_files.h"
#include "window/window_ports.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QAction;
class QPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QTimer;
class QToolButton;

namespace quorvel {

class ColourKey;
class FileDialogs;
class FindDialog;
class GrowthChartWindow;
class OrientationStrip;
class StatisticsWindow;
class TextView;
class UserMessages;

// What a file dialog keeps between showings.
struct FileDialogSettings
{
    QString fileName;         // the file last chosen in it; empty at first
    QString defaultExtension; // added to a typed name without an extension
};

// The main window: the tool bar with the commands and the analysis controls,
// the text view and the orientation strip at its right edge. It turns the
// widgets' events into calls on its WindowModel, which holds the analysis
// and decides what each event does.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* infoWindow = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    WindowModel& model() { return model_; }
    const WindowModel& model() const { return model_; }

    // Where notices and error boxes go (the window keeps ownership of the
    // default dialogs; tests put a recorder in).
    void setMessages(UserMessages* messages);
    // Where the file and print dialogs come from (tests script them).
    void setDialogs(FileDialogs* dialogs);

    // Opens a file as Open does, without the dialog: for a file named on the
    // command line or dropped onto the window.
    // Opens `fileName`; `readEarly`, when valid, is the file being read
    // already (see ReadFileForView).
    void openFile(const QString& fileName, std::future<FileForView> readEarly = {});

    // Commands.
    void process();
    void colourAll();
    void directionClicked();
    // Another input format was chosen: a processed text is processed again.
    void formatChosen();
    // The colour scale list changed: the text, the strip, the key and the
    // chart take the chosen scale.
    void colourScaleChosen();
    void showInfo();
    void lagKeyPressed(int key);
    void lagEditLeft();
    void stripClicked(int y);
    // Growth: shows the chart window beside this one, or brings it forward.
    void showGrowthChart();
    // A click on the chart: the text jumps to token `index` as a strip click
    // jumps to a row.
    void chartClicked(uint32_t index);
    // Statistics: shows the indices of the processed text, or brings their
    // window forward.
    void showStatistics();
    void showFindDialog();
    void findNext();
    void open();
    void openChosenFile(std::future<FileForView>* readEarly = nullptr);
    void saveAsCommand();
    // Colours the whole text first and proposes the file the caption names;
    // false when the user cancelled the colouring.
    bool prepareSave();
    // Writes the text to saveDialogSettings.fileName; false when the user
    // cancelled the writing, which leaves any file of that name as it was.
    bool saveChosenFile();
    // Colours the whole text first, as Save As does, then asks where to print.
    void print();
    void printTo(QPrinter* printer);
    FileDialogSettings openDialogSettings;
    FileDialogSettings saveDialogSettings;
    // The files last opened or saved, offered under the Open button.
    RecentFiles recentFiles;
    QMenu* recentMenu = nullptr;
    // Opens a recent file; one that has gone away is taken off the list,
    // with a notice.
    void openRecent(const QString& fileName);
    // Where the chart and statistics windows were at the end of the last
    // run; empty for beside the main window.
    QByteArray chartGeometry;
    QByteArray statisticsGeometry;
    // The length Save As and Print compare with the patience limit; the
    // view's text length unless a test puts another in.
    std::function<int64_t()> textLengthForSave;

    // Events of the window, as the widgets report them.
    void resized();
    void endSizeMove();
    void stateChangeDelayEnded();
    void viewHasSettled();
    // The view stands still this long after moving before it counts as settled.
    static constexpr int kViewSettleMs = 120;
    // How long the window must stay still after a move or resize before that
    // move or resize counts as finished.
    static constexpr int kSizeMoveQuietMs = 200;
    // Whether a focus change with this reason is the user leaving the lag
    // edit for another control of the window.
    static bool LeavesTheEdit(Qt::FocusReason reason);
    // The window's state as the model knows it.
    static ShowState ShowStateOf(Qt::WindowStates states);

    // Controls.
    TextView* textView = nullptr;
    QCheckBox* forwardsBox = nullptr;
    QCheckBox* backwardsBox = nullptr;
    QLineEdit* lagEdit = nullptr;
    QComboBox* formatList = nullptr;
    QWidget* stripPanel = nullptr;
    OrientationStrip* strip = nullptr;
    FindDialog* findDialog = nullptr;
    // The chart window, made the first time Growth is chosen.
    GrowthChartWindow* growthWindow = nullptr;
    // The statistics window, made the first time Statistics is chosen.
    StatisticsWindow* statisticsWindow = nullptr;
    // The status bar under the text: the token at the caret, or under the
    // pointer while it hovers over the text, and the colour key.
    QLabel* inspector = nullptr;
    QComboBox* scaleList = nullptr; // the colour scales, as kColourScales lists them
    ColourKey* colourKey = nullptr;
    // Started by a maximise or restore; its end finishes that change.
    QTimer* stateChangeDelay = nullptr;
    // Fires once the window has been still for kSizeMoveQuietMs after a move
    // or resize: the end of that move or resize.
    QTimer* sizeMoveEnded = nullptr;
    // Restarted whenever the view moves; fires once it has stood still.
    QTimer* viewSettled = nullptr;

    // Commands.
    QAction* openAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* printAction = nullptr;
    QAction* infoAction = nullptr;
    QAction* findAction = nullptr;
    QAction* processAction = nullptr;
    QAction* colourAllAction = nullptr;
    QAction* growthAction = nullptr;
    QAction* statisticsAction = nullptr;

signals:
    // A file was added to the recent files or taken off them.
    void recentFilesChanged();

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
    // Runs Process, or the format change, on the text with the chosen format
    // and the typed lag; then shows what came of it: the chart, the
    // statistics, the key and the readout follow a new analysis, a refused lag
    // is told in an error box and a notice in a message, and a cancelled or
    // failed run puts the format list back on the format analysed.
    using ProcessCommand = CommandOutcome (WindowModel::*)(std::u16string_view text,
                                                           InputFormat format,
                                                           std::u16string_view lagText);
    void runProcess(ProcessCommand command);
    void createCommands();
    QWidget* createToolBar();
    QWidget* createStatusBar();
    QToolButton* toolButton(QAction* command);
    void connectHandlers();

    // Runs a handler; whatever it throws ends in the error box, never in
    // Qt's event loop.
    void guarded(const std::function<void()>& handler);
    // Runs a user's command as guarded() does, unless another command is
    // still running.
    void runCommand(const std::function<void()>& handler);
    // Save As; true when the text was saved.
    bool saveAs();
    // Colours the whole text, with progress and Cancel, and the patience
    // notice on a long text; false when the user cancelled.
    bool colourWholeTextFirst();
    // Writes the view to a plain-text file (see PlainTextOrigin::bytesFor).
    void savePlainText(const QString& fileName);
    // Writes the view to an RTF file; false when the user cancelled.
    bool saveRtf(const QString& fileName);
    // The part of the progress of an RTF save that its first pass, which
    // only collects the colours, takes.
    static constexpr double kColourPassShare = 0.3;
    // Whether the text may be closed or replaced: it is unchanged since it
    // was opened or saved, or the user saved it or chose to discard it.
    bool maySetTextAside();
    // The caption: the open file's name, if any, before the program's.
    void updateCaption();
    void applyTypedLag();
    // The format list goes back to the format of the analysis on display.
    void showAnalysedFormat();
    void updateFindEnabled();
    // The analysis was replaced or dropped (`replaced`), or its lag or the
    // direction changed: the chart, the colour key and the inspector follow.
    void followAnalysis(bool replaced);
    // The chart's shaded span follows the part of the text in view.
    void updateChartViewSpan();
    // The inspector reads out the token under the pointer, or at the caret.
    void updateInspector();
    // Moves a window of its own beside this one.
    void placeBeside(QWidget* window) const;
    void waitForSizeMoveEnd();

    QWidget* infoWindow_;
    std::unique_ptr<UserMessages> messageBoxes_;
    UserMessages* messages_;
    std::unique_ptr<FileDialogs> desktopDialogs_;
    FileDialogs* fileDialogs_;
    // The file last opened or saved; empty for a text typed or pasted.
    QString documentName_;
    // The plain-text file the text was opened from, for Save As .txt.
    documents::PlainTextOrigin plainTextOrigin_;
    // The editor position under the pointer while it hovers over the text.
    std::optional<int> hoveredPosition_;

    std::unique_ptr<TextViewAdapter> viewPort_;
    std::unique_ptr<StripAdapter> stripPort_;
    WindowModel model_;
};

} // namespace quorvel
