#include "cli/CliCommands.h"

#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace nemosa::cli {

int RunCommonCalc(const QString& name, const QStringList& args, CliIo& io) {
    if (name == QStringLiteral("format") && args.size() == 2) {
        bool ok = false;
        const double v = ParseNumberText(args[1], &ok);
        if (!ok) {
            io.err << args[1] << " is not a number\n";
            io.err.flush();
            return 1;
        }
        io.out << FormatFloat(args[0], v) << "\n";
        io.out.flush();
        return 0;
    }
    return -1;
}

} // namespace nemosa::cli
