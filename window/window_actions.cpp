/*
 * Creates the main window's commands as QActions. Each one is added to the window with a
 * window-wide shortcut and an object name, and two exclusive groups of checkable choices are built
 * from the colour-scale and input-format tables. The WindowActions constructor calls the helpers
 * once per command; the menus and tool bar then reuse the stored pointers. Every action is owned
 * by the window, directly or through its group.
 */
#include "window/window_actions.h"

#include "analysis/metric_colour.h"
#include "view_model/input_formats.h"

#include <QAction>
#include <QActionGroup>
#include <QWidget>

namespace quorvel {

namespace {

// A command of `window`, named `name`; its key works wherever the focus is
// in the window, also when no menu or button shows it.
QAction* command(QWidget* window, const char* name, const QString& caption,
                 const QKeySequence& key = {}, const QString& icon = {})
{
    // Parenting to the window makes Qt delete the action with it.
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    // The default, empty sequence leaves the action without a key.
    action->setShortcut(key);
    // WindowShortcut, together with adding the action to the window, lets the key fire from any
    // widget there, even with no menu or button showing it.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// The tool-bar caption and the command's key, e.g. "Process (F9)".
void nameKeyInToolTip(QAction* action)
{
    // iconText is the short tool-bar caption, for example "Growth" for Growth Chart. Without a
    // key, the tooltip is just that caption.
    QString tip = action->iconText();
    if (!action->shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
    action->setToolTip(tip);
}

// One checkable item per caption, of which one is checked at a time.
QList<QAction*> choices(QWidget* window, const char* namePrefix, const QStringList& captions)
{
    auto* group = new QActionGroup(window);
    // Checking one item unchecks the others in the group.
    group->setExclusive(true);
    QList<QAction*> items;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QAction* item = group->addAction(captions[i]);
        // Names are the prefix plus the position, for example formatAction0, formatAction1, in the
        // order of the captions.
        item->setObjectName(QLatin1String(namePrefix) + QString::number(i));
        item->setCheckable(true);
        items.append(item);
    }
    // The first item starts checked. This needs at least one caption, since front() on an empty
    // list is not allowed.
    items.front()->setChecked(true);
    return items;
}

QStringList scaleCaptions()
{
    QStringList captions;
    for (const ColourScaleNames& scale : kColourScales)
        captions << QString::fromUtf8(scale.caption.data(),
                                      static_cast<qsizetype>(scale.caption.size()));
    return captions;
}

QStringList formatCaptions()
{
    QStringList captions;
    for (const InputFormatItem& item : kInputFormatItems)
        captions << QString::fromUtf16(item.caption);
    return captions;
}

} // namespace

WindowActions::WindowActions(QWidget* window)
{
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    open = command(window, "openAction", QObject::tr("&Open..."), ctrl(Qt::Key_O),
                   QStringLiteral(":/icons/open.svg"));
    save = command(window, "saveAction", QObject::tr("&Save"), ctrl(Qt::Key_S),
                   QStringLiteral(":/icons/save.svg"));
    saveAs =
        command(window, "saveAsAction", QObject::tr("Save &As..."),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral(":/icons/save.svg"));
    print = command(window, "printAction", QObject::tr("&Print..."), ctrl(Qt::Key_P),
                    QStringLiteral(":/icons/print.svg"));
    quit = command(window, "quitAction", QObject::tr("&Quit"), ctrl(Qt::Key_Q));

    // Copy gets no shortcut of its own. The key is only appended to its caption after a tab, so
    // menus show Ctrl+C while Color All alone holds the key.
    copy = command(window, "copyAction", QObject::tr("&Copy"));
    copy->setText(copy->text() + u'\t' + ctrl(Qt::Key_C).toString(QKeySequence::NativeText));
    find = command(window, "findAction", QObject::tr("&Find..."), ctrl(Qt::Key_F),
                   QStringLiteral(":/icons/find.svg"));
    selectAll = command(window, "selectAllAction", QObject::tr("Select &All"), ctrl(Qt::Key_A));

    growth = command(window, "growthAction", QObject::tr("&Growth Chart"), ctrl(Qt::Key_G),
                     QStringLiteral(":/icons/growth.svg"));
    // The shorter text is used on the tool bar and in the tooltip built below.
    growth->setIconText(QObject::tr("Growth"));
    statistics = command(window, "statisticsAction", QObject::tr("S&tatistics"), ctrl(Qt::Key_T),
                         QStringLiteral(":/icons/statistics.svg"));
    colourScales = choices(window, "colourScaleAction", scaleCaptions());
    forwards = command(window, "forwardsAction", QObject::tr("&Forwards"));
    backwards = command(window, "backwardsAction", QObject::tr("&Backwards"));
    // Forwards and backwards are not grouped, so both, one or neither can be checked; forwards
    // starts checked.
    for (QAction* direction : {forwards, backwards})
        direction->setCheckable(true);
    forwards->setChecked(true);

    process = command(window, "processAction", QObject::tr("&Process"), QKeySequence(Qt::Key_F9),
                      QStringLiteral(":/icons/process.svg"));
    // This is the same Ctrl+C that Copy's caption displays.
    colourAll = command(window, "colourAllAction", QObject::tr("&Color All"), ctrl(Qt::Key_C),
                        QStringLiteral(":/icons/color_all.svg"));
    formats = choices(window, "formatAction", formatCaptions());
    lagSize = command(window, "lagSizeAction", QObject::tr("&Lag Size..."), ctrl(Qt::Key_L));

    info = command(window, "infoAction", QObject::tr("&Info / About..."), ctrl(Qt::Key_I),
                   QStringLiteral(":/icons/info.svg"));
    info->setIconText(QObject::tr("Info"));

    // Only these seven get the "caption (key)" tooltip; the others are left as Qt sets them.
    for (QAction* action : {open, saveAs, process, growth, statistics, find, info})
        nameKeyInToolTip(action);
    // The tooltip names the key and says it applies when no text is selected.
    colourAll->setToolTip(QObject::tr("Color All (%1 when no text is selected)")
                              .arg(colourAll->shortcut().toString(QKeySequence::NativeText)));
    open->setStatusTip(QObject::tr("Opens an existing file"));
    save->setStatusTip(QObject::tr("Saves the text in the file it came from"));
    saveAs->setStatusTip(QObject::tr("Saves the active file with a new name"));
    find->setStatusTip(QObject::tr("Finds the specified text"));
    growth->setStatusTip(QObject::tr("Shows the vocabulary-growth chart"));
    statistics->setStatusTip(QObject::tr("Shows the lexical-diversity indices of the text"));
}

} // namespace quorvel
