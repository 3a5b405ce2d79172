/*
 * Checks the pay slip window and the transfer list window. It covers the request text each sends
 * to the report program, the row-total check that hides printing, and sending a chosen file list
 * to a messenger over a local socket. MessengerStandIn runs a QLocalServer on its own thread,
 * reads one record whose length comes from its header, keeps the bytes and writes back a four-byte
 * answer. SetUp adds two employees with January pay rows and sets the work period. TearDown clears
 * the messenger channel, since each test's channel is a local object.
 */
#include "common/Session.h"
#include "documents/payreports/LocalSocketMessenger.h"
#include "documents/payreports/ui/TfmRpt_Pay_List2.h"
#include "documents/payreports/ui/TfmRpt_Pay_List3.h"
#include "tests/documents/payreports/PayReportsFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// A messenger stand-in: takes one record on its own thread and answers with `answer`.
class MessengerStandIn : public QThread {
public:
    MessengerStandIn(const QString& path, quint32 answer) : m_path(path), m_answer(answer) {}
    // Holds the whole record, header and payload. The test reads it after wait() returns.
    QByteArray received;

protected:
    // Waits up to 10 s for one client. Returning early leaves received short, so the test's size
    // checks fail instead of hanging.
    void run() override {
        QLocalServer server;
        if (!server.listen(m_path) || !server.waitForNewConnection(10000))
            return;
        QLocalSocket* s = server.nextPendingConnection();
        // Reads until the 16-byte header is in, then until the payload length stored little-endian
        // at offset 12 has arrived too. The first condition keeps the length from being read
        // before 16 bytes are there.
        while (received.size() < 16 || received.size() < 16 + qFromLittleEndian<quint32>(received.constData() + 12)) {
            if (!s->waitForReadyRead(10000))
                return;
            received += s->readAll();
        }
        char bytes[4];
        // Sends the answer as a little-endian 32-bit value: the tests use 1 for an accepted record
        // and 0 for a refused one.
        qToLittleEndian(m_answer, bytes);
        s->write(bytes, 4);
        s->waitForBytesWritten(10000);
        // Gives the client time to close before the server goes out of scope.
        s->waitForDisconnected(2000);
    }

private:
    QString m_path;
    quint32 m_answer;
};

class PaySlipWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.addPayRows(PayReportsFixture::Employees(2), QStringLiteral("2024"), QStringLiteral("01"));
        Session().WorkYear = QStringLiteral("2024");
        Session().WorkMonth = QStringLiteral("01");
    }
    void TearDown() override { SetMessengerChannel(nullptr); }
    PayReportsFixture f;
};

} // namespace

// The window stays empty until btnActClick. No chooses PDF and Yes chooses EXCEL. The fixture's
// type3 '1' dates January pay 2023-12-25.
TEST_F(PaySlipWindowsTest, PaySlipRequestRepeatsTheKindAndEndsWithASemicolon) {
    TfmRpt_Pay_List2 w;
    w.show();
    EXPECT_EQ(w.model().rowCount(), 0); // empty until 보기
    w.btnActClick();
    EXPECT_EQ(w.model().rowCount(), 2);
    EXPECT_FALSE(w.btnPrint()->isHidden());

    f.env.messages().answer(MsgButton::No); // PDF
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptKBList2.rpt^PDF^C001;2024;01;급여;급여;2023-12-25;;^가나상사"));

    w.cDiv2()->setCurrentText(QStringLiteral("급여명세표1인"));
    f.env.messages().answer(MsgButton::Yes);
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptKBList1.rpt^EXCEL^C001;2024;01;급여;급여;2023-12-25;;^가나상사"));

    // A layout typed by the user names no report file; the program is still started.
    w.cDiv2()->setEditText(QStringLiteral("명세표3인"));
    // A typed layout maps to no file, so the request begins with '^'. All three clicks still
    // reached the launcher.
    f.env.messages().answer(MsgButton::Yes);
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("^EXCEL^C001;2024;01;급여;급여;2023-12-25;;^가나상사"));
    EXPECT_EQ(f.env.launcher().calls().size(), 3);
}

TEST_F(PaySlipWindowsTest, PaySlipRowCheckHidesPrinting) {
    // Raising E002's stored konghap by ten gives 61210 against the computed 61200, which produces
    // one message and hides btnPrint.
    f.db.exec(QStringLiteral("update hx_pay set konghap = konghap + 10 where emp_cd = 'E002'"));
    TfmRpt_Pay_List2 w;
    w.show();
    w.btnActClick();
    ASSERT_EQ(f.env.messages().texts().size(), 1);
    EXPECT_EQ(f.env.messages().texts()[0],
              QStringLiteral("급여 데이터 불일치 감지: 사원2\r\n계산된 공제합 차이: 61200 <> 61210\r\n"
                             "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!"));
    EXPECT_TRUE(w.btnPrint()->isHidden());
}

TEST_F(PaySlipWindowsTest, TransferListUsesTheMonthAsTypedForThePayDate) {
    TfmRpt_Pay_List3 w;
    w.show();
    w.btnActClick();
    EXPECT_EQ(w.model().rowCount(), 2);
    // The heading of column 3 starts with a space.
    EXPECT_EQ(w.model().headerData(3, Qt::Horizontal).toString(), QStringLiteral(" 기본월급"));
    // Abort chooses PRINT. The transfer date stays in January (2024-01-25), unlike the slip's
    // date.
    f.env.messages().answer(MsgButton::Abort);
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptKBList3.rpt^PRINT^C001;2024;01;급여;급여;2024-01-25^가나상사"));
}

TEST_F(PaySlipWindowsTest, MessengerReceivesTheFileListInUtf8) {
    QTemporaryDir folder;
    // The socket name carries the bracketed marker that the channel looks for in the folder. The
    // loop then waits up to 2 s (200 × 10 ms) for the server to create the socket.
    const QString path = folder.filePath(QStringLiteral("보루탁 [BORUTAK_CLOUD] 1"));
    MessengerStandIn messenger(path, 1);
    messenger.start();
    for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
        QThread::msleep(10);
    LocalSocketMessenger channel(folder.path());
    SetMessengerChannel(&channel);

    TfmRpt_Pay_List2 w;
    const QStringList files{QStringLiteral("/급여배포/2024-01 김철수.pdf"), QStringLiteral("/급여배포/b.pdf")};
    w.setFilePicker([&files] { return files; });
    w.btnBorutakClick();
    messenger.wait(10000);
    EXPECT_EQ(f.env.messages().lastText(), QStringLiteral("전달 완료"));
    // The payload is each path in UTF-8 followed by CRLF, then one NUL. The header carries 'UYAP'
    // at bytes 8..11 and the payload length at 12..15.
    const QByteArray payload = QStringLiteral("/급여배포/2024-01 김철수.pdf\r\n/급여배포/b.pdf\r\n").toUtf8() + QByteArray(1, '\0');
    ASSERT_EQ(messenger.received.size(), 16 + payload.size());
    EXPECT_EQ(messenger.received.mid(8, 4), QByteArray("UYAP"));
    EXPECT_EQ(qFromLittleEndian<quint32>(messenger.received.constData() + 12), quint32(payload.size()));
    EXPECT_EQ(messenger.received.mid(16), payload);
}

// With no socket in the folder, the command stops before the file picker runs and asks the user to
// start the messenger.
TEST_F(PaySlipWindowsTest, MessengerMissingOrRefusing) {
    QTemporaryDir folder;
    LocalSocketMessenger channel(folder.path());
    SetMessengerChannel(&channel);
    TfmRpt_Pay_List2 w;
    bool asked = false;
    w.setFilePicker([&asked] {
        asked = true;
        return QStringList{QStringLiteral("/a.pdf")};
    });
    w.btnBorutakClick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(f.env.messages().lastText(),
              QStringLiteral("보루탁 [BORUTAK_CLOUD] 창을 찾을 수 없습니다. 먼저 보루탁을 실행하세요."));

    const QString path = folder.filePath(QStringLiteral("x [BORUTAK_CLOUD]"));
    // An answer of 0 is reported as a refused transfer, and it comes after the files were picked.
    MessengerStandIn refusing(path, 0);
    refusing.start();
    for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
        QThread::msleep(10);
    w.btnBorutakClick();
    refusing.wait(10000);
    EXPECT_TRUE(asked);
    EXPECT_EQ(f.env.messages().lastText(), QStringLiteral("전달 실패(WM_COPYDATA 수신 거부)."));

    // Cancelling the file choice ends the command silently.
    const int shown = int(f.env.messages().texts().size());
    // A file named with the marker lets the command pass the messenger check. The empty file
    // choice then adds no message, so the count stays the same.
    QFile marker(folder.filePath(QStringLiteral("y [BORUTAK_CLOUD]")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    w.setFilePicker([] { return QStringList(); });
    w.btnBorutakClick();
    EXPECT_EQ(f.env.messages().texts().size(), shown);
}
