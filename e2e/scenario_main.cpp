// The scenario's GoogleTest main: one QApplication on the X server that
// xvfb-run started.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
