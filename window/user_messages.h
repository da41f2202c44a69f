#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// The answer to "Save changes?".
enum class SaveChoice
{
    Save,
    Discard,
    Cancel,
};

// Where the window's messages go: the modal boxes of a desktop program, or,
// in tests, a record of what would have been shown.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    // A notice with one OK button ("Lag size should be larger than zero.").
    virtual void message(const QString& text) = 0;
    // The error box that every failed command ends in.
    virtual void error(const QString& text) = 0;
    // Asks whether to save the edited text, named `document`, before it is
    // closed or replaced.
    virtual SaveChoice askToSave(const QString& document) = 0;
};

// Modal message boxes over `parent`.
class DialogMessages : public UserMessages
{
public:
    explicit DialogMessages(QWidget* parent) : parent_(parent) {}
    void message(const QString& text) override;
    void error(const QString& text) override;
    SaveChoice askToSave(const QString& document) override;

private:
    QWidget* parent_;
};

} // namespace quorvel
