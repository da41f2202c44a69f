#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace quorvel {

// The info window: the about text and the documentation. It is created hidden
// at start-up and shown, without being modal, by the Info command. Closing it
// only hides it, so the text it shows is the same the next time it opens.
class InfoWindow : public QWidget
{
    Q_OBJECT

public:
    explicit InfoWindow(QWidget* parent = nullptr);

    // Handlers.
    void closeClicked();
    void documentationClicked();

    // The about text, and the documentation that covers it while visible.
    QPlainTextEdit* aboutText = nullptr;
    QPlainTextEdit* documentation = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* documentationButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
};

} // namespace quorvel
