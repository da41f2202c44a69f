/*
 * Tests of the main window's menus, driven through a shown window and its driver. They check the
 * menu bar's titles and their order, that each listed command sits in its menu or one of that
 * menu's submenus with the expected key, and that every command on the tool bar also appears in
 * some menu. They also check that checkable menu items and the bars' controls mirror one another,
 * and that the edit and lag commands act on whatever holds the focus. itemsUnder flattens a menu
 * tree, so a command inside a submenu still counts as being in its menu.
 */
#include "analysis/metric_colour.h"
#include "window/main_window.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using WindowMenusTest = ShownWindowTest;

// Every item of `menu` and of its submenus.
QList<QAction*> itemsUnder(const QMenu& menu)
{
    // The item that opens a submenu is appended before its submenu's items. This is why the
    // recent-files submenu's own menuAction can be found under the File menu.
    QList<QAction*> items;
    for (QAction* item : menu.actions()) {
        items.append(item);
        if (item->menu())
            items += itemsUnder(*item->menu());
    }
    return items;
}

TEST_F(WindowMenusTest, EveryCommandIsInItsMenuWithItsKey)
{
    QStringList titles;
    for (const QAction* item : window.menuBar()->actions())
        titles << item->text();
    // The titles keep their '&' mnemonic markers, and QStringList equality also checks the order,
    // so the menus must appear left to right in exactly this order.
    EXPECT_EQ(titles, QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"),
                                   QStringLiteral("&View"), QStringLiteral("&Analysis"),
                                   QStringLiteral("&Help")}));
    // Each row names a menu and a command by object name, which the driver looks up, together with
    // the shortcut that command must carry.
    const struct
    {
        const char* menu;
        const char* command;
        QKeySequence key;
    } rows[] = {
        {"fileMenu", "openAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"fileMenu", "saveAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"fileMenu", "saveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"fileMenu", "printAction", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"fileMenu", "quitAction", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"editMenu", "findAction", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"editMenu", "selectAllAction", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"viewMenu", "growthAction", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"viewMenu", "statisticsAction", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"analysisMenu", "processAction", QKeySequence(Qt::Key_F9)},
        {"analysisMenu", "colourAllAction", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"helpMenu", "infoAction", QKeySequence(Qt::CTRL | Qt::Key_I)},
    };
    for (const auto& row : rows) {
        // Failures are tagged with the command's name, and the containment check also streams the
        // menu's name.
        SCOPED_TRACE(row.command);
        EXPECT_TRUE(itemsUnder(driver.menu(row.menu)).contains(&driver.action(row.command)))
            << row.menu;
        // The comparison is against the action's own shortcut, not against the text shown in the
        // menu.
        EXPECT_EQ(driver.action(row.command).shortcut(), row.key);
    }
    // Copy leaves Ctrl+C to Color All, which hands it on, but names it.
    EXPECT_TRUE(driver.menu("editMenu").actions().contains(&driver.action("copyAction")));
    EXPECT_TRUE(driver.action("copyAction").text().endsWith(QStringLiteral("\tCtrl+C")));
    EXPECT_TRUE(
        itemsUnder(driver.menu("fileMenu")).contains(driver.menu("recentFilesMenu").menuAction()));
    // Every command on the tool bar is in a menu.
    QList<QAction*> inMenus;
    // Tool bar commands may sit in any of the five top-level menus, so all of them are gathered
    // into one list.
    for (const char* name : {"fileMenu", "editMenu", "viewMenu", "analysisMenu", "helpMenu"})
        inMenus += itemsUnder(driver.menu(name));
    int commands = 0;
    for (QAction* item : driver.toolBar().actions()) {
        // Separators and actions that carry an embedded widget (the bar's controls) are not
        // commands, so they are skipped.
        if (item->isSeparator() || qobject_cast<QWidgetAction*>(item))
            continue;
        ++commands;
        EXPECT_TRUE(inMenus.contains(item)) << item->objectName().toStdString();
    }
    // This lower bound keeps the loop from passing vacuously if the bar held only separators and
    // widgets.
    EXPECT_GE(commands, 8) << "the tool bar's commands were found";
}

// The menus' checkable items and the tool bar's and status bar's controls
// are one choice: either moves the other, and the text is painted by it.
TEST_F(WindowMenusTest, MenuChoicesAndTheControlsFollowEachOther)
{
    processText(QStringLiteral("one two three two one four five one six two one"));
    // Triggering the item fixes the pairing: item 2 is list index 2, which is the Greys scale.
    driver.trigger("colourScaleAction2");
    EXPECT_EQ(driver.colourScaleList().currentIndex(), 2);
    EXPECT_EQ(driver.model().colourScale(), ColourScale::Greys);
    EXPECT_TRUE(driver.everyTokenPaintedAsExpected());
    // The scale chosen here, BlueOrange, must correspond to item 1. Checking it must also clear
    // item 2.
    driver.chooseColourScale(ColourScale::BlueOrange);
    EXPECT_TRUE(driver.action("colourScaleAction1").isChecked());
    EXPECT_FALSE(driver.action("colourScaleAction2").isChecked());

    driver.trigger("backwardsAction");
    // Turning on backwards leaves forwards on: the two are independent choices, not one exclusive
    // pair.
    EXPECT_TRUE(driver.backwardsBox().isChecked());
    EXPECT_TRUE(driver.forwardsBox().isChecked());
    driver.click(driver.forwardsBox());
    EXPECT_FALSE(driver.action("forwardsAction").isChecked());
    EXPECT_TRUE(driver.action("backwardsAction").isChecked());
    // The painting is rechecked after each change, since each change alters which tokens are
    // painted and how.
    EXPECT_TRUE(driver.everyTokenPaintedAsExpected());
    driver.trigger("forwardsAction");
    EXPECT_TRUE(driver.forwardsBox().isChecked());
    EXPECT_TRUE(driver.everyTokenPaintedAsExpected());

    driver.trigger("formatAction4");
    EXPECT_EQ(driver.formatList().currentIndex(), 4);
    // The index is set from code rather than by a click, so the menu must follow any change of the
    // index, not only a choice made by the user.
    driver.formatList().setCurrentIndex(1);
    EXPECT_TRUE(driver.action("formatAction1").isChecked());
    EXPECT_FALSE(driver.action("formatAction4").isChecked());
}

// Lag Size focuses the lag edit; Select All selects the text; Copy is
// offered only when there is a selection, and copies it.
TEST_F(WindowMenusTest, EditAndLagCommandsActOnWhatHasTheFocus)
{
    setText(QStringLiteral("alpha beta gamma"));
    // Focus is read only once the window is really active, so the test waits for that before
    // checking focusWidget.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.trigger("lagSizeAction");
    EXPECT_EQ(QApplication::focusWidget(), &driver.lagEdit());

    driver.text().setFocus();
    // With the caret at 3 and no selection, Copy must be offered as disabled.
    driver.putCaret(3);
    // The menu is opened first, so Copy's state is read as a user opening the menu would see it.
    driver.openMenu("editMenu");
    EXPECT_FALSE(driver.action("copyAction").isEnabled()) << "nothing selected";
    driver.trigger("selectAllAction");
    EXPECT_EQ(driver.selectionStart(), 0);
    // "alpha beta gamma" has 5 + 1 + 4 + 1 + 5 = 16 characters.
    EXPECT_EQ(driver.selectionEnd(), 16);
    // Positions 6 to 10 cover exactly "beta".
    driver.select(6, 10);
    driver.openMenu("editMenu");
    ASSERT_TRUE(driver.action("copyAction").isEnabled());
    // The clipboard is primed with other text, so the check below proves that Copy wrote to it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    driver.trigger("copyAction");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("beta"));
}

} // namespace
} // namespace quorvel
