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
// findNext().
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString findText() const;
    bool down() const;
    bool wholeWord() const;
    bool matchCase() const;

    // Says that the text was not found; the next request clears it.
    void showNotFound(const QString& text);
    QString notice() const;

    QLineEdit* findWhatEdit = nullptr;
    QCheckBox* wholeWordBox = nullptr;
    QCheckBox* matchCaseBox = nullptr;
    QRadioButton* upButton = nullptr;
    QRadioButton* downButton = nullptr;
    QPushButton* findNextButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void findNext();

private:
    QLabel* notice_ = nullptr;
};

} // namespace quorvel
