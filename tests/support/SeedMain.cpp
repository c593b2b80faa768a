// Prepares the reference data once for a whole ctest run, and removes it afterwards:
//   tavrolin_test_seed prepare FOLDER | remove FOLDER
// ctest runs these as the set-up and clean-up of the tests that need a database.
#include "support/DbTest.h"

#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"prepare" && args[1] != u"remove")) {
        std::fprintf(stderr, "usage: tavrolin_test_seed prepare|remove FOLDER\n");
        return 2;
    }
    try {
        if (args[1] == u"prepare")
            Tavrolin::Testing::prepareSharedSeed(args[2]);
        else
            Tavrolin::Testing::removeSharedSeed(args[2]);
    } catch (const Tavrolin::Error& e) {
        std::fprintf(stderr, "tavrolin_test_seed %s: %s\n%s\n", qPrintable(args[1]), qPrintable(e.description()),
                     qPrintable(e.statement()));
        return 1;
    }
    return 0;
}
