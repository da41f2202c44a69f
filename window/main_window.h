#pragma once

#include "window/file_for_view.h"
#include "window/window_settings.h"
#include "window/window_tool_bar.h"

#include <QMainWindow>
#include <future>
#include <memory>

class QComboBox;
class QMenu;
class QTimer;

namespace quorvel {

class AnalysisController;
class AnalysisViews;
class CommandRunner;
class DocumentController;
class FileDialogs;
class FindController;
class OrientationStrip;
class StripAdapter;
class TextView;
class TextViewAdapter;
class UserMessages;
class WindowModel;
struct StatusBarControls;
struct WindowActions;

// The main window: the menu bar, the tool bar with the commands and the
// analysis controls, the text view with the orientation strip at its right
// edge, and the status bar with the token readout and the colour key. It
// builds the widgets, menus and bars and wires them to its controllers: the
// document controller (the text's file) and the analysis controller (the
// commands on the analysis), which call the window model; its own part is
// the window's size, state and drops, passed on as calls on the model.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Info / About shows `infoWindow`.
    explicit MainWindow(QWidget* infoWindow = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The analysis and the state of the view, as the window shows them.
    const WindowModel& model() const;

    // Where notices and error boxes go (tests put a recorder in); null for
    // the window's own message boxes.
    void setMessages(UserMessages* messages);
    // Where the file and print dialogs come from (tests script them); null
    // for the desktop's dialogs.
    void setDialogs(FileDialogs* dialogs);

    // Opens `fileName` as Open does, without the dialog: for a file named on
    // the command line. `readEarly`, when valid, is the file being read
    // already (see ReadFileForView).
    void openFile(const QString& fileName, std::future<FileForView> readEarly = {});

    // What the window keeps between runs, and puts back at the start of one.
    WindowSettings settings() const;
    void restoreSettings(const WindowSettings& settings);

    // The view stands still this long after any change before it counts as
    // at rest, and what is in view is coloured.
    static constexpr int kViewSettleMs = 120;

signals:
    // A file was added to the recent files or taken off them.
    void recentFilesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Asks to save an edited text before the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    // The text view with the orientation strip at its right edge.
    QWidget* textAndStrip();
    QTimer* timer(const char* name, int interval);
    void createControllers(const StatusBarControls& statusBar);
    void connectCommands();
    void connectAnalysisControls();
    void connectViewEvents();
    void connectSettleTimer();
    // Copy: the selection of the text or the lag edit, whichever has the
    // focus; the item is enabled only when there is one.
    void copySelection();
    bool hasSelectionToCopy() const;
    void selectAll();
    void showInfo();
    // The text of a processed text may be searched: Find is enabled
    // whenever there is text.
    void updateFindEnabled();

    // Events of the window, as the widgets report them (window_events.cpp).
    void viewHasSettled();

    QWidget* infoWindow_;
    std::unique_ptr<WindowActions> actions_;
    QMenu* recentFiles_ = nullptr;
    TextView* text_ = nullptr;
    OrientationStrip* strip_ = nullptr;
    AnalysisControls controls_;
    QComboBox* colourScales_ = nullptr;
    // Restarted by every change that can alter what is in view; fires once
    // the view has come to rest.
    QTimer* viewSettled_ = nullptr;

    // The model and what it talks to, then the controllers that use them,
    // which go first when the window closes.
    std::unique_ptr<UserMessages> messageBoxes_;
    std::unique_ptr<FileDialogs> desktopDialogs_;
    std::unique_ptr<TextViewAdapter> viewPort_;
    std::unique_ptr<StripAdapter> stripPort_;
    std::unique_ptr<WindowModel> model_;
    std::unique_ptr<CommandRunner> commands_;
    std::unique_ptr<AnalysisViews> views_;
    std::unique_ptr<AnalysisController> analysis_;
    std::unique_ptr<DocumentController> documents_;
    std::unique_ptr<FindController> find_;
};

} // namespace quorvel
