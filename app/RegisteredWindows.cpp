#include "app/TfmAdmin.h"
#include "app/TfmRegisterUp.h"
#include "app/WorkWindowRegistry.h"
#include "attendance/ui/TfmIns_Kntae.h"
#include "attendance/ui/TfmRpt_Kntae1.h"
#include "company/calendar/TfmIns_Calendar.h"
#include "company/comp/TfmIns_Comp.h"
#include "company/comp/TfmIns_Comp_desc.h"
#include "employees/register/TfmIns_Emp.h"
#include "company/compset/TfmIns_CompSet.h"
#include "payroll/monthend/ui/TfmMonthEnd.h"
#include "payroll/pay/TfmIns_Pay.h"
#include "payroll/tae/TfmIns_EmpTae.h"
#include "payroll/tae/TfmIns_EmpTae2.h"
#include "payroll/statutory/ui/TfmIns_Statutory.h"
#include "documents/empout/TfmRpt_kb_List1.h"
#include "documents/empout/TfmRpt_kb_List2.h"
#include "documents/payreports/ui/TfmRpt_Pay_List1.h"
#include "documents/payreports/ui/TfmRpt_Pay_List2.h"
#include "documents/payreports/ui/TfmRpt_Pay_List3.h"
#include "documents/payreports/ui/TfmRpt_YearHyu.h"

// The work windows the program links, by menu entry caption. A subsystem library adds its line here
// (and links into nemosa_app) when its window lands; until then the entry says it is not built yet.
namespace nemosa {

void RegisterWorkWindows(WorkWindowRegistry& registry) {
    registry.add(QStringLiteral("회원정보수정"), [](QWidget* parent) { return new TfmRegisterUp(parent); });
    registry.add(QStringLiteral("관리자모드"), [](QWidget* parent) { return new TfmAdmin(parent); });
    // Company set-up; the tool button "회사등록" opens the same entry.
    registry.add(QStringLiteral("회사등록"), [](QWidget* parent) { return new TfmIns_Comp(parent); });
    registry.add(QStringLiteral("메모장"), [](QWidget* parent) { return new TfmIns_Comp_desc(parent); });
    registry.add(QStringLiteral("달력관리"), [](QWidget* parent) { return new TfmIns_Calendar(parent); });
    registry.add(QStringLiteral("개인등록"), [](QWidget* parent) { return CreateEmployeeRegister(parent); });
    registry.add(QStringLiteral("회사급여설정"), [](QWidget* parent) { return new TfmIns_CompSet(parent); });
    // Payroll; the tool button "급여등록" opens the same entry.
    registry.add(QStringLiteral("급여등록"), [](QWidget* parent) { return new TfmIns_Pay(parent); });
    // Retirement; the tool button "퇴직금계산" opens the same entry.
    registry.add(QStringLiteral("퇴직자료출력"), [](QWidget* parent) { return new TfmIns_EmpTae(parent); });
    registry.add(QStringLiteral("퇴직금계산"), [](QWidget* parent) { return new TfmIns_EmpTae2(parent); });
    registry.add(QStringLiteral("법정요율관리"), [](QWidget* parent) { return new TfmIns_Statutory(parent); });
    // Employee documents: one list window in two modes, and the roster list.
    registry.add(QStringLiteral("개인별급여체계"),
                 [](QWidget* parent) { return new TfmRpt_kb_List1(QStringLiteral("급여체계"), parent); });
    registry.add(QStringLiteral("근로계약서"),
                 [](QWidget* parent) { return new TfmRpt_kb_List1(QStringLiteral("근로계약서"), parent); });
    registry.add(QStringLiteral("근로자명부"),
                 [](QWidget* parent) { return new TfmRpt_kb_List2(QStringLiteral("근로자명부"), parent); });
    // Attendance; the tool button "근태등록" opens the same entry.
    registry.add(QStringLiteral("근태등록"), [](QWidget* parent) { return new TfmIns_Kntae(parent); });
    registry.add(QStringLiteral("개인별근태현황"), [](QWidget* parent) { return new TfmRpt_Kntae1(parent); });
    // Pay reports.
    registry.add(QStringLiteral("임금대장"), [](QWidget* parent) { return new TfmRpt_Pay_List1(parent); });
    registry.add(QStringLiteral("급여명세서"), [](QWidget* parent) { return new TfmRpt_Pay_List2(parent); });
    registry.add(QStringLiteral("급여이체리스트"), [](QWidget* parent) { return new TfmRpt_Pay_List3(parent); });
    registry.add(QStringLiteral("년차휴가대장"), [](QWidget* parent) { return new TfmRpt_YearHyu(parent); });
    // Month-end of the session's company.
    registry.add(QStringLiteral("월마감"), [](QWidget* parent) { return new monthend::TfmMonthEnd(parent); });
}

} // namespace nemosa
