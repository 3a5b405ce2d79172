#include "cli/CliCommands.h"

namespace nemosa::cli {

int RunWageStructureCalc(CliIo& io) {
    io.err << "wage-structure: not built yet\n";
    io.err.flush();
    return 2;
}

} // namespace nemosa::cli
