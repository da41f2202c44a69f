/*
 * Shows the window's messages as modal Qt boxes over the parent widget, titled with the
 * application name. askToSave maps the button pressed to a SaveChoice.
 */
#include "window/user_messages.h"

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

SaveChoice DialogMessages::askToSave(const QString& document)
{
    // An empty name gets a general wording instead of quoting an empty name.
    const QString text = document.isEmpty()
                             ? QStringLiteral("The text has been changed.")
                             : QStringLiteral("'%1' has been changed.").arg(document);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setInformativeText(QStringLiteral("Save changes?"));
    box.setDefaultButton(QMessageBox::Save);
    // Any result other than Save or Discard, Cancel included, is treated as Cancel, so the caller
    // keeps the text.
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

} // namespace quorvel
