/*
 * Builds the default pay input the engine tests start from, plus the chained setters that change
 * it. e writes employee columns, w the wage structure, item the pay-item columns, month the pay
 * year and month, and automatic switches the insurance mode. run generates from the current input
 * each time, and at reads one column of a fresh run, so setters called between runs take effect.
 */
#include "tests/payroll/PayFixture.h"

#include "payroll/engine/PayRowAccess.h"

namespace nemosa::test {

// Converts UTF-8 literals, including the Korean values, to QString.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

PayCase::PayCase() {
    in.emp = {{U("comp_cd"), U("C001")}, {U("emp_cd"), U("E001")}, {U("emp_nm"), U("김근로")}, {U("knro_type1"), U("월급제")}, {U("payment"), 2090000.0}, {U("dt_ipsa"), U("2020-03-02")}, {U("tae_taejik_dt"), QString()}, {U("IsJa"), U("YES")}, {U("isseng"), U("YES")}};
    in.emppay = QVariantMap{{U("comp_cd"), U("C001")}, {U("emp_cd"), U("E001")}, {U("sikb1"), 10000.0}, {U("kb01"), 1740000.0}, {U("kb08"), 350000.0}};
    in.comp = {{U("comp_cd"), U("C001")}, {U("Is43"), U("NO")}};
    in.ye = U("2024");
    in.mon = U("04");
    in.div = U("급여");
}

PayCase& PayCase::e(const char* column, const QVariant& v) {
    pay::Set(in.emp, QString::fromUtf8(column), v);
    return *this;
}

PayCase& PayCase::w(const char* column, const QVariant& v) {
    // Dereferences in.emppay, so it must hold a map; a case that resets it must not call w
    // afterwards.
    pay::Set(*in.emppay, QString::fromUtf8(column), v);
    return *this;
}

PayCase& PayCase::item(const char* column, const QVariant& v) {
    pay::Set(in.payitem, QString::fromUtf8(column), v);
    return *this;
}

PayCase& PayCase::month(const char* ye, const char* mon) {
    in.ye = QString::fromUtf8(ye);
    in.mon = QString::fromUtf8(mon);
    return *this;
}

PayCase& PayCase::automatic() {
    in.mode = pay::InsuranceMode::Automatic;
    return *this;
}

pay::PayOutcome PayCase::run() const { return pay::GeneratePayRow(in); }

// Each call runs a full generation and ignores the outcome's status.
double PayCase::at(const char* column) const {
    return pay::Num(run().row, QString::fromUtf8(column));
}

} // namespace nemosa::test
