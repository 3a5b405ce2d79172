/*
 * Builds the shared data for the employee-document tests on the backend given as the test
 * parameter. SetUp skips when that backend is unavailable, points the session at company C001 and
 * an output folder inside the environment, seeds the delivered cell maps, and inserts two
 * companies plus C001's pay-item titles. The add helpers build rows as column-to-value maps and
 * pass them to insert, which turns each map into one INSERT statement. read opens a written copy
 * from the output folder with the spreadsheet reader.
 */
#include "tests/documents/empout/EmpDocumentsFixture.h"

#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "documents/SeedCellMaps.h"
#include "documents/TQZReadExcel.h"

#include <QDir>
#include <QStringList>

namespace nemosa::test {

void EmpDocumentsFixture::SetUp() {
    db = std::make_unique<TestDatabase>(GetParam());
    if (!db->available())
        GTEST_SKIP() << db->skipReason().toStdString();
    Session().CurrentCompCode = QStringLiteral("C001");
    Session().CurrentCompName = QStringLiteral("가나상사");
    Session().CompFolderName = QStringLiteral("가나상사");
    // The folder the output step derives from the data root and the company's folder name.
    outputFolder = env.path(QStringLiteral("data/가나상사/출력자료/"));
    Session().OutputDataFolder = outputFolder;
    {
        ConnectionPool::Handle h = ConnectionPool::Acquire(db->connectionText());
        // SeedCellMaps returns an error text, and the empty text means success. A fatal failure
        // here also only leaves SetUp, which the derived SetUp checks with HasFatalFailure.
        ASSERT_EQ(SeedCellMaps(h.db), QString());
    }
    insert(QStringLiteral("hx_comp"), {{QStringLiteral("comp_cd"), QStringLiteral("C001")},
                                       {QStringLiteral("comp_nm"), QStringLiteral("가나상사")},
                                       {QStringLiteral("dae"), QStringLiteral("홍길동")},
                                       {QStringLiteral("addr"), QStringLiteral("서울시 중구 세종대로 1")},
                                       {QStringLiteral("dt_pay"), QStringLiteral("25")}});
    // A second company with its own employee lets tests check that rows of other companies never
    // appear.
    insert(QStringLiteral("hx_comp"), {{QStringLiteral("comp_cd"), QStringLiteral("C002")},
                                       {QStringLiteral("comp_nm"), QStringLiteral("다라공업")}});
    // These are C001's pay-item titles by item column; statements show them by name, for example
    // kb01 as 기본급 next to its amount.
    insert(QStringLiteral("hx_payitem"), {{QStringLiteral("comp_cd"), QStringLiteral("C001")},
                                          {QStringLiteral("kb01"), QStringLiteral("기본급")},
                                          {QStringLiteral("kb08"), QStringLiteral("주휴수당")},
                                          {QStringLiteral("kb02"), QStringLiteral("연장근로수당")},
                                          {QStringLiteral("kb07"), QStringLiteral("특근수당")},
                                          {QStringLiteral("kb09"), QStringLiteral("가족수당")}});
}

void EmpDocumentsFixture::TearDown() {
    db.reset();
}

void EmpDocumentsFixture::insert(const QString& table, const QVariantMap& columns) {
    QStringList names, values;
    // QVariantMap iterates in key order, so columns come out sorted by name, and names and values
    // stay paired by index.
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        names << it.key();
        const QVariant& v = it.value();
        // String values are quoted for the backend with SqlQuote; any other value, such as an int
        // or a double, goes in through toString without quotes.
        values << (v.typeId() == QMetaType::QString ? SqlQuote(v.toString(), db->backend()) : v.toString());
    }
    db->exec(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

// The row starts as a full day worker (monthly, pay 2090000, auto hours YES, 09:00-18:00 with a
// one-hour break). Assigning through the map then replaces those defaults or adds columns, so
// callers give only what differs.
void EmpDocumentsFixture::addEmployee(const QString& code, const QString& name, const QVariantMap& columns) {
    QVariantMap row = {{QStringLiteral("comp_cd"), QStringLiteral("C001")},
                       {QStringLiteral("emp_cd"), code},
                       {QStringLiteral("emp_nm"), name},
                       {QStringLiteral("jumin"), QStringLiteral("900101-1234567")},
                       {QStringLiteral("tel"), QStringLiteral("010-1234-5678")},
                       {QStringLiteral("addr"), QStringLiteral("서울시 종로구 1")},
                       {QStringLiteral("knmu_jangso"), QStringLiteral("본사")},
                       {QStringLiteral("upmu_desc"), QStringLiteral("생산")},
                       {QStringLiteral("jikkb"), QStringLiteral("사원")},
                       {QStringLiteral("dt_ipsa"), QStringLiteral("2026-01-02")},
                       {QStringLiteral("fdt_kye"), QStringLiteral("2026-01-02")},
                       {QStringLiteral("sdt_kye"), QStringLiteral("2026-12-31")},
                       {QStringLiteral("payment"), 2090000},
                       {QStringLiteral("knro_type"), QStringLiteral("상근제")},
                       {QStringLiteral("knro_type1"), QStringLiteral("월급제")},
                       {QStringLiteral("knro_type2"), QStringLiteral("상용")},
                       {QStringLiteral("isauto"), QStringLiteral("YES")},
                       {QStringLiteral("mon_hyu_ilsu"), 0},
                       {QStringLiteral("td1_begin"), QStringLiteral("09:00")},
                       {QStringLiteral("td1_end"), QStringLiteral("18:00")},
                       {QStringLiteral("td1_hyu"), QStringLiteral("01:00")}};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        row[it.key()] = it.value();
    insert(QStringLiteral("hx_emp"), row);
}

void EmpDocumentsFixture::addPeriod(const QString& emp, const QString& div1, const QString& div2, const QString& sno,
                                    const QString& begin, const QString& end, const QString& length) {
    // div1 is the work type or 특근, div2 the day or shift, sno the serial that orders periods of
    // the same kind, and begin, end and length are HH:MM texts.
    insert(QStringLiteral("hx_emp_hyu"), {{QStringLiteral("comp_cd"), QStringLiteral("C001")},
                                          {QStringLiteral("emp_cd"), emp},
                                          {QStringLiteral("div1"), div1},
                                          {QStringLiteral("div2"), div2},
                                          {QStringLiteral("sno"), sno},
                                          {QStringLiteral("hyu_begin"), begin},
                                          {QStringLiteral("hyu_end"), end},
                                          {QStringLiteral("hyu_sil"), length}});
}

void EmpDocumentsFixture::addPayStructure(const QString& emp, const QVariantMap& columns) {
    QVariantMap row = columns;
    // Company and employee are set after the copy, so they override any comp_cd or emp_cd passed
    // in columns.
    row[QStringLiteral("comp_cd")] = QStringLiteral("C001");
    row[QStringLiteral("emp_cd")] = emp;
    insert(QStringLiteral("hx_emppay"), row);
}

QString EmpDocumentsFixture::output(const QString& fileName) const {
    return QDir(outputFolder).filePath(fileName);
}

std::unique_ptr<TQZReadExcel> EmpDocumentsFixture::read(const QString& file, const QString& sheet) const {
    auto reader = std::make_unique<TQZReadExcel>();
    // The reader is returned even when it could not open the file; ADD_FAILURE marks the test
    // failed without stopping it, and the following reads then come back empty.
    if (!reader->Create(sheet, 1, output(file)))
        ADD_FAILURE() << "cannot open " << file.toStdString();
    return reader;
}

} // namespace nemosa::test
