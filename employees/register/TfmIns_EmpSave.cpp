// The employee register: insert, save (automatic and forced hours), delete.
#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "employees/register/EmpFormBuilder.h"
#include "employees/register/EmpListPanel.h"
#include "employees/register/EmpPayPages.h"
#include "employees/register/EmpPersonalPage.h"
#include "employees/register/EmpRegisterData.h"
#include "employees/register/EmpRules.h"
#include "employees/register/EmpSchedulePages.h"
#include "employees/register/TfmIns_Emp.h"
#include "employees/register/EmpTaxGroup.h"
#include "data/SlotNumbers.h"

#include <QDate>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace nemosa {

using namespace emp;

// Sets m_following for the re-read and the filter so the pay panel does not follow each move of
// the list cursor, then follows the chosen employee once the flag is cleared.
void TfmIns_Emp::ReloadAndSelect(const QString& code) {
    m_following = true;
    GlobalTable().TableRead(EmpListSql(Session().CurrentCompCode), QStringLiteral("hx_emp"), nullptr, slot::Emp);
    m_list->applyFilter();
    DataSet& e = empSet();
    // An empty code, or one the filter hides or the table no longer holds (as after a delete),
    // selects the first row of the list.
    if (code.isEmpty() || !e.Locate(QStringLiteral("emp_cd"), code))
        e.First();
    m_following = false;
    FollowEmployee();
}

// Appends the employee row with the next code and saves it, then reads the pay slot for that code
// alone, appends its default pay row and saves that too, so every new employee starts with both
// rows stored.
void TfmIns_Emp::btnInsertClick() {
    const QString comp = Session().CurrentCompCode;
    TQZTable& t = GlobalTable();
    try {
        // Kept on through both saves so the panels do not follow the half-built rows; the catch
        // clears it as well.
        m_following = true;
        const QString code = NextEmployeeCode(comp);
        DataSet& e = empSet();
        e.CheckBrowseMode();
        e.Append();
        SetEmployeeDefaults(e, comp, code);
        e.Post();
        t.FuncSave(slot::Emp, EmpRowSql(comp, code), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emp"), EmpKey);
        // The re-read leaves slot 34 holding only the new employee's pay rows, so the append below
        // belongs to that code.
        t.TableRead2(EmpPaySql(comp, code), QStringLiteral("hx_emppay"), nullptr, slot::EmpPay);
        DataSet& pay = paySet();
        pay.Append();
        SetPayRowDefaults(pay, comp, code);
        pay.Post();
        t.FuncSave2(slot::EmpPay, EmpPaySql(comp, code), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emppay"),
                    EmpKey);
        m_following = false;
        // A new employee is employed: show it even when the list shows the retired.
        if (m_list->filterBox()->currentText() == QStringLiteral("퇴직자"))
            m_list->filterBox()->setCurrentIndex(0);
        ReloadAndSelect(code);
        // The defaults written above are stored already, so they must not count as unsaved edits.
        m_edits->reset();
        if (QLineEdit* name = box(QStringLiteral("emp_nm")))
            name->setFocus();
    } catch (const InputError& x) {
        m_following = false;
        Messages().show(x.text());
        // After a failure the window returns to the employee that was current before the insert.
        ReloadAndSelect(m_empcode);
    }
}

// Checks run in a fixed order and stop at the first problem: night hours must parse and lie in
// 0..24 inclusive (24 passes, 24.5 fails), then each date box must be valid, then the retirement
// and dismissal dates are compared with the hire date.
bool TfmIns_Emp::CheckBeforeSave(double* nightHours) {
    DataSet& e = empSet();
    const QString type = e.Text(QStringLiteral("knro_type"));
    try {
        *nightHours = NumberFromBox(m_schedule->nightBox(type)->text(), QStringLiteral("적용야간근로시간수"));
    } catch (const InputError& x) {
        Messages().show(x.text());
        return false;
    }
    if (*nightHours < 0 || *nightHours > 24) {
        Messages().show(QStringLiteral("적용야간근로시간수: 0에서 24 사이로 입력바랍니다."));
        return false;
    }
    for (const QString& d : EmpPersonalPage::DateFields()) {
        const QString error = DateBoxError(e.Text(d), EmpPersonalPage::CaptionOf(d));
        if (!error.isEmpty()) {
            Messages().show(error);
            return false;
        }
    }
    for (const QString& d : {QStringLiteral("tae_taejik_dt"), QStringLiteral("tae_hae_dt")}) {
        const QString error =
            DateOrderError(e.Text(QStringLiteral("dt_ipsa")), e.Text(d), EmpPersonalPage::CaptionOf(d));
        if (!error.isEmpty()) {
            Messages().show(error);
            return false;
        }
    }
    return true;
}

// Writes the derived fields into the employee row; the lambda calls SetValue only when the new
// value differs from the stored one.
void TfmIns_Emp::ApplySaveEdits(double nightHours, bool forced) {
    DataSet& e = empSet();
    const auto set = [&e](const QString& field, const QVariant& v) {
        if (e.Value(field) != v)
            e.SetValue(field, v);
    };
    set(QStringLiteral("comp_cd"), Session().CurrentCompCode);
    set(QStringLiteral("isauto"), forced ? QStringLiteral("NO") : QStringLiteral("YES"));
    set(QStringLiteral("knro_ya"), nightHours);
    if (e.Text(QStringLiteral("knro_type")) == QStringLiteral("상근제"))
        set(QStringLiteral("ishyu"), QString());
    set(QStringLiteral("IsPrint"), QStringLiteral("Yes"));
    // Hourly-paid employees always get the fixed rates 1.5, 1.5, 1.5 and 0.5, whatever was typed.
    if (e.Text(QStringLiteral("knro_type1")) == QStringLiteral("시급제")) {
        set(QStringLiteral("hal_rate1"), QStringLiteral("1.5"));
        set(QStringLiteral("hal_rate2"), QStringLiteral("1.5"));
        set(QStringLiteral("hal_rate3"), QStringLiteral("1.5"));
        set(QStringLiteral("hal_rate4"), QStringLiteral("0.5"));
    }
    // With "휴무" in Is42 the three ts1 times are zeroed, so no hours are counted for that schedule
    // row.
    if (e.Text(QStringLiteral("Is42")) == QStringLiteral("휴무"))
        for (const char* c : {"ts1_begin", "ts1_end", "ts1_hyu"})
            set(QString::fromLatin1(c), QStringLiteral("00:00"));
    // Marked as changed on every save, as the row is sent whole.
    if (e.State() == DataSetState::Browse)
        e.Edit();
    // A row already marked 1 keeps 1; any other value becomes 2, e.g. 0 gives 2 and 2 stays 2.
    e.SetValue(QStringLiteral("state_chk"), e.Integer(QStringLiteral("state_chk")) == 1 ? 1 : 2);
}

// Collects the payment, the hours and amounts of the 16 pay slots and the IsCh09..IsCh14 flags,
// runs ComputeForcedHours, and writes the applied hours, hourly wage and kb amounts only when it
// reports success.
void TfmIns_Emp::ForcedHoursSave() {
    EnsurePayRow();
    DataSet& pay = paySet();
    DataSet& items = *AdoSets().at(slot::PayItem);
    const bool haveItems = items.Active() && !items.IsEmpty();
    ForcedHoursInput in;
    in.payment = empSet().Number(QStringLiteral("payment"));
    for (int s = 1; s <= 16; ++s) {
        in.hours[s] = pay.Number(EmpPayPages::HoursField(s));
        in.amounts[s] = pay.Number(EmpPayPages::AmountField(s));
    }
    for (int s = 9; s <= 14; ++s) {
        // Zero-padded to two digits: 9 gives "IsCh09", 14 gives "IsCh14".
        const QString flag = QStringLiteral("IsCh%1").arg(s, 2, 10, QLatin1Char('0'));
        // A flag counts as set only when the pay-item set has rows, the column exists and it holds
        // "YES"; anything else is false.
        in.isCh[s] = haveItems && items.FindField(flag) >= 0 && items.Text(flag) == QStringLiteral("YES");
    }
    const ForcedHoursResult r = ComputeForcedHours(in);
    // On failure nothing is written to the pay row and it is not posted.
    if (!r.ok) {
        Messages().show(QStringLiteral("적용시간을 입력한후 저장바랍니다."));
        return;
    }
    pay.SetValue(QStringLiteral("tot_timej"), r.appliedHours);
    pay.SetValue(QStringLiteral("sikb1"), r.hourly);
    m_pay->computedWage()->setText(FormatFloat(QStringLiteral("#,##0"), r.hourly));
    pay.SetValue(QStringLiteral("kb01"), r.kb01);
    pay.SetValue(QStringLiteral("kb02"), r.kb02);
    pay.SetValue(QStringLiteral("kb03"), r.kb03);
    pay.SetValue(QStringLiteral("kb04"), r.kb04);
    pay.SetValue(QStringLiteral("kb06"), r.kb06);
    pay.SetValue(QStringLiteral("kb07"), r.kb07);
    pay.SetValue(QStringLiteral("kb08"), r.kb08);
    pay.Post();
}

// The employee row is always saved; the pay row only when slot 34 holds one, and then with comp_cd
// set to the session's company. An InputError from either save is shown and yields false.
bool TfmIns_Emp::SaveEmployeeAndPay() {
    const QString comp = Session().CurrentCompCode;
    TQZTable& t = GlobalTable();
    try {
        empSet().Post();
        t.FuncSave(slot::Emp, EmpRowSql(comp, m_empcode), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emp"),
                   EmpKey);
        DataSet& pay = paySet();
        if (pay.Active() && !pay.IsEmpty()) {
            if (pay.Text(QStringLiteral("comp_cd")) != comp)
                pay.SetValue(QStringLiteral("comp_cd"), comp);
            pay.CheckBrowseMode();
            t.FuncSave2(slot::EmpPay, EmpPaySql(comp, m_empcode), QStringLiteral("comp_cd;emp_cd"),
                        QStringLiteral("hx_emppay"), EmpKey);
        }
        return true;
    } catch (const InputError& x) {
        Messages().show(x.text());
        return false;
    }
}

void TfmIns_Emp::btnPostClick() {
    if (!hasEmployee())
        return;
    // The memo texts go into the employee row before the checks, so they are part of this save.
    m_pay->storeMemos(empSet());
    double night = 0;
    if (!CheckBeforeSave(&night))
        return;
    const bool forced = m_pay->forcedMode();
    // The night hours, the hourly-pay rates and the cleared Saturday go into the row before the
    // wage structure is generated, so that one save brings the pay structure in line.
    ApplySaveEdits(night, forced);
    EnsurePayRow();
    // In automatic mode the wage structure is generated only when the company's Is40 reads "40시간";
    // otherwise the rows are saved as they stand.
    if (!forced) {
        DataSet& comp = *AdoSets().at(slot::Company);
        const bool fortyHours = comp.Active() && !comp.IsEmpty() &&
                                comp.Text(QStringLiteral("Is40")) == QStringLiteral("40시간");
        if (fortyHours) {
            const WageStructureResult r = RunWageGenerator();
            // A generator error stops the save, so the employee row stays unsaved with the edits
            // applied above.
            if (!r.ok) {
                Messages().show(r.error);
                return;
            }
        }
    } else {
        ForcedHoursSave();
    }
    SaveCurrentEmployee();
}

void TfmIns_Emp::SaveCurrentEmployee() {
    // Taken before the save so the reload afterwards selects the employee that was saved.
    const QString code = m_empcode;
    if (!SaveEmployeeAndPay())
        return;
    // Reached only after a successful save; a failed one leaves the edits flagged as unsaved.
    m_edits->reset();
    // The warning is about the employee just saved, even when the filter no longer shows it.
    DataSet& e = empSet();
    DataSet& pay = paySet();
    std::optional<QString> warning;
    // No pay row means no warning. The wage compared is derived from the pay kind, the payment,
    // sikb1 and tot_time, against kb01 and the minimum wage in force today.
    if (pay.Active() && !pay.IsEmpty())
        warning = MinimumWageWarning(
            e.Text(QStringLiteral("emp_nm")),
            ComputedHourlyWage(e.Text(QStringLiteral("knro_type1")), e.Text(QStringLiteral("knro_type3")),
                               e.Number(QStringLiteral("payment")), pay.Number(QStringLiteral("sikb1")),
                               pay.Number(QStringLiteral("tot_time"))),
            pay.Number(QStringLiteral("kb01")), MinimumWageInForce(QDate::currentDate()));
    ReloadAndSelect(code);
    // Shown after the reload so the message appears over the refreshed window.
    if (warning)
        Messages().show(*warning);
}

void TfmIns_Emp::btnDeleteClick() {
    if (!hasEmployee())
        return;
    MessageRequest r;
    r.text = QStringLiteral("해당 인사코드 삭제 합니다.급여등록등에 자료가 입력되있으면 삭제가 안됩니다. 계속 진행할까요?");
    r.kind = MsgKind::Confirmation;
    r.buttons = {MsgButton::Yes, MsgButton::No};
    if (Messages().ask(r) != MsgButton::Yes)
        return;
    // IsState() reads "DEL" only while DeleteEmployeeUnit runs.
    m_isState = QStringLiteral("DEL");
    const QString code = m_empcode;
    const bool deleted = DeleteEmployeeUnit(Session().CurrentCompCode, code);
    m_isState = QStringLiteral("NO");
    if (!deleted) {
        Messages().show(QStringLiteral("삭제실패.."));
        return;
    }
    // The neighbour that followed in the list becomes current.
    DataSet& e = empSet();
    QString next;
    // The neighbour is read from the list as it was before the delete: the next row if there is
    // one, else the previous one, else none. For three rows, deleting row 2 (the last) picks row
    // 1; deleting the only row leaves the code empty, so the first row is selected.
    if (e.RecNo() + 1 < e.RecordCount())
        next = e.TextAt(e.RecNo() + 1, e.FieldIndex(QStringLiteral("emp_cd")));
    else if (e.RecNo() > 0)
        next = e.TextAt(e.RecNo() - 1, e.FieldIndex(QStringLiteral("emp_cd")));
    ReloadAndSelect(next);
}

} // namespace nemosa
