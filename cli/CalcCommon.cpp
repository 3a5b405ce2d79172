/*
 * Runs the simple calc functions by name. A static table maps each name to its argument count, a
 * usage text and a lambda that parses the argument texts and formats the result. RunCommonCalc
 * returns -1 for a name not in the table, 2 for a wrong argument count, 1 on InputError and 0
 * after printing. Any message a function shows while running goes to the error stream.
 */
#include "cli/CliCommands.h"

#include "common/DateText.h"
#include "common/Errors.h"
#include "common/MessageServiceGuard.h"
#include "common/NumberFormat.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/TimeText.h"

#include <functional>
#include <map>

namespace nemosa::cli {

namespace {

/// Messages a function shows during a calculation go to the command's error stream.
class StreamMessageService : public MessageService {
public:
    explicit StreamMessageService(QTextStream& out) : m_out(out) {}
    // Answers every question with its first button, or Ok when none is offered, so a calculation
    // that asks never waits for input.
    MsgButton ask(const MessageRequest& request) override {
        m_out << request.text << "\n";
        m_out.flush();
        return request.buttons.isEmpty() ? MsgButton::Ok : request.buttons.first();
    }

private:
    // The referenced stream must outlive the service; RunCommonCalc keeps both within one call.
    QTextStream& m_out;
};

struct Calculation {
    qsizetype arguments;
    QString usage;
    // Receives arguments already checked against the count, so its indexing stays within range.
    std::function<QString(const QStringList&)> run;
};

const std::map<QString, Calculation>& calculations() {
    // Built once, on the first call.
    static const std::map<QString, Calculation> table = {
        {QStringLiteral("TimeTextToHours"),
         {1, QStringLiteral("t"), [](const QStringList& a) { return ShortestDecimalText(TimeTextToHours(a[0])); }}},
        {QStringLiteral("TimeTextSpan"),
         {3, QStringLiteral("begin end break"), [](const QStringList& a) { return TimeTextSpan(a[0], a[1], a[2]); }}},
        {QStringLiteral("TimeTextSum"),
         {3, QStringLiteral("a b c"), [](const QStringList& a) { return TimeTextSum(a[0], a[1], a[2]); }}},
        {QStringLiteral("NormalizeTimeText"),
         {1, QStringLiteral("t"), [](const QStringList& a) { return NormalizeTimeText(a[0]); }}},
        {QStringLiteral("SpaceFormula"),
         {1, QStringLiteral("formula"), [](const QStringList& a) { return SpaceFormula(a[0]); }}},
        {QStringLiteral("IntToZeroText"),
         {2, QStringLiteral("n width"), [](const QStringList& a) { return IntToZeroText(TextToInt(a[0]), TextToInt(a[1])); }}},
        {QStringLiteral("TruncTo10"),
         {1, QStringLiteral("x"), [](const QStringList& a) { return ShortestDecimalText(TruncTo10(TextToFloat(a[0]))); }}},
        {QStringLiteral("GetMonthLastDate"),
         {2, QStringLiteral("year month"), [](const QStringList& a) { return GetMonthLastDate(a[0], a[1]); }}},
        {QStringLiteral("format"),
         {2, QStringLiteral("pattern value"), [](const QStringList& a) { return FormatFloat(a[0], TextToFloat(a[1])); }}},
    };
    return table;
}

} // namespace

int RunCommonCalc(const QString& name, const QStringList& args, CliIo& io) {
    const auto found = calculations().find(name);
    // -1 means the name is not one of these, as distinct from the 2 and 1 failure codes.
    if (found == calculations().end())
        return -1;
    const Calculation& calc = found->second;
    if (args.size() != calc.arguments) {
        io.err << "usage: nemosa3-cli calc " << name << " " << calc.usage << "\n";
        io.err.flush();
        return 2;
    }
    // Messages are redirected only while the guard is in scope, which covers the whole
    // calculation.
    StreamMessageService messages(io.err);
    MessageServiceGuard guard(&messages);
    try {
        const QString result = calc.run(args);
        io.out << result << "\n";
        io.out.flush();
        return 0;
    } catch (const InputError& e) {
        return Fail(io, e.text());
    }
}

} // namespace nemosa::cli
