/*
 * Moves the window's kept state between QSettings and the main window: RestoreSettings reads every
 * key through readSettings, which checks each value's type and range and leaves a failed value
 * empty so the window keeps its own, then hands the result to MainWindow::restoreSettings.
 * SaveSettings asks the window for its WindowSettings and writes each key back, ending with
 * SaveRecentFiles, which also flushes the store to disk. Reads and writes use the same key names,
 * so a key renamed on one side must be renamed on the other.
 */
#include "window/window_settings.h"

#include "view_model/input_formats.h"
#include "window/main_window.h"

#include <QSettings>
#include <algorithm>

namespace quorvel {

namespace {

// A lag the lag edit can hold: digits only, from 1 to the largest lag the
// analysis takes (2^31 - 1).
bool isLagSize(const QString& text)
{
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // toInt fails on text above the int range, so "9999999999" is refused although its digits
    // pass; "0" passes toInt but fails the lower bound.
    bool isNumber = false;
    const int lag = text.toInt(&isNumber);
    return isNumber && lag >= 1;
}

std::optional<bool> booleanOf(const QVariant& value)
{
    // A text store such as an INI file hands a bool back as the text "true" or "false", so both
    // forms are accepted; anything else is left empty.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == QStringLiteral("true"))
        return true;
    if (text == QStringLiteral("false"))
        return false;
    return std::nullopt;
}

QByteArray bytesOf(const QVariant& value)
{
    // Any other kind of value gives an empty array, which leaves the window's own geometry.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// The settings that `settings` holds, each checked; the rest left empty.
WindowSettings readSettings(QSettings& settings)
{
    WindowSettings read;
    read.geometry = bytesOf(settings.value("window/geometry"));
    read.bars = bytesOf(settings.value("window/state"));
    bool isNumber = false;
    const int format = settings.value("analysis/format").toInt(&isNumber);
    // The format is a place in kInputFormatItems, the same list the format combo box is filled
    // from; with three items only 0 to 2 are kept, and a stored "5" or "abc" is dropped.
    if (isNumber && format >= 0 && format < static_cast<int>(kInputFormatItems.size()))
        read.format = format;
    if (const QString lag = textOf(settings.value("analysis/lag")); isLagSize(lag))
        read.lag = lag;
    read.forwards = booleanOf(settings.value("analysis/forwards"));
    read.backwards = booleanOf(settings.value("analysis/backwards"));
    read.chartGeometry = bytesOf(settings.value("chart/geometry"));
    read.statisticsGeometry = bytesOf(settings.value("statistics/geometry"));
    read.openDialogFile = textOf(settings.value("dialogs/open"));
    read.saveDialogFile = textOf(settings.value("dialogs/save"));
    // Taken without checks: a missing key gives an empty list.
    read.recentFiles = settings.value("recent/files").toStringList();
    read.colourScale = ColourScaleNamed(textOf(settings.value("view/colours")).toStdString());
    return read;
}

} // namespace

void RestoreSettings(MainWindow& window, QSettings& settings)
{
    // An unreadable or malformed settings file restores nothing, so the window starts as on a
    // first run.
    if (settings.status() != QSettings::NoError)
        return;
    window.restoreSettings(readSettings(settings));
}

void SaveSettings(const MainWindow& window, QSettings& settings)
{
    const WindowSettings kept = window.settings();
    // The window tells every value.
    settings.setValue("window/geometry", kept.geometry);
    settings.setValue("window/state", kept.bars);
    settings.setValue("analysis/format", kept.format.value());
    settings.setValue("analysis/lag", kept.lag);
    settings.setValue("analysis/forwards", kept.forwards.value());
    settings.setValue("analysis/backwards", kept.backwards.value());
    settings.setValue("chart/geometry", kept.chartGeometry);
    settings.setValue("statistics/geometry", kept.statisticsGeometry);
    settings.setValue("dialogs/open", kept.openDialogFile);
    settings.setValue("dialogs/save", kept.saveDialogFile);
    settings.setValue("view/colours", QString::fromStdString(
                                          std::string(ColourScaleName(kept.colourScale.value()))));
    // Written last, so the sync in SaveRecentFiles also flushes all the values above.
    SaveRecentFiles(window, settings);
}

void SaveRecentFiles(const MainWindow& window, QSettings& settings)
{
    settings.setValue("recent/files", window.settings().recentFiles);
    // Writes the store at once rather than when QSettings next flushes.
    settings.sync();
}

} // namespace quorvel
