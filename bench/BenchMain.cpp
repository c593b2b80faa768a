// Run through scripts/bench, which fills the databases (a million patients, every barangay),
// passes them in and runs the widgets offscreen.

#include "BenchSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Tavrolin::Bench::openDatabases())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Tavrolin::Bench::printTables();
    // The connections go before Qt SQL's own statics do.
    Tavrolin::Bench::closeDatabases();
    return 0;
}
