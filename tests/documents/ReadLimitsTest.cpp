/*
 * Checks the size and content limits of the readers and the workbook writer. CSV input beyond 200
 * columns or 100000 rows is rejected with no rows kept. TQZReadExcel refuses a sheet whose used
 * cells reach the far corner of the grid, and a zip entry declaring a huge uncompressed size is
 * not unpacked. Control characters are dropped when a sheet is saved. The zip is assembled byte by
 * byte so that its declared sizes can disagree with its data.
 */
#include "documents/CsvReader.h"
#include "documents/TQZReadExcel.h"
#include "documents/workbook/Workbook.h"
#include "documents/workbook/Worksheet.h"
#include "documents/workbook/ZipPackage.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Zip header fields are little-endian, so both helpers append bytes in that order.
void Put16(QByteArray& b, quint16 v) {
    char le[2];
    qToLittleEndian(v, le);
    b.append(le, 2);
}

void Put32(QByteArray& b, quint32 v) {
    char le[4];
    qToLittleEndian(v, le);
    b.append(le, 4);
}

// A zip of one deflated entry whose headers declare an uncompressed size it does not have.
QByteArray ZipDeclaring(const QByteArray& name, quint32 declaredSize) {
    const QByteArray data("\x03\x00", 2); // an empty deflate stream
    QByteArray zip;
    // Local file header: version 20, no flags, method 8 (deflate), CRC 0 as for empty content, the
    // true compressed size of 2, then the declared uncompressed size.
    Put32(zip, 0x04034b50);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, 8);
    Put16(zip, 0);
    Put16(zip, 0x21);
    Put32(zip, 0);
    Put32(zip, quint32(data.size()));
    Put32(zip, declaredSize);
    Put16(zip, quint16(name.size()));
    Put16(zip, 0);
    zip += name + data;
    // The central directory repeats the same sizes and points back to the local header at offset
    // 0.
    const quint32 central = quint32(zip.size());
    Put32(zip, 0x02014b50);
    Put16(zip, 20);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, 8);
    Put16(zip, 0);
    Put16(zip, 0x21);
    Put32(zip, 0);
    Put32(zip, quint32(data.size()));
    Put32(zip, declaredSize);
    Put16(zip, quint16(name.size()));
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, 0);
    Put32(zip, 0);
    zip += name;
    // For the name a.xml this is 46 fixed bytes plus 5 name bytes, 51, after a local part of 30 +
    // 5 + 2 = 37 bytes.
    const quint32 centralSize = quint32(zip.size()) - central;
    // End record: one entry on this disk and in all, then the directory's size and offset, and no
    // comment.
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, centralSize);
    Put32(zip, central);
    Put16(zip, 0);
    return zip;
}

TEST(ReadLimits, CsvBeyondTheRowsOrColumnsOfAnEmployeeListIsRefusedWhole) {
    // A line of 200000 commas has 200001 fields, and a 201-field header line is also too wide.
    // 100001 lines overflow the row limit, and the message names the line where that happened.
    const struct {
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {QByteArray(200000, ','), "열이 200개를 넘습니다"},
        {QByteArray("a") + QByteArray(200, ',') + "\n", "열이 200개를 넘습니다"},
        {QByteArray("1,2\n").repeated(100001), "100001번째 줄에서 행이 100000개를 넘습니다"},
    };
    for (const auto& c : cases) {
        CsvReader csv;
        EXPECT_FALSE(csv.parse(c.bytes)) << c.says;
        // Rejection is whole: no rows survive from before the limit was hit.
        EXPECT_TRUE(csv.rows().isEmpty());
        EXPECT_TRUE(csv.error().contains(QString::fromUtf8(c.says))) << csv.error().toStdString();
    }
    // The largest that is still an employee list reads.
    CsvReader csv;
    // Exactly 200 header fields and 1 + 99999 lines reach both limits without passing them.
    EXPECT_TRUE(csv.parse(QByteArray("x") + QByteArray(199, ',') + "\n" + QByteArray("1\n").repeated(99999)));
    EXPECT_EQ(csv.rows().size(), 100000);
    EXPECT_EQ(csv.rows()[0].size(), 200);
}

TEST(ReadLimits, ASheetWrittenFarOutIsRefusedWithAMessage) {
    test::ScriptedEnvironment env;
    const QString path = env.path(QStringLiteral("far.xlsx"));
    {
        xlsx::Workbook book;
        book.createBlank({QStringLiteral("자료입력")});
        book.sheetAt(0)->setText(1, 1, QStringLiteral("성명"));
        // This is the last cell of the xlsx grid, so the used range spans the whole sheet.
        book.sheetAt(0)->setText(1048576, 16384, QStringLiteral("x"));
        ASSERT_TRUE(book.save(path)) << book.error().toStdString();
    }
    TQZReadExcel reader;
    EXPECT_FALSE(reader.Create(QStringLiteral("자료입력"), 1, path));
    EXPECT_FALSE(reader.isReady());
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("1048576행 16384열까지")))
        << env.messages().lastText().toStdString();
}

TEST(ReadLimits, AZipEntryDeclaringGigabytesIsNotUnpacked) {
    test::ScriptedEnvironment env;
    const QString path = env.path(QStringLiteral("bomb.xlsx"));
    WriteFile(path, ZipDeclaring("xl/worksheets/sheet1.xml", 0xFFFFFFF0u));
    xlsx::ZipPackage zip;
    // 0xFFFFFFF0 declares nearly 4 GiB for two bytes of data.
    EXPECT_FALSE(zip.load(path));
    EXPECT_TRUE(zip.error().contains(QStringLiteral("너무 큽니다"))) << zip.error().toStdString();

    TQZReadExcel reader;
    EXPECT_FALSE(reader.Create(QStringLiteral("자료입력"), 1, path));
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("너무 큽니다")));

    // The same package declaring its true size opens.
    WriteFile(path, ZipDeclaring("a.xml", 0));
    EXPECT_TRUE(zip.load(path)) << zip.error().toStdString();
}

// BEL, ESC and U+FFFF are not allowed in XML 1.0 and must be gone after a save and reopen, while
// newline and tab, which XML allows, survive.
TEST(ReadLimits, ControlCharactersNeverReachASavedSheet) {
    test::ScriptedEnvironment env;
    const QString path = env.path(QStringLiteral("ctl.xlsx"));
    {
        xlsx::Workbook book;
        book.createBlank({QStringLiteral("자료입력")});
        book.sheetAt(0)->setText(1, 1, QStringLiteral("벨\a이스케이프\x1b 끝\uFFFF"));
        book.sheetAt(0)->setText(2, 1, QStringLiteral("두 줄\n\t탭"));
        ASSERT_TRUE(book.save(path));
    }
    xlsx::Workbook again;
    ASSERT_TRUE(again.open(path)) << again.error().toStdString();
    EXPECT_EQ(again.sheetAt(0)->text(1, 1), QStringLiteral("벨이스케이프 끝"));
    EXPECT_EQ(again.sheetAt(0)->text(2, 1), QStringLiteral("두 줄\n\t탭"));
}

} // namespace
