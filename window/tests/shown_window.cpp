#include "window/tests/shown_window.h"

#include "window/orientation_strip.h"
#include "window/text_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace quorvel {

QString longText()
{
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("alpha beta gamma delta %1%2\n")
                    .arg(QChar(u'a' + i % 26))
                    .arg(QChar(u'a' + (i / 26) % 26));
    return text;
}

ShownWindowTest::ShownWindowTest() : window(&info)
{
    window.setMessages(&recorded);
    // The test texts are short: a lag of 2 fits every one of three tokens or
    // more, where the window's default of 10 would be refused.
    window.lagEdit->setText(QStringLiteral("2"));
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();
    window.sizeMoveEnded->stop();
}

void ShownWindowTest::setText(const QString& text)
{
    window.textView->setPlainText(text);
    QApplication::processEvents();
}

void ShownWindowTest::processText(const QString& text)
{
    setText(text);
    window.process();
}

bool ShownWindowTest::isBlack(int row) const
{
    return window.strip->pixel(0, row) == QColor(Qt::black);
}

void ShownWindowTest::settle()
{
    QApplication::processEvents();
    QTest::qWait(MainWindow::kViewSettleMs / 4);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window.viewSettled->isActive(); }, 3000));
    QApplication::processEvents();
}

} // namespace quorvel
