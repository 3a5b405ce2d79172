/*
 * Implements "calc pay". It reads a JSON request, builds PayInput from its members, chooses the
 * insurance and tax calculators, runs GeneratePayRow and prints the row; save adds Calc_wolkb and
 * proc_payhap. Optional object members may be missing or null, and any other kind is an error.
 * Rates given in the request replace the dated insurance figures. Dated calculators are loaded
 * only for tax_auto employees, or when insurance is needed without given rates.
 */
#include "cli/CliCommands.h"

#include "common/Errors.h"
#include "payroll/engine/PayEngine.h"
#include "payroll/engine/PayRates.h"
#include "payroll/engine/PayRowAccess.h"
#include "payroll/slots/StatutoryCalculators.h"

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace nemosa::cli {

namespace {

// Every failure message carries the command prefix and returns exit code 1.
int fail(CliIo& io, const QString& text) {
    io.err << "calc pay: " << text << "\n";
    io.err.flush();
    return 1;
}

// Keys match without regard to case; a missing name yields Undefined, which OptionalObject accepts
// like null.
QJsonValue Member(const QJsonObject& o, const QString& name) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue(QJsonValue::Undefined);
}

// An object member that may be missing or null.
bool OptionalObject(const QJsonObject& o, const QString& name, QVariantMap& out, bool& present, QString& error) {
    // present is true only for an object; out changes only then. Any other kind sets the shared
    // error, so a false return stops the chain of calls below at the first bad member.
    const QJsonValue v = Member(o, name);
    present = v.isObject();
    if (present)
        out = v.toObject().toVariantMap();
    else if (!v.isNull() && !v.isUndefined())
        error = QStringLiteral("\"%1\"은(는) 객체 또는 null이어야 합니다.").arg(name);
    return error.isEmpty();
}

} // namespace

// Reads {"emp", "emppay", "payitem", "comp", "ye", "mon", "div", "insurance", "kntae", "view", "row",
// "rates", "save"} and prints the generated hx_pay row as one JSON object, or null when nothing is
// generated.
int RunPayCalc(CliIo& io) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(io, QStringLiteral("입력이 올바른 JSON 객체가 아닙니다. %1").arg(parseError.errorString()));
    const QJsonObject request = doc.object();
    if (!Member(request, QStringLiteral("emp")).isObject())
        return fail(io, QStringLiteral("\"emp\" 객체가 없습니다."));

    using namespace nemosa::pay;
    PayInput in;
    in.emp = Member(request, QStringLiteral("emp")).toObject().toVariantMap();
    QString error;
    QVariantMap emppay, view, row, rates;
    // payitem and comp fill PayInput directly, so their presence flag is not needed.
    bool hasEmppay = false, hasView = false, hasRow = false, hasRates = false, unused = false;
    if (!OptionalObject(request, QStringLiteral("emppay"), emppay, hasEmppay, error) ||
        !OptionalObject(request, QStringLiteral("view"), view, hasView, error) ||
        !OptionalObject(request, QStringLiteral("row"), row, hasRow, error) ||
        !OptionalObject(request, QStringLiteral("rates"), rates, hasRates, error) ||
        !OptionalObject(request, QStringLiteral("payitem"), in.payitem, unused, error) ||
        !OptionalObject(request, QStringLiteral("comp"), in.comp, unused, error))
        return fail(io, error);
    if (hasEmppay)
        in.emppay = emppay;
    if (hasView)
        in.view = view;
    if (hasRow)
        in.row = row;
    // Numbers and strings are both accepted: a JSON 2024 becomes "2024", while a month of 7
    // becomes "7", not "07".
    in.ye = Member(request, QStringLiteral("ye")).toVariant().toString();
    in.mon = Member(request, QStringLiteral("mon")).toVariant().toString();
    // A missing or non-string div falls back to the given default text.
    in.div = Member(request, QStringLiteral("div")).toString(QStringLiteral("급여"));
    if (in.ye.isEmpty() || in.mon.isEmpty())
        return fail(io, QStringLiteral("\"ye\"와 \"mon\"이 필요합니다."));
    in.mode = InsuranceModeFromText(Member(request, QStringLiteral("insurance")).toString());
    QList<QVariantMap> kntae;
    // A missing or non-array kntae gives an empty list, and elements that are not objects become
    // empty maps.
    for (const QJsonValue& k : Member(request, QStringLiteral("kntae")).toArray())
        kntae << k.toObject().toVariantMap();

    try {
        in.hasAbsence = HasAbsence(kntae, in.emp.value(QStringLiteral("emp_cd")).toString());
        // Given rates replace the dated figures of insurance entirely; otherwise (and for the income
        // tax of tax_auto employees) the figures in force in the pay month are read from the database.
        const RateInsurance fixed(RatesFromMap(rates, DefaultRates(in.ye, in.mon)));
        // Owns the dated calculators whose pointers PayInput borrows; it must outlive their use.
        std::unique_ptr<MonthCalculators> dated;
        const bool taxAuto = Yes(in.emp, QStringLiteral("tax_auto"));
        // Insurance figures are needed when the mode is automatic or the row is to be saved.
        const bool insurance = in.mode == InsuranceMode::Automatic || Member(request, QStringLiteral("save")).toBool();
        if (taxAuto || (insurance && !hasRates)) {
            // The month key joins year and month, e.g. "2024" and "07" give "2024-07".
            dated = std::make_unique<MonthCalculators>(in.ye + u'-' + in.mon);
            in.calculators = dated->calculators();
        }
        // Given rates override the insurance calculator even when the dated set was loaded for
        // income tax.
        if (hasRates)
            in.calculators.insurance = &fixed;
        const PayOutcome out = GeneratePayRow(in);
        // Any status other than Generated prints JSON null and still exits 0.
        if (out.status != PayStatus::Generated) {
            io.out << "null\n";
            io.out.flush();
            return 0;
        }
        QVariantMap result = out.row;
        // save works on the copy, so the extra wage and total calculations appear only in the
        // printed row.
        if (Member(request, QStringLiteral("save")).toBool()) {
            Calc_wolkb(result, in.emp, in.payitem, in.calculators);
            proc_payhap(result, in.emp);
        }
        io.out << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(result)).toJson(QJsonDocument::Compact))
               << "\n";
        io.out.flush();
        return 0;
    } catch (const InputError& e) {
        return fail(io, e.text());
    }
}

} // namespace nemosa::cli
