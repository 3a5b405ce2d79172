// In process the data service hands rows to the slots without their JSON and XML texts: the slot
// must hold exactly what the texts of the envelope give, and a change request must store the same
// rows.
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/JsonRows.h"
#include "data/TMidServerService.h"
#include "data/RecordsetXml.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Ordered by key, so the rows come in the same order whichever way the table is opened.
const QString Select = QStringLiteral("select * from t_kinds order by k");

class DirectRows : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override {
        // Builds two identical tables with the same four rows. One is changed in process and the
        // other through the envelope of texts, and their stored contents are compared afterwards.
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
        // amount takes the backend's real type from realType(), so the same statement creates the
        // table on both backends.
        for (const char* t : {"t_kinds", "t_kinds2"})
            db->exec(QStringLiteral("create table %1 (k varchar(10) not null primary key, nm varchar(40), "
                                    "amount %2, cnt integer, memo text, state_chk integer default 0)")
                         .arg(QLatin1String(t), db->realType()));
        for (const char* t : {"t_kinds", "t_kinds2"}) {
            const QString table = QLatin1String(t);
            // The rows hold awkward values: a doubled quote and a backslash, NULL text and number,
            // a real with no exact double, an empty text, padding blanks and an embedded line
            // break.
            db->exec(QStringLiteral("insert into %1 values ('A1', '김철수', 2090000, 3, 'O''Brien \\ 메모', 0)").arg(table));
            db->exec(QStringLiteral("insert into %1 values ('A2', NULL, 0.30000000000000004, NULL, '', 0)").arg(table));
            db->exec(QStringLiteral("insert into %1 values ('A3', '', NULL, -7, NULL, 0)").arg(table));
            db->exec(QStringLiteral("insert into %1 values ('A4', '  공백 ', 1234567.891, 0, '줄1\n줄2', 0)").arg(table));
        }
    }
    // Clears both slot registries before the database goes, so the next test starts with empty
    // slots.
    void TearDown() override {
        AdoSets().clear();
        LayoutSets().clear();
        db.reset();
    }

    // The open as a caller outside the process gets it: the envelope of texts, unpacked.
    DataSet& openThroughTexts(int slot, const QString& sql) {
        // Resets the slot before the open, so the open fills it afresh.
        AdoSets().replace(slot);
        TMidServerService service;
        QVariant out;
        // Request code 1 carries the select and the slot; the handshake must return a positive
        // result.
        EXPECT_GT(service.DoHandshake(Session().StoredConnText, QStringLiteral("t"), QString(), QStringLiteral("."),
                                      QVariantList{1, sql, 0, 0, slot, 0}, out),
                  0);
        const QVariantList result = out.toList();
        EXPECT_EQ(result.value(1).metaType().id(), QMetaType::QString); // texts, not rows
        // ProcessResult unpacks the texts into the slot as an outside caller would, and the data
        // set now at that slot is returned.
        ProcessResult(result);
        return *AdoSets().at(slot);
    }

    // Renders a data set as comparable lines: one per field with its name, type number, size and
    // auto-increment flag, then one per row with each cell's variant type name and text, or null
    // for an invalid value. A type difference such as integer against double therefore shows up
    // even where the texts agree.
    static QStringList contents(const DataSet& ds) {
        QStringList out;
        for (const FieldDef& f : ds.Fields())
            out << QStringLiteral("%1:%2:%3:%4").arg(f.name).arg(int(f.type)).arg(f.size).arg(f.autoIncrement);
        for (int r = 0; r < ds.RecordCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < ds.FieldCount(); ++f) {
                const QVariant v = ds.ValueAt(r, f);
                cells << (v.isValid() ? QStringLiteral("%1=%2").arg(QLatin1String(v.typeName()), v.toString())
                                      : QStringLiteral("null"));
            }
            out << cells.join(u'|');
        }
        return out;
    }

    // On SQLite the storage class of each value column is appended, because SQLite keeps whatever
    // type is written and equal texts could hide different classes. On PostgreSQL nothing is
    // added.
    QStringList stored(const QString& table) const {
        const QString types = GetParam() == schema::Backend::Sqlite
                                  ? QStringLiteral(", typeof(nm), typeof(amount), typeof(cnt), typeof(memo)")
                                  : QString();
        return db->rows(QStringLiteral("select k, nm, amount, cnt, memo, state_chk%1 from %2 order by k").arg(types, table));
    }

    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
};

// Slot 40 is filled directly by TableRead and slot 41 through the texts. Fields, rows and the
// layout slots of both must match line for line.
TEST_P(DirectRows, AnOpenFillsTheSlotAsTheEnvelopeTextsDo) {
    GlobalTable().TableRead(Select, QStringLiteral("t_kinds"), nullptr, 40);
    const DataSet& direct = *AdoSets().at(40);
    const DataSet& texts = openThroughTexts(41, Select);
    ASSERT_EQ(direct.RecordCount(), 4);
    EXPECT_EQ(contents(direct), contents(texts));
    EXPECT_EQ(contents(*LayoutSets().at(40)), contents(*LayoutSets().at(41)));
    // A query without rows still brings its layout; a failing one leaves the slot closed.
    GlobalTable().TableRead(QStringLiteral("select * from t_kinds where k = 'none'"), QString(), nullptr, 42);
    // Six columns: k, nm, amount, cnt, memo and state_chk.
    EXPECT_EQ(AdoSets().at(42)->FieldCount(), 6);
    EXPECT_EQ(AdoSets().at(42)->RecordCount(), 0);
    GlobalTable().TableRead(QStringLiteral("select * from t_missing"), QString(), nullptr, 43);
    EXPECT_FALSE(AdoSets().at(43)->Active());
}

TEST_P(DirectRows, AChangeRequestStoresWhatTheEnvelopeTextsStore) {
    // The same edits on both tables: in process through FuncSave, and as texts through the envelope.
    auto edit = [](DataSet& ds) {
        // A1 gets a quoted name and 0.1 + 0.2, a double that is not exactly 0.3. A3 loses its
        // count and its name. B1 and B2 are appended with only some fields set.
        ds.Locate(QStringLiteral("k"), QStringLiteral("A1"));
        ds.SetValue(QStringLiteral("nm"), QStringLiteral("고친 '이름'"));
        ds.SetValue(QStringLiteral("amount"), 0.1 + 0.2);
        ds.Post();
        ds.Locate(QStringLiteral("k"), QStringLiteral("A3"));
        ds.SetValue(QStringLiteral("cnt"), QVariant());
        ds.SetValue(QStringLiteral("nm"), QVariant());
        ds.Post();
        ds.Append();
        ds.SetValue(QStringLiteral("k"), QStringLiteral("B1"));
        ds.SetValue(QStringLiteral("amount"), 2500000);
        ds.SetValue(QStringLiteral("memo"), QStringLiteral("back\\slash"));
        ds.Post();
        ds.Append();
        ds.SetValue(QStringLiteral("k"), QStringLiteral("B2"));
        ds.SetValue(QStringLiteral("cnt"), 12);
        ds.Post();
    };
    GlobalTable().TableRead(Select, QStringLiteral("t_kinds"), nullptr, 40);
    edit(*AdoSets().at(40));
    // The in-process save of slot 40 against t_kinds.
    GlobalTable().FuncSave(40, Select, QString(), QStringLiteral("t_kinds"), 0);

    DataSet& other = openThroughTexts(41, QStringLiteral("select * from t_kinds2 order by k"));
    // The hook is set before the edits, so each of their posts goes through it. Only rows whose
    // state_chk is '1' or '2' pass the filter below, ordered by state_chk, and only those rows are
    // sent.
    other.SetBeforePost(&TQZTable::ADODataSetBeforePost);
    edit(other);
    other.SetFilter(QStringLiteral("state_chk = '1' OR state_chk = '2'"));
    other.SetIndexFieldNames(QStringLiteral("state_chk"));
    other.SetFiltered(true);
    TMidServerService service;
    QVariant out;
    // Request code 2 carries the table t_kinds2, the layout as XML from the layout slot and the
    // filtered rows as JSON. An empty second element in the answer means no statement failed.
    ASSERT_GT(service.DoHandshake(Session().StoredConnText, QStringLiteral("t"), QString(), QStringLiteral("."),
                                  QVariantList{2, 2, QStringLiteral("t_kinds2"), RecordsetToXml(*LayoutSets().at(41)),
                                               0, DataSetToJson(other)},
                                  out),
              0);
    EXPECT_TRUE(out.toList().value(1).toString().isEmpty()) << out.toList().value(1).toString().toStdString();

    // No message reached the user during either save.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    // The four seeded rows plus B1 and B2.
    EXPECT_EQ(stored(QStringLiteral("t_kinds")).size(), 6);
    EXPECT_EQ(stored(QStringLiteral("t_kinds")), stored(QStringLiteral("t_kinds2")));
    // The quote and the backslash reach the table unchanged on both paths. B1's name was never set
    // and comes back empty.
    EXPECT_EQ(db->rows(QStringLiteral("select nm, memo from t_kinds where k in ('A1', 'B1') order by k")),
              (QStringList{QStringLiteral("고친 '이름'|O'Brien \\ 메모"), QStringLiteral("|back\\slash")}));
    // A missing text is stored as an empty text, a missing number as NULL.
    EXPECT_EQ(db->rows(QStringLiteral("select count(*) from t_kinds where k = 'A3' and nm = '' and cnt is null")),
              QStringList{QStringLiteral("1")});
}

// Saves one edit, one refused append and another edit while a filter hides every row but A4.
TEST_P(DirectRows, ASaveSendsNewRowsFirstAndKeepsTheCurrentRow) {
    GlobalTable().TableRead(Select, QStringLiteral("t_kinds"), nullptr, 40);
    DataSet& ds = *AdoSets().at(40);
    ds.Locate(QStringLiteral("k"), QStringLiteral("A2"));
    ds.SetValue(QStringLiteral("nm"), QStringLiteral("바뀜"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("k"), QStringLiteral("A1")); // refused: the key is stored already
    ds.Post();
    ds.Locate(QStringLiteral("k"), QStringLiteral("A4"));
    ds.SetValue(QStringLiteral("nm"), QStringLiteral("또 바뀜"));
    ds.Post();
    ds.SetFilter(QStringLiteral("k = 'A4'"));
    ds.SetFiltered(true);

    GlobalTable().FuncSave(40, Select, QString(), QStringLiteral("t_kinds"), 0);
    // Positions among the rows sent: the new row first, then the changed ones in stored order.
    EXPECT_EQ(LastApplyFailedRows(), QList<int>{0});
    EXPECT_EQ(db->rows(QStringLiteral("select nm from t_kinds where k in ('A2', 'A4') order by k")),
              (QStringList{QStringLiteral("바뀜"), QStringLiteral("또 바뀜")}));
    // After the save the filter is gone and all five rows are visible, the refused append among
    // them, and the current row is still A4.
    EXPECT_TRUE(ds.Filter().isEmpty());
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.Text(QStringLiteral("k")), QStringLiteral("A4"));
}

// Runs each test once per backend, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, DirectRows, ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres),
                         BackendName);

} // namespace
