// What the program keeps between runs, and what it does with a settings file
// that is damaged or holds values of the wrong kind.
#include "window/recent_files.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"
#include "window/window_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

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
    EXPECT_EQ(recent.files().count(QStringLiteral("/texts/5.txt")), 1);
    recent.remove(QStringLiteral("/texts/5.txt"));
    EXPECT_FALSE(recent.files().contains(QStringLiteral("/texts/5.txt")));
    recent.add(QStringLiteral("relative.txt"));
    EXPECT_TRUE(recent.files().front().startsWith(u'/')) << "kept as an absolute path";
    recent.setFiles({QStringLiteral("/a"), QString(), QStringLiteral("/a"), QStringLiteral("/b")});
    EXPECT_EQ(recent.files(), QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
}

class WindowSettingsTest : public ShownWindowTest
{
protected:
    QString settingsFile() const { return folder.filePath(QStringLiteral("quorvel.conf")); }

    QTemporaryDir folder;
};

TEST_F(WindowSettingsTest, ARunsSettingsComeBackInTheNext)
{
    window.resize(900, 430);
    window.formatList->setCurrentIndex(5);
    window.lagEdit->setText(QStringLiteral("33"));
    window.forwardsBox->setChecked(false);
    window.backwardsBox->setChecked(true);
    window.openDialogSettings.fileName = QStringLiteral("/corpus/a.txt");
    window.saveDialogSettings.fileName = QStringLiteral("/corpus/out.rtf");
    window.recentFiles.add(QStringLiteral("/corpus/b.txt"));
    window.recentFiles.add(QStringLiteral("/corpus/a.txt"));
    window.chartGeometry = QByteArray("chart");
    window.scaleList->setCurrentIndex(static_cast<int>(ColourScale::BlueOrange));
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        SaveSettings(window, settings);
    }
    MainWindow next;
    QSettings settings(settingsFile(), QSettings::IniFormat);
    RestoreSettings(next, settings);
    EXPECT_EQ(next.size(), QSize(900, 430));
    EXPECT_EQ(next.formatList->currentIndex(), 5);
    EXPECT_EQ(next.lagEdit->text(), QStringLiteral("33"));
    EXPECT_FALSE(next.forwardsBox->isChecked());
    EXPECT_TRUE(next.backwardsBox->isChecked());
    EXPECT_EQ(next.openDialogSettings.fileName, QStringLiteral("/corpus/a.txt"));
    EXPECT_EQ(next.saveDialogSettings.fileName, QStringLiteral("/corpus/out.rtf"));
    EXPECT_EQ(next.recentFiles.files(),
              QStringList({QStringLiteral("/corpus/a.txt"), QStringLiteral("/corpus/b.txt")}));
    EXPECT_EQ(next.chartGeometry, QByteArray("chart"));
    EXPECT_EQ(next.scaleList->currentIndex(), static_cast<int>(ColourScale::BlueOrange));
    EXPECT_EQ(next.model().colourScale(), ColourScale::BlueOrange);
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
        QFile::remove(settingsFile());
        if (!c.content.isNull()) {
            QFile file(settingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        MainWindow fresh;
        fresh.resize(561, 561);
        QSettings settings(settingsFile(), QSettings::IniFormat);
        RestoreSettings(fresh, settings);
        EXPECT_EQ(fresh.formatList->currentIndex(), 0);
        EXPECT_EQ(fresh.lagEdit->text(), QStringLiteral("10"));
        EXPECT_TRUE(fresh.forwardsBox->isChecked());
        EXPECT_FALSE(fresh.backwardsBox->isChecked());
        EXPECT_TRUE(fresh.recentFiles.files().isEmpty());
        EXPECT_EQ(fresh.model().colourScale(), ColourScale::GreenRed);
        EXPECT_EQ(fresh.size(), QSize(561, 561));
    }
}

TEST_F(WindowSettingsTest, RecentFilesUnderOpenAndOneThatHasGone)
{
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    const QString gone = folder.filePath(QStringLiteral("gone.txt"));
    for (const QString& name : {kept, gone}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("one two three");
    }
    QSignalSpy changes(&window, &MainWindow::recentFilesChanged);
    window.openFile(gone);
    window.openFile(kept);
    EXPECT_EQ(window.recentFiles.files(), QStringList({kept, gone}));
    EXPECT_EQ(changes.size(), 2);
    emit window.recentMenu->aboutToShow();
    const QList<QAction*> items = window.recentMenu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("kept.txt"));
    EXPECT_EQ(items[0]->toolTip(), kept) << "the full path";

    QFile::remove(gone);
    window.openRecent(gone);
    EXPECT_EQ(window.recentFiles.files(), QStringList(kept));
    EXPECT_EQ(changes.size(), 3);
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages[0].contains(gone));
    window.openRecent(kept);
    EXPECT_EQ(window.textView->toPlainText(), QStringLiteral("one two three"));
}

} // namespace
} // namespace quorvel
