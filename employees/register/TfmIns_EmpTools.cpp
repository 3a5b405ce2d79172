// The employee register: copying working hours, bulk entry, break and special-work details,
// the spreadsheet import and the print choices.
#include "common/MessageService.h"
#include "common/Launcher.h"
#include "common/Session.h"
#include "common/TfmMes.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZReadExcel.h"
#include "employees/register/EmpImportRows.h"
#include "employees/register/EmpListPanel.h"
#include "employees/register/EmpPayPages.h"
#include "employees/register/EmpRegisterData.h"
#include "employees/register/EmpRegisterHooks.h"
#include "employees/register/EmpSchedulePages.h"
#include "employees/register/TfmIns_Emp.h"
#include "data/SlotNumbers.h"

#include <QFileInfo>
#include <QLineEdit>

namespace nemosa {

using namespace emp;

namespace {

// Caps the listed problems: 25 problems show 20 lines and "… 외 5건".
constexpr int ShownErrors = 20;

QString ImportSummary(int stored, const QStringList& problems) {
    QString text = stored > 0 ? QStringLiteral("%1명의 인사자료를 입력했습니다.").arg(stored)
                              : QStringLiteral("입력한 인사자료가 없습니다.");
    if (!problems.isEmpty()) {
        text += QStringLiteral("\n\n입력하지 않은 행 %1건:\n").arg(problems.size());
        text += problems.mid(0, ShownErrors).join(u'\n');
        if (problems.size() > ShownErrors)
            text += QStringLiteral("\n… 외 %1건").arg(problems.size() - ShownErrors);
    }
    return text;
}

} // namespace

QString TfmIns_Emp::CopyWorkingHours(const QString& sourceCode) {
    if (!hasEmployee())
        return QString();
    // A cancelled lookup returns a short code, and any code of two characters or fewer copies
    // nothing.
    const QString source = sourceCode.isEmpty() ? RegisterHooks().chooseEmployee() : sourceCode;
    if (source.size() <= 2)
        return QString();
    const QString comp = Session().CurrentCompCode;
    GlobalTable().IsOpen_Data(slot::Work, EmpRowSql(comp, source));
    DataSet& src = *AdoSets().at(slot::Work);
    if (!src.Active() || src.IsEmpty())
        return QString();
    DataSet& e = empSet();
    const QString type = e.Text(QStringLiteral("knro_type"));
    // The columns are those of the current employee's work type, not the source's; only differing
    // values are written.
    for (const QString& col : WorkingHourColumns(type))
        if (e.Value(col) != src.Value(col))
            e.SetValue(col, src.Value(col));
    e.CheckBrowseMode();
    // A failed save returns an empty code, which also stops BulkEntry.
    if (!SaveEmployeeAndPay())
        return QString();
    // An employee copied onto itself keeps its break rows as they are.
    if (source != m_empcode) {
        QString reason;
        if (!CopyBreakRows(comp, source, m_empcode, &reason))
            Messages().show(QStringLiteral("세부휴게시간 복사 실패: ") + reason);
    }
    // The re-read brings the saved row and its copied breaks into the list before the focus moves
    // to the first start box.
    ReloadAndSelect(m_empcode);
    if (QLineEdit* first = m_schedule->firstStartBox(type))
        first->setFocus();
    return source;
}

void TfmIns_Emp::BulkEntry() {
    const QString start = m_empcode;
    const QString source = CopyWorkingHours();
    if (source.isEmpty())
        return;
    // The employees after the current one, in the order of the company's list.
    DataSet& e = empSet();
    // Codes and names are gathered first because each ReloadAndSelect below re-reads the set and
    // moves its cursor; only the rows after the current one, in list order, are offered.
    QStringList codes, names;
    const int codeField = e.FieldIndex(QStringLiteral("emp_cd"));
    const int nameField = e.FieldIndex(QStringLiteral("emp_nm"));
    for (int r = e.RecNo() + 1; r < e.RecordCount(); ++r) {
        codes << e.TextAt(r, codeField);
        names << e.TextAt(r, nameField);
    }
    for (int i = 0; i < codes.size(); ++i) {
        MessageRequest q;
        q.text = names[i] + QStringLiteral(" 을 동일하게 일괄입력할까요?");
        q.kind = MsgKind::Confirmation;
        q.buttons = {MsgButton::Yes, MsgButton::No};
        // The first "No" ends the whole run; employees after it are not asked.
        if (Messages().ask(q) != MsgButton::Yes)
            break;
        ReloadAndSelect(codes[i]);
        // Each copy passes the source code, so the lookup is not shown again.
        CopyWorkingHours(source);
    }
    // Returns to the employee that was current when the bulk entry started.
    ReloadAndSelect(start);
}

void TfmIns_Emp::BreakDetailsClick(const QString& field, const QString& div1, const QString& div2) {
    if (!hasEmployee())
        return;
    // The boxes the dialog takes the focus from are not left by the user.
    const QString oldState = m_isState;
    // The previous state is restored afterwards rather than reset to "NO", so a state set by a
    // caller survives.
    m_isState = QStringLiteral("YES");
    const std::optional<QString> total = RegisterHooks().openBreakDetails(m_empcode, div1, div2);
    m_isState = oldState;
    // An empty result (dialog closed without a total) writes nothing into the row.
    if (!total)
        return;
    DataSet& e = empSet();
    e.SetValue(field, *total);
    e.Post();
}

void TfmIns_Emp::SpecialWorkClick() {
    if (!hasEmployee())
        return;
    const QString oldState = m_isState;
    m_isState = QStringLiteral("YES");
    const std::optional<QString> total = RegisterHooks().openSpecialWork(m_empcode);
    m_isState = oldState;
    if (!total)
        return;
    DataSet& e = empSet();
    e.SetValue(QStringLiteral("knro_spec"), *total);
    e.Post();
}

void TfmIns_Emp::ImportMenuClick() {
    const QString path = RegisterHooks().chooseImportFile(InputTemplateFolder());
    if (!path.isEmpty())
        ImportEmployeesFromSheet(path);
}

// Reads the "자료입력" sheet into a grid, checks it, stores its rows with the list not following, then
// reloads and reports how many employees were stored together with the rejected rows.
void TfmIns_Emp::ImportEmployeesFromSheet(const QString& path) {
    ShowBusyMessage(QStringLiteral("파일에서 읽어오는중입니다."));
    StringGrid grid;
    {
        // The reader lives only in this block, so it is destroyed before the rows are stored.
        TQZReadExcel reader;
        if (!reader.Create(QStringLiteral("자료입력"), 1, path)) {
            HideBusyMessage();
            return;
        }
        reader.Read_StringGrid_StartRow(grid, 3, 1);
    }
    const ImportSheet sheet = ReadImportSheet(grid);
    // A fatal sheet error aborts before anything is stored and is shown with the file's name.
    if (!sheet.fatal.isEmpty()) {
        HideBusyMessage();
        Messages().show(QFileInfo(path).fileName() + QStringLiteral(": ") + sheet.fatal);
        return;
    }
    ImportOutcome outcome;
    if (!sheet.rows.isEmpty()) {
        ShowBusyMessage(QStringLiteral("데이타 저장중.."));
        m_following = true;
        outcome = StoreImportedEmployees(Session().CurrentCompCode, sheet.rows);
        m_following = false;
    }
    HideBusyMessage();
    ReloadAndSelect(m_empcode);
    // The rows rejected while reading come first, then the rows whose storing failed; the summary
    // is shown even when nothing was stored.
    Messages().show(ImportSummary(outcome.stored, sheet.errors + outcome.failed));
}

void TfmIns_Emp::OpenInputTemplate() {
    const QString path = InputTemplatePath();
    // A missing template and a failed launch give the same message.
    if (!QFileInfo::exists(path) || !ProgramLauncher().openDocument(path))
        Messages().show(QStringLiteral("excel이 설치되어 있지 않습니다."));
}

void TfmIns_Emp::PrintChoice(const QString& choice) {
    // The contract and the roster are printed from the employee list window.
    if (choice != QStringLiteral("급여체계") || !hasEmployee())
        return;
    GlobalTable().IsOpen_Data(slot::Work, PayStructurePrintSql(Session().CurrentCompCode, m_empcode));
    RegisterHooks().printPayStructure(*AdoSets().at(slot::Work), empSet().Text(QStringLiteral("knro_type1")));
}

} // namespace nemosa
