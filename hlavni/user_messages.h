#pragma once

#include <QString>

class QWidget;

namespace quorvel {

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
};

// Modal message boxes over `parent`.
class DialogMessages : public UserMessages
{
public:
    explicit DialogMessages(QWidget* parent) : parent_(parent) {}
    void message(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace quorvel
