#include "app/BuiltInProcedures.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// Windows are created for real, off screen; the locale is pinned so date and number texts are stable.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    QApplication app(argc, argv);
    // As every program does where it starts its data service.
    nemosa::InstallBuiltInProcedures();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
