#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

// The find dialog: the text to find, "Match whole word", "Match case", the
// direction Up or Down, Find Next and Cancel. It is modeless, keeps its text
// and options between uses, and asks for each next occurrence with
// findNext(). Its controls have object names that tests find them by.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString findText() const;
    bool down() const;
    bool wholeWord() const;
    bool matchCase() const;

    // Gives the text to find the focus, selected for typing over.
    void focusFindText();
    // Says that the text was not found; the next request clears it.
    void showNotFound(const QString& text);

signals:
    void findNext();

private:
    QLineEdit* findWhatEdit_ = nullptr;
    QCheckBox* wholeWordBox_ = nullptr;
    QCheckBox* matchCaseBox_ = nullptr;
    QRadioButton* upButton_ = nullptr;
    QRadioButton* downButton_ = nullptr;
    QPushButton* findNextButton_ = nullptr;
    QLabel* notice_ = nullptr;
};

} // namespace quorvel
