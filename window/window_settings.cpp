#include "window/window_settings.h"

#include "chart/growth_chart_window.h"
#include "statistics/statistics_window.h"
#include "view_model/input_formats.h"
#include "window/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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
    bool isNumber = false;
    const int lag = text.toInt(&isNumber);
    return isNumber && lag >= 1;
}

std::optional<bool> booleanOf(const QVariant& value)
{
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
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

void RestoreSettings(MainWindow& window, QSettings& settings)
{
    if (settings.status() != QSettings::NoError)
        return;
    if (const QByteArray geometry = bytesOf(settings.value("window/geometry")); !geometry.isEmpty())
        window.restoreGeometry(geometry);
    bool isNumber = false;
    const int format = settings.value("analysis/format").toInt(&isNumber);
    if (isNumber && format >= 0 && format < window.formatList->count())
        window.formatList->setCurrentIndex(format);
    if (const QString lag = textOf(settings.value("analysis/lag")); isLagSize(lag))
        window.lagEdit->setText(lag);
    if (const auto forwards = booleanOf(settings.value("analysis/forwards")))
        window.forwardsBox->setChecked(*forwards);
    if (const auto backwards = booleanOf(settings.value("analysis/backwards")))
        window.backwardsBox->setChecked(*backwards);
    window.chartGeometry = bytesOf(settings.value("chart/geometry"));
    window.statisticsGeometry = bytesOf(settings.value("statistics/geometry"));
    window.openDialogSettings.fileName = textOf(settings.value("dialogs/open"));
    window.saveDialogSettings.fileName = textOf(settings.value("dialogs/save"));
    window.recentFiles.setFiles(settings.value("recent/files").toStringList());
    if (const auto scale = ColourScaleNamed(textOf(settings.value("view/colours")).toStdString()))
        window.scaleList->setCurrentIndex(static_cast<int>(*scale));
}

void SaveSettings(const MainWindow& window, QSettings& settings)
{
    settings.setValue("window/geometry", window.saveGeometry());
    settings.setValue("analysis/format", window.formatList->currentIndex());
    settings.setValue("analysis/lag", window.lagEdit->text());
    settings.setValue("analysis/forwards", window.forwardsBox->isChecked());
    settings.setValue("analysis/backwards", window.backwardsBox->isChecked());
    settings.setValue("chart/geometry", window.growthWindow ? window.growthWindow->saveGeometry()
                                                            : window.chartGeometry);
    settings.setValue("statistics/geometry", window.statisticsWindow
                                                 ? window.statisticsWindow->saveGeometry()
                                                 : window.statisticsGeometry);
    settings.setValue("dialogs/open", window.openDialogSettings.fileName);
    settings.setValue("dialogs/save", window.saveDialogSettings.fileName);
    settings.setValue("view/colours", QString::fromStdString(std::string(
                                          ColourScaleName(window.model().colourScale()))));
    SaveRecentFiles(window, settings);
}

void SaveRecentFiles(const MainWindow& window, QSettings& settings)
{
    settings.setValue("recent/files", window.recentFiles.files());
    settings.sync();
}

} // namespace quorvel
