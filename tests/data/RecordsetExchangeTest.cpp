/*
 * Round-trips data sets through the rowset XML and the JSON row texts, checking that layouts,
 * Korean text, quotes, markup characters, line breaks, nulls and numbers come back as they went
 * out. Sample builds a two-row set with an auto-increment key and a field of each kind. ExpectSame
 * compares the layouts and each cell's text and null state. The XML reader is also given a rowset
 * written elsewhere, and both readers are given broken input that must throw InputError.
 */
#include "common/Errors.h"
#include "data/JsonRows.h"
#include "data/RecordsetXml.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// Row 1 carries every character that needs escaping in XML or JSON and a repeating fraction; row 2
// has nulls in memo and dt_ipsa.
std::unique_ptr<DataSet> Sample() {
    auto ds = std::make_unique<DataSet>();
    FieldDef seq{QStringLiteral("seq"), FieldType::Integer};
    seq.autoIncrement = true;
    ds->SetFields({seq,
                   {QStringLiteral("emp_nm"), FieldType::Text, 50},
                   {QStringLiteral("memo"), FieldType::Text, 0},
                   {QStringLiteral("pay"), FieldType::Number},
                   {QStringLiteral("dt_ipsa"), FieldType::DateTime},
                   {QStringLiteral("state_chk"), FieldType::Integer}});
    ds->Open();
    ds->AppendRecord({1, QStringLiteral("O'Brien \"홍길동\""), QStringLiteral("기본급 <10%> & 주휴수당\n둘째 줄"),
                      7.33333333333333, QDateTime(QDate(2024, 7, 1), QTime(9, 30)), 0});
    ds->AppendRecord({2, QStringLiteral("이영희"), QVariant(), 0.0, QVariant(), 1});
    return ds;
}

// Compares field names and types, each cell's text and whether each cell is null. Sizes and
// auto-increment are checked by the callers.
void ExpectSame(const DataSet& a, const DataSet& b) {
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    ASSERT_EQ(a.RecordCount(), b.RecordCount());
    for (int f = 0; f < a.FieldCount(); ++f) {
        EXPECT_EQ(a.FieldAt(f).name, b.FieldAt(f).name);
        EXPECT_EQ(int(a.FieldAt(f).type), int(b.FieldAt(f).type)) << a.FieldAt(f).name.toStdString();
        for (int r = 0; r < a.RecordCount(); ++r) {
            EXPECT_EQ(a.TextAt(r, f), b.TextAt(r, f)) << a.FieldAt(f).name.toStdString();
            EXPECT_EQ(a.ValueAt(r, f).isValid(), b.ValueAt(r, f).isValid());
        }
    }
}

} // namespace

TEST(RecordsetXml, RoundTripKeepsLayoutRowsKoreanAndQuotes) {
    auto ds = Sample();
    const QString xml = RecordsetToXml(*ds);
    // Column elements carry the base column last and the size last, as readers that cut at blanks expect.
    EXPECT_TRUE(xml.contains(QStringLiteral("rs:basecolumn=\"emp_nm\">"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("dt:type=\"string\" dt:maxLength=\"50\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<s:AttributeType name")));
    DataSet back;
    XmlToDataSet(xml, back);
    ExpectSame(*ds, back);
    // The sizes come back from dt:maxLength: 50 stays 50 and 0 stays 0.
    EXPECT_EQ(back.FieldAt(1).size, 50);
    EXPECT_EQ(back.FieldAt(2).size, 0);
    EXPECT_TRUE(back.FieldAt(0).autoIncrement);

    DataSet layoutOnly;
    // LayoutToXml writes the columns alone, so reading it back gives six fields and no row.
    XmlToDataSet(LayoutToXml(ds->Fields()), layoutOnly);
    EXPECT_EQ(layoutOnly.FieldCount(), 6);
    EXPECT_EQ(layoutOnly.RecordCount(), 0);
}

// The datatype names money and int map to Number and Integer, and &apos; inside an attribute is
// read as a quote.
TEST(RecordsetXml, LayoutTypesOfAForeignRecordset) {
    const QString xml = QStringLiteral(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'>"
        "<s:ElementType name='row' content='eltOnly'>"
        "<s:AttributeType name='emp_nm' rs:number='1' rs:basecolumn='emp_nm'><s:datatype dt:type='string' dt:maxLength='50'/></s:AttributeType>"
        "<s:AttributeType name='amt' rs:number='2' rs:basecolumn='amt'><s:datatype dt:type='money' dt:maxLength='8'/></s:AttributeType>"
        "<s:AttributeType name='cnt' rs:number='3' rs:basecolumn='cnt'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>"
        "</s:ElementType></s:Schema><rs:data><z:row emp_nm='김&apos;철수' amt='12.5' cnt='3'/></rs:data></xml>");
    DataSet ds;
    XmlToDataSet(xml, ds);
    ASSERT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(ds.FieldAt(0).type, FieldType::Text);
    EXPECT_EQ(ds.FieldAt(0).size, 50);
    EXPECT_EQ(ds.FieldAt(1).type, FieldType::Number);
    EXPECT_EQ(ds.FieldAt(2).type, FieldType::Integer);
    EXPECT_EQ(ds.Text(QStringLiteral("emp_nm")), QStringLiteral("김'철수"));
    EXPECT_DOUBLE_EQ(ds.Number(QStringLiteral("amt")), 12.5);
    // A schema cut off in the middle throws InputError.
    EXPECT_THROW(XmlToDataSet(QStringLiteral("<xml><s:Schema>"), ds), InputError);
}

TEST(JsonRows, RoundTripKoreanQuotesNullsAndNumbers) {
    auto ds = Sample();
    const QString json = DataSetToJson(*ds);
    EXPECT_TRUE(json.startsWith(QStringLiteral("[{")));
    EXPECT_TRUE(json.contains(QStringLiteral("\"emp_nm\":\"O'Brien \\\"홍길동\\\"\"")));
    // CloneLayout gives the same fields without rows, to read the JSON back into.
    auto back = ds->CloneLayout();
    JsonToDataSet(json, *back);
    ExpectSame(*ds, *back);
    // A set without rows is written as an empty text, not as an empty array.
    EXPECT_EQ(DataSetToJson(*ds->CloneLayout()), QString());
}

// Member names match fields regardless of case, so EMP_CD fills emp_cd. Unknown members are
// ignored, a missing member leaves its cell null, and "1,500" is read as the number 1500.
TEST(JsonRows, MembersMatchFieldsByNameAndBadTextIsAnError) {
    DataSet ds;
    ds.SetFields({{QStringLiteral("emp_cd"), FieldType::Text}, {QStringLiteral("pay"), FieldType::Number}});
    ds.Open();
    JsonToDataSet(QStringLiteral("[{\"EMP_CD\":\"A1\",\"other\":5},{\"pay\":\"1,500\"},{\"emp_cd\":\"B\",\"pay\":2}]"), ds);
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.TextAt(0, 0), QStringLiteral("A1"));
    EXPECT_FALSE(ds.ValueAt(0, 1).isValid());
    EXPECT_DOUBLE_EQ(ds.ValueAt(1, 1).toDouble(), 1500.0);
    // A tiny row is still a row.
    JsonToDataSet(QStringLiteral("[{\"pay\":1}]"), ds);
    // Each call appends to the rows already there: 3 plus 1 gives 4.
    EXPECT_EQ(ds.RecordCount(), 4);
    // Truncated JSON and an object in place of an array both throw.
    EXPECT_THROW(JsonToDataSet(QStringLiteral("[{\"emp_cd\":"), ds), InputError);
    EXPECT_THROW(JsonToDataSet(QStringLiteral("{\"emp_cd\":1}"), ds), InputError);
}
