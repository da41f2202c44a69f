/*
 * Provides the texts the window tests use and the fixture that shows the window. The fixture's
 * constructor hands the window a recorder for its messages and sets the lag to 2. It then shows
 * the window at 600 × 400 and runs pending events, so each test begins with a window on screen.
 * processText puts text into the view and then runs Process through the driver.
 */
#include "window/tests/shown_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace quorvel {

QString longText()
{
    QString text;
    // Each line ends in a two-letter tag taken from i, which cycles through 676 tags; for example,
    // i = 27 gives "bb".
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("alpha beta gamma delta %1%2\n")
                    .arg(QChar(u'a' + i % 26))
                    .arg(QChar(u'a' + (i / 26) % 26));
    return text;
}

QString textOfLength(int64_t length)
{
    static const char* const words[] = {"the",   "river",  "of",     "stone", "walks",
                                        "under", "bright", "hollow", "and",   "sings"};
    QString text;
    int64_t counted = 0;
    int i = 0;
    while (counted < length) {
        QString word = QString::fromLatin1(words[(i * 7 + i / 3) % 10]);
        // Every fiftieth word ends its paragraph with a line break rather than a space.
        const bool paragraph = i % 50 == 49;
        const QString separator = paragraph ? QStringLiteral("\n") : QStringLiteral(" ");
        const int64_t cost = word.size() + (paragraph ? 2 : 1);
        // When the next word and its separator would pass `length`, the rest is filled with 'x'.
        // For length 10: "the " costs 4, and then "hollow" (i = 1, index 7) would reach 11, so six
        // x's follow.
        if (counted + cost > length) {
            text += QString(static_cast<int>(length - counted), QLatin1Char('x'));
            break;
        }
        text += word + separator;
        counted += cost;
        ++i;
    }
    return text;
}

QString endlessText()
{
    QString text;
    // Every twelfth token ends a line, so the text has about 8,300 paragraphs.
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("w") + QChar(u'a' + i % 26) + QChar(u'a' + (i / 26) % 26) +
                QChar(i % 12 == 11 ? u'\n' : u' ');
    return text;
}

ShownWindowTest::ShownWindowTest() : window(&info)
{
    window.setMessages(&recorded);
    // The test texts are short: a lag of 2 fits every one of three tokens or
    // more, where the window's default of 10 would be refused.
    driver.lagEdit().setText(QStringLiteral("2"));
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();
}

void ShownWindowTest::processText(const QString& text)
{
    setText(text);
    driver.process();
}

} // namespace quorvel
