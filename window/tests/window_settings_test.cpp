// What the program keeps between runs, and what it does with a settings file
// that is damaged or holds values of the wrong kind.
#include "window/recent_files.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"
#include "window/window_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Twelve paths are added, so the list keeps the ten newest, 11 down to 2, and drops 0 and 1.
TEST(RecentFilesTest, NewestFirstEachOnceTenAtMost)
{
    RecentFiles recent;
    for (int i = 0; i < 12; ++i)
        recent.add(QStringLiteral("/texts/%1.txt").arg(i));
    ASSERT_EQ(recent.files().size(), 10);
    EXPECT_EQ(recent.files().front(), QStringLiteral("/texts/11.txt"));
    EXPECT_EQ(recent.files().back(), QStringLiteral("/texts/2.txt"));
    recent.add(QStringLiteral("/texts/5.txt")); // again: moves to the front
    EXPECT_EQ(recent.files().front(), QStringLiteral("/texts/5.txt"));
    // Adding a path that is already listed moves it to the front; it does not add a second copy.
    EXPECT_EQ(recent.files().count(QStringLiteral("/texts/5.txt")), 1);
    recent.remove(QStringLiteral("/texts/5.txt"));
    EXPECT_FALSE(recent.files().contains(QStringLiteral("/texts/5.txt")));
    recent.add(QStringLiteral("relative.txt"));
    // A relative path is stored in absolute form.
    EXPECT_TRUE(recent.files().front().startsWith(u'/')) << "kept as an absolute path";
    // setFiles drops the empty entry and the second "/a", and keeps the first occurrences in their
    // order.
    recent.setFiles({QStringLiteral("/a"), QString(), QStringLiteral("/a"), QStringLiteral("/b")});
    EXPECT_EQ(recent.files(), QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
}

// Each test gets its own temporary folder for the settings file. QTemporaryDir removes the folder
// when the fixture is destroyed.
class WindowSettingsTest : public ShownWindowTest
{
protected:
    QString settingsFile() const { return folder.filePath(QStringLiteral("quorvel.conf")); }

    QTemporaryDir folder;
};

TEST_F(WindowSettingsTest, ARunsSettingsComeBackInTheNext)
{
    // What the run before this one left: the dialogs' files, the recent files
    // and where the chart window was.
    WindowSettings earlier;
    earlier.openDialogFile = QStringLiteral("/corpus/a.txt");
    earlier.saveDialogFile = QStringLiteral("/corpus/out.rtf");
    earlier.recentFiles = {QStringLiteral("/corpus/a.txt"), QStringLiteral("/corpus/b.txt")};
    // The geometry is opaque bytes that only need to round-trip; they do not have to describe a
    // real window.
    earlier.chartGeometry = QByteArray("chart");
    // Fields set only through restoreSettings, and never touched by the user in this run, must
    // survive SaveSettings and RestoreSettings unchanged.
    window.restoreSettings(earlier);
    // What the user chose in this one, the tool bar hidden from the bars'
    // context menu among it.
    window.resize(900, 430);
    // UnicodeWords is the format that shows up as list index 5 in the next window.
    driver.chooseFormat(InputFormat::UnicodeWords);
    driver.lagEdit().setText(QStringLiteral("33"));
    // On the first run forwards is on and backwards is off, so these two clicks flip both of them.
    driver.click(driver.forwardsBox());
    driver.click(driver.backwardsBox());
    driver.chooseColourScale(ColourScale::BlueOrange);
    driver.toolBar().toggleViewAction()->trigger();
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        SaveSettings(window, settings);
    }
    // A second, separate window stands for the next run of the program.
    MainWindow next;
    const WindowDriver nextDriver(next);
    QSettings settings(settingsFile(), QSettings::IniFormat);
    RestoreSettings(next, settings);
    EXPECT_EQ(next.size(), QSize(900, 430));
    EXPECT_EQ(nextDriver.formatList().currentIndex(), 5);
    EXPECT_EQ(nextDriver.lagEdit().text(), QStringLiteral("33"));
    EXPECT_FALSE(nextDriver.forwardsBox().isChecked());
    EXPECT_TRUE(nextDriver.backwardsBox().isChecked());
    const WindowSettings kept = next.settings();
    EXPECT_EQ(kept.openDialogFile, QStringLiteral("/corpus/a.txt"));
    EXPECT_EQ(kept.saveDialogFile, QStringLiteral("/corpus/out.rtf"));
    EXPECT_EQ(kept.recentFiles,
              QStringList({QStringLiteral("/corpus/a.txt"), QStringLiteral("/corpus/b.txt")}));
    EXPECT_EQ(kept.chartGeometry, QByteArray("chart"));
    EXPECT_EQ(nextDriver.colourScaleList().currentIndex(),
              static_cast<int>(ColourScale::BlueOrange));
    EXPECT_EQ(nextDriver.model().colourScale(), ColourScale::BlueOrange);
    EXPECT_TRUE(nextDriver.toolBar().isHidden());
}

// Without settings, and with settings that cannot be used, the window is as
// on the first run.
TEST_F(WindowSettingsTest, DamagedOrWrongSettingsLeaveTheFirstRunsWindow)
{
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"no file", {}},
        {"binary garbage", QByteArray("\x00\xff\x13[analysis\x01=\xfe\n\x00", 14)},
        {"values of the wrong kind or range",
         "[analysis]\nformat=99\nlag=12345678901234567890123456789\nforwards=perhaps\n"
         "backwards=7\n[window]\ngeometry=not a geometry\n[recent]\nfiles=@Invalid()\n"
         "[view]\ncolours=purple\n"},
        {"a scale named by its caption", "[view]\ncolours=Greys (print)\n"},
        {"a negative format", "[analysis]\nformat=-1\n"},
        {"a lag of zero", "[analysis]\nlag=0\n"},
        {"a negative lag", "[analysis]\nlag=-3\n"},
        {"a lag that is not digits alone", "[analysis]\nlag=$A\n"},
        {"a lag with a blank", "[analysis]\nlag=\" 24\"\n"},
        {"a lag beyond the largest integer", "[analysis]\nlag=2147483648\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's file is removed, so a "no file" case really starts without one.
        QFile::remove(settingsFile());
        // A default-constructed QByteArray is null, which marks the case that writes no file at
        // all; an empty but non-null array would still create a file.
        if (!c.content.isNull()) {
            QFile file(settingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        MainWindow fresh;
        const WindowDriver freshDriver(fresh);
        // The size is taken before restoring, so the check below shows that restoring left it as
        // it was on the first run.
        const QSize firstRun = fresh.size();
        QSettings settings(settingsFile(), QSettings::IniFormat);
        RestoreSettings(fresh, settings);
        // These are the first-run values: format 0, lag "10", forwards only, no recent files,
        // GreenRed and the tool bar shown.
        EXPECT_EQ(freshDriver.formatList().currentIndex(), 0);
        EXPECT_EQ(freshDriver.lagEdit().text(), QStringLiteral("10"));
        EXPECT_TRUE(freshDriver.forwardsBox().isChecked());
        EXPECT_FALSE(freshDriver.backwardsBox().isChecked());
        EXPECT_TRUE(fresh.settings().recentFiles.isEmpty());
        EXPECT_EQ(fresh.model().colourScale(), ColourScale::GreenRed);
        EXPECT_EQ(fresh.size(), firstRun);
        EXPECT_FALSE(freshDriver.toolBar().isHidden());
    }
}

TEST_F(WindowSettingsTest, RecentFilesUnderOpenAndOneThatHasGone)
{
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    const QString gone = folder.filePath(QStringLiteral("gone.txt"));
    // Both files are written, so both opens succeed and both enter the list.
    for (const QString& name : {kept, gone}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("one two three");
    }
    QSignalSpy changes(&window, &MainWindow::recentFilesChanged);
    window.openFile(gone);
    window.openFile(kept);
    // Newest comes first: kept was opened after gone, so it leads the list.
    EXPECT_EQ(window.settings().recentFiles, QStringList({kept, gone}));
    // One change signal is expected for each open.
    EXPECT_EQ(changes.size(), 2);
    const QList<QAction*> items = driver.openMenu("recentFilesMenu");
    ASSERT_EQ(items.size(), 2);
    // A recent item shows only the file's name, while its tooltip carries the full path.
    EXPECT_EQ(items[0]->text(), QStringLiteral("kept.txt"));
    EXPECT_EQ(items[0]->toolTip(), kept) << "the full path";

    // The file is deleted from disk while it is still listed, so opening it through the menu must
    // fail.
    QFile::remove(gone);
    driver.openRecent(gone);
    EXPECT_EQ(window.settings().recentFiles, QStringList(kept));
    EXPECT_EQ(changes.size(), 3);
    // The failed open drops the path, sends a third change signal and records exactly one message
    // that names the missing file.
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages[0].contains(gone));
    driver.openRecent(kept);
    EXPECT_EQ(driver.text().toPlainText(), QStringLiteral("one two three"));
}

} // namespace
} // namespace quorvel
