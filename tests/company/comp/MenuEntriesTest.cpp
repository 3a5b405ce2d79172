/*
 * Checks that RegisterWorkWindows registers the company menu entries by name, each creating a
 * dialog with the expected title (the calendar entry's dialog is titled Calendar). Also checks
 * that MainToolButtons includes a 회사등록 button that opens the 회사등록 entry.
 */
#include "app/WorkWindowRegistry.h"
#include "app/MenuTree.h"
#include "tests/company/comp/QtPrinters.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

using namespace nemosa;

// The menu entries and the company tool button open the company set-up windows.
TEST(CompanyMenuEntriesTest, EntriesOpenTheirWindows) {
    WorkWindowRegistry registry;
    RegisterWorkWindows(registry);
    const QStringList entries = {QStringLiteral("회사등록"), QStringLiteral("메모장"), QStringLiteral("달력관리")};
    const QStringList titles = {QStringLiteral("회사등록"), QStringLiteral("메모장"), QStringLiteral("Calendar")};
    for (int i = 0; i < entries.size(); ++i) {
        // The unique_ptr deletes each dialog, which is created with no parent.
        std::unique_ptr<QDialog> w(registry.create(entries[i], nullptr));
        ASSERT_TRUE(w) << entries[i].toStdString();
        EXPECT_EQ(w->windowTitle(), titles[i]);
    }
    bool toolButton = false;
    for (const ToolButtonDef& def : MainToolButtons())
        toolButton = toolButton || (def.caption == QStringLiteral("회사등록") && def.entry == QStringLiteral("회사등록"));
    EXPECT_TRUE(toolButton);
}
