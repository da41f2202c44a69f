#pragma once

#include <QObject>

class QWidget;

namespace quorvel {

class FindDialog;
class TextView;
class WindowModel;

// Find: the modeless find dialog beside the main window, and the search for
// each next occurrence, which the window model then shows.
class FindController : public QObject
{
    Q_OBJECT

public:
    // The dialog belongs to `window`.
    FindController(QWidget& window, TextView& text, WindowModel& model);

    FindDialog& dialog() const { return *dialog_; }

    // Shows the dialog at the main window's top right, over the text, or
    // brings it forward; its text is selected for typing over.
    void showDialog();
    void findNext();

private:
    QWidget& window_;
    TextView& text_;
    WindowModel& model_;
    FindDialog* dialog_;
};

} // namespace quorvel
