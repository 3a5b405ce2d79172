// The generators over the dataset slots: what they read, what they write into slot 34, and that
// bad input leaves the slot alone.
#include "tests/employees/slots/WageDbFixture.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "employees/slots/EmpPostSlots.h"
#include "data/SlotNumbers.h"

namespace nemosa::test {

namespace {

// Opens the company, pay item, employee and pay slots itself, so the generators can be run without
// the register window.
class EmpPostSlots : public WageDb {
protected:
    // Opens the four slots as the employee register does, positioned on the employee.
    void openSlots(const QString& empCd) {
        TQZTable& t = GlobalTable();
        // Every query is limited to company C001 and, for the employee and pay slots, to the one
        // employee.
        t.IsOpen_Data(slot::Company, QStringLiteral("select * from hx_comp   where comp_cd = 'C001'"));
        t.IsOpen_Data(slot::PayItem, QStringLiteral("select * from hx_payitem   where comp_cd = 'C001'"));
        t.IsOpen_Data(slot::Emp, QStringLiteral("select * from hx_emp   where comp_cd = 'C001' and emp_cd = '%1'").arg(empCd));
        t.IsOpen_Data(slot::EmpPay,
                      QStringLiteral("select * from hx_emppay   where comp_cd = 'C001' and emp_cd = '%1' ").arg(empCd));
    }
    // The pay slot that the generators write into and that save writes back.
    DataSet& payRow() { return *AdoSets().at(slot::EmpPay); }
    void save() {
        // Saves the pay slot into hx_emppay keyed on comp_cd and emp_cd.
        GlobalTable().FuncSave2(slot::EmpPay, QString(), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emppay"), 1);
    }
};

TEST_F(EmpPostSlots, DayWorkWritesTheStructureIntoSlot34AndMarksItForTheSave) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addPayRow(QStringLiteral("0001"), 123);
    openSlots(QStringLiteral("0001"));

    // DayWork works out the structure in memory; nothing reaches the table until save.
    const WageStructureResult r = EmpPost_DayWork();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.generated);
    // The row is left in Browse with state_chk 2 so the next save writes it.
    EXPECT_EQ(payRow().State(), DataSetState::Browse);
    EXPECT_EQ(payRow().Integer(QStringLiteral("state_chk")), 2);
    // 1,740,000 is 174 hours at 10,000 an hour, which replaces the 123 put in by addPayRow.
    EXPECT_DOUBLE_EQ(payRow().Number(QStringLiteral("kb01")), 1740000);

    save();
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("1740000"));
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb08")), QStringLiteral("350000"));
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("sikb1")), QStringLiteral("10000"));
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("tot_timej")), QStringLiteral("209"));
    // The hours formula is kept in day_str as text: 40 / 7 × 365 / 12 ≈ 173.8 hours.
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("day_str")), QStringLiteral("40 / 7 * 365 * 1/12"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
}

TEST_F(EmpPostSlots, OrdinaryWageFlagOfSlot42RaisesTheSecondHourlyWage) {
    // kb09 209,000 flagged as ordinary wage: 209,000 / 209 hours = 1,000 won on top of 10,000.
    struct Case {
        const char* flag;
        bool payItemRow;
        double sikb2;
    } cases[] = {{"YES", true, 11000}, {"NO", true, 10000}, {"", false, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Tables are cleared each round so the rows of the case before do not affect this one.
        exec(QStringLiteral("delete from hx_payitem"));
        exec(QStringLiteral("delete from hx_emppay"));
        exec(QStringLiteral("delete from hx_emp"));
        exec(QStringLiteral("delete from hx_comp"));
        addCompany();
        addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
        addPayRow(QStringLiteral("0001"), 0, 209000);
        if (c.payItemRow)
            addPayItem(QString::fromUtf8(c.flag));
        openSlots(QStringLiteral("0001"));
        const WageStructureResult r = EmpPost_ByWorkType();
        ASSERT_TRUE(r.ok && r.generated) << r.error.toStdString();
        // The first hourly wage is 10,000 in all three cases; only sikb2 depends on the flag.
        EXPECT_DOUBLE_EQ(payRow().Number(QStringLiteral("sikb1")), 10000);
        EXPECT_DOUBLE_EQ(payRow().Number(QStringLiteral("sikb2")), c.sikb2);
    }
}

TEST_F(EmpPostSlots, BadPremiumRateWritesNothingAndReturnsTheText) {
    addCompany();
    // The premium rate "abc" is not a number and must refuse the whole structure.
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"), QStringLiteral("YES"), QStringLiteral("상근제"),
                QStringLiteral("abc"));
    addPayRow(QStringLiteral("0001"), 123);
    openSlots(QStringLiteral("0001"));

    const WageStructureResult r = EmpPost_DayWork();
    EXPECT_FALSE(r.ok);
    // The error quotes the bad value so the user can see what to correct.
    EXPECT_TRUE(r.error.contains(QStringLiteral("'abc'"))) << r.error.toStdString();
    EXPECT_EQ(payRow().State(), DataSetState::Browse);
    // Nothing was written: state_chk stays 0 and kb01 keeps 123.
    EXPECT_EQ(payRow().Integer(QStringLiteral("state_chk")), 0);
    EXPECT_DOUBLE_EQ(payRow().Number(QStringLiteral("kb01")), 123);
}

TEST_F(EmpPostSlots, ByWorkTypeRunsNothingForOtherWorkTypesOrHours) {
    struct Case {
        const char* is40;
        const char* workType;
    } cases[] = {{"40시간", "기타"}, {"44시간", "상근제"}, {"", "2교대제"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workType);
        exec(QStringLiteral("delete from hx_emppay"));
        exec(QStringLiteral("delete from hx_emp"));
        exec(QStringLiteral("delete from hx_comp"));
        addCompany(QString::fromUtf8(c.is40));
        addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"), QStringLiteral("YES"), QString::fromUtf8(c.workType));
        addPayRow(QStringLiteral("0001"), 123);
        openSlots(QStringLiteral("0001"));
        const WageStructureResult r = EmpPost_ByWorkType();
        // Running nothing is not an error: ok is true but generated is false, and the row keeps
        // its values.
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.generated);
        EXPECT_EQ(payRow().Integer(QStringLiteral("state_chk")), 0);
        EXPECT_DOUBLE_EQ(payRow().Number(QStringLiteral("kb01")), 123);
    }
}

TEST_F(EmpPostSlots, MissingPayStructureRowIsReportedNotWritten) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    openSlots(QStringLiteral("0001")); // no hx_emppay row and none appended
    // With no pay row in the slot the generator refuses with this text and appends none.
    const WageStructureResult r = EmpPost_TwoShift();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("급여체계 자료가 없습니다."));
    EXPECT_TRUE(payRow().IsEmpty());
}

} // namespace
} // namespace nemosa::test
