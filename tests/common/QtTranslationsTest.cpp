#include "common/QtTranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

bool HasHangul(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

} // namespace

// Qt's own standard buttons speak Korean once the translations are installed at start-up.
TEST(QtTranslations, StandardButtonsAreKorean) {
    ASSERT_FALSE(InstallQtKoreanTranslations().isEmpty()) << "qtbase_ko.qm (qt6-translations-l10n) not found";
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                         QDialogButtonBox::Cancel);
    for (const auto which : {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Ok,
                             QDialogButtonBox::Cancel}) {
        const QString text = box.button(which)->text();
        EXPECT_TRUE(HasHangul(text)) << text.toStdString();
    }
    // A second call keeps the one translator.
    EXPECT_EQ(InstallQtKoreanTranslations(), InstallQtKoreanTranslations());
}
