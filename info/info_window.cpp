#include "info/info_window.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

// The texts are compiled into this library; a static library's resources
// must be registered by name, outside any namespace.
static void registerInfoTexts()
{
    Q_INIT_RESOURCE(info_texts);
}

namespace quorvel {

namespace {

constexpr int kClientWidth = 537;
constexpr int kClientHeight = 546;
constexpr int kButtonHeight = 25;
constexpr int kCloseWidth = 57;
constexpr int kToggleWidth = 96;
// The memos end this far above the bottom edge, leaving the row of buttons.
constexpr int kButtonRow = 31;

const QString kShowDocumentation = QStringLiteral("Documentation");
const QString kShowTerms = QStringLiteral("Terms Of Use");

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The file's final line break would show as an empty last line.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Tahoma at 8 points where it is installed, else the system's sans font at
// the same size.
QFont smallFont()
{
    QFont font = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
                     ? QFont(QStringLiteral("Tahoma"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

// The about text's title line followed by the program's version and the Qt
// it runs with.
QString withVersion(QString about)
{
    const qsizetype titleEnd = about.indexOf(u'\n');
    about.insert(titleEnd < 0 ? about.size() : titleEnd,
                 QStringLiteral(", version %1 (Qt %2)")
                     .arg(QStringLiteral(QUORVEL_VERSION), QString::fromLatin1(qVersion())));
    return about;
}

QPlainTextEdit* memo(QWidget* window, const QString& text)
{
    auto* edit = new QPlainTextEdit(window);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A small window must still reach the end of the documentation.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setPlainText(text);
    return edit;
}

} // namespace

InfoWindow::InfoWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    registerInfoTexts();
    setWindowTitle(QStringLiteral("Info"));
    setFont(smallFont());
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // Open or not, this window does not keep the program running once the
    // main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    aboutText = memo(this, withVersion(resourceText(QStringLiteral(":/info/about.txt"))));
    // Created after `aboutText`, so it lies above it.
    documentation = memo(this, resourceText(QStringLiteral(":/info/documentation.txt")));
    documentation->hide();

    documentationButton = new QPushButton(kShowDocumentation, this);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    connect(documentationButton, &QPushButton::clicked, this, &InfoWindow::documentationClicked);
    connect(closeButton, &QPushButton::clicked, this, &InfoWindow::closeClicked);

    resize(kClientWidth, kClientHeight);
    placeControls();
}

void InfoWindow::closeClicked()
{
    hide();
}

void InfoWindow::documentationClicked()
{
    // isHidden, not isVisible: the toggle must also work while the window
    // itself is hidden.
    documentation->setVisible(documentation->isHidden());
    documentationButton->setText(documentation->isHidden() ? kShowDocumentation : kShowTerms);
}

void InfoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The memos follow all four edges; the buttons keep their distance from the
// right and bottom edges.
void InfoWindow::placeControls()
{
    const int w = width();
    const int h = height();
    aboutText->setGeometry(0, 0, w, h - kButtonRow);
    documentation->setGeometry(0, 0, w, h - kButtonRow);
    closeButton->setGeometry(w - kCloseWidth, h - kButtonHeight, kCloseWidth, kButtonHeight);
    documentationButton->setGeometry(w - kCloseWidth - kToggleWidth, h - kButtonHeight,
                                     kToggleWidth, kButtonHeight);
}

} // namespace quorvel
