#include <QApplication>
#include <gtest/gtest.h>

// The real message box needs an application object.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
