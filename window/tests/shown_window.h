#pragma once

#include "info/info_window.h"
#include "window/main_window.h"
#include "window/tests/window_driver.h"
#include "window/user_messages.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace quorvel {

// Records what the window would have shown in its message boxes.
class RecordingMessages : public UserMessages
{
public:
    void message(const QString& text) override
    {
        messages.append(text);
        if (whenShown)
            whenShown();
    }
    void error(const QString& text) override { errors.append(text); }
    SaveChoice askToSave(const QString& document) override
    {
        saveQuestions.append(document);
        return saveAnswer;
    }
    QStringList messages;
    QStringList errors;
    QStringList saveQuestions;
    SaveChoice saveAnswer = SaveChoice::Discard;
    // Runs while a message is shown, as events reach the window meanwhile.
    std::function<void()> whenShown;
};

// 4000 lines of about 28 characters: longer than the texts that are coloured
// whole, so only what is in view gets coloured.
QString longText();

// A text of exactly `length` characters as one string (breaks counted twice),
// made of short words that repeat now and then.
QString textOfLength(int64_t length);

// 100,000 tokens: with the longest lag they take, kEndlessLag, Process or a
// lag change runs for minutes unless cancelled, so that its progress dialog
// appears on any machine.
QString endlessText();
constexpr int32_t kEndlessLag = 99999;

// The main window shown at 600 × 400, its messages recorded, and its
// driver. The end of the first show's move and resize is not waited for.
class ShownWindowTest : public ::testing::Test
{
protected:
    ShownWindowTest();

    // Puts `text` into the view.
    void setText(const QString& text) { driver.setText(text); }
    // Puts `text` into the view and runs Process.
    void processText(const QString& text);

    InfoWindow info;
    MainWindow window;
    WindowDriver driver{window};
    RecordingMessages recorded;
};

} // namespace quorvel
