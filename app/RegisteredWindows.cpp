#include "app/AdminDialog.h"
#include "app/RegisterUpDialog.h"
#include "app/WorkWindowRegistry.h"
#include "company/calendar/TfmIns_Calendar.h"
#include "company/comp/TfmIns_Comp.h"
#include "company/comp/TfmIns_Comp_desc.h"
#include "employees/register/TfmIns_Emp.h"
#include "company/compset/TfmIns_CompSet.h"
#include "payroll/pay/TfmIns_Pay.h"
#include "payroll/statutory/ui/TfmIns_Statutory.h"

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
    registry.add(QStringLiteral("법정요율관리"), [](QWidget* parent) { return new TfmIns_Statutory(parent); });
}

} // namespace nemosa
