// Rules the declarations must keep whatever backend they are created on.
#include "data/schema/Schema.h"

#include <gtest/gtest.h>

namespace nemosa::test {
namespace {

using schema::ColumnType;

// For every declared table, the primary key columns lead in key order. state_chk appears exactly
// once, as the last Integer column with default "0", when editedByWrapper is set, and is absent
// otherwise.
TEST(SchemaDeclarationTest, KeysComeFirstInKeyOrderAndMarkerComesLast) {
    for (const auto& table : schema::Tables()) {
        SCOPED_TRACE(table.name.toStdString());
        const QStringList names = table.columnNames();
        EXPECT_EQ(names.mid(0, table.primaryKey.size()), table.primaryKey);
        EXPECT_EQ(names.count(QStringLiteral("state_chk")), table.editedByWrapper ? 1 : 0);
        if (table.editedByWrapper) {
            const auto& last = table.columns.constLast();
            EXPECT_EQ(last.name, QStringLiteral("state_chk"));
            EXPECT_EQ(last.type, ColumnType::Integer);
            EXPECT_EQ(last.defaultValue, QStringLiteral("0"));
        }
        QStringList unique = names;
        // removeDuplicates returns how many entries it dropped, so 0 means every column name is
        // distinct.
        EXPECT_EQ(unique.removeDuplicates(), 0);
    }
}

// Gathers every primary key, foreign key and index column of each table; each must be declared,
// and each Text one must have a positive width.
TEST(SchemaDeclarationTest, IndexedColumnsAreBoundedTextsOrNumbers) {
    // SQL Server cannot index unbounded text, and key constraints need an index.
    for (const auto& table : schema::Tables()) {
        QStringList indexed = table.primaryKey;
        for (const auto& fk : table.foreignKeys) {
            indexed << fk.columns;
            const schema::TableDef* target = schema::FindTable(fk.refTable);
            ASSERT_NE(target, nullptr) << table.name.toStdString();
            // A foreign key must name exactly the referenced table's primary key columns, in the
            // same order.
            EXPECT_EQ(target->primaryKey, fk.refColumns) << table.name.toStdString();
            // Compares addresses, so this holds only while FindTable points into the sequence
            // Tables() returns, where an earlier entry is created first.
            EXPECT_LT(target, &table) << "referenced table is created first: " << table.name.toStdString();
        }
        for (const auto& ix : table.indexes)
            indexed << ix.columns;
        for (const auto& name : indexed) {
            const schema::Column* c = table.column(name);
            ASSERT_NE(c, nullptr) << table.name.toStdString() << "." << name.toStdString();
            if (c->type == ColumnType::Text) {
                EXPECT_GT(c->width, 0) << table.name.toStdString() << "." << name.toStdString();
            }
        }
    }
}

TEST(SchemaDeclarationTest, EveryTableAndViewTheWindowsNameIsDeclared) {
    for (const char* name : {"hx_comp", "hx_payitem", "hx_cal", "hx_emp", "hx_emppay", "hx_emp_hyu", "hx_kntae", "hx_pay",
                             "hx_member", "cm_login", "hx_labor", "cm_excel", "hx_read"})
        EXPECT_NE(schema::FindTable(QString::fromLatin1(name).toUpper()), nullptr) << name;
    for (const char* name : {"hv_member", "hv_emp", "hv_comp", "hv_emp_hyu", "vhx_kntae"})
        EXPECT_NE(schema::FindView(QLatin1String(name)), nullptr) << name;
    // The password column must hold at least 255 characters.
    EXPECT_GE(schema::FindTable(QStringLiteral("hx_member"))->column(QStringLiteral("pwd"))->width, 255)
        << "room for a salted slow hash";
}

} // namespace
} // namespace nemosa::test
