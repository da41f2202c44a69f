/*
 * Shows each message or error as a modal box over the parent, titled with the application's name,
 * and waits until it is closed.
 */
#include "user_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace quorvel {

void DialogMessages::message(const QString& text)
{
    QMessageBox::information(parent_, QApplication::applicationName(), text);
}

void DialogMessages::error(const QString& text)
{
    QMessageBox::critical(parent_, QApplication::applicationName(), text);
}

} // namespace quorvel
