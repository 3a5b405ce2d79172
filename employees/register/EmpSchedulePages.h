#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace nemosa {

class EmpFormBuilder;

/// The three schedule pages of the register ("상근제", "2교대제", "3교대제"), one shown at a time.
class EmpSchedulePages : public QWidget {
    Q_OBJECT
public:
    /// `emp` binds to the employee (slot 12), `pay` to the pay-structure row (slot 34).
    EmpSchedulePages(EmpFormBuilder& emp, EmpFormBuilder& pay, QWidget* parent);

    /// Shows the page of a work type (the day-work page for an unknown one).
    void showPage(const QString& workType);
    QString shownPage() const;
    QStackedWidget* stack() const { return m_stack; }

    /// The plain night-hours box of a work type (not bound; copied into knro_ya on save).
    QLineEdit* nightBox(const QString& workType) const;
    void setNightHours(const QString& text);

    void setSaturdayShown(bool shown);
    void setHolidayRowShown(bool shown);
    /// "시급제": rate panels shown, night boxes of the shift pages hidden in favour of the night-break
    /// choice; other pay kinds the reverse.
    void applyPayKind(const QString& payKind);
    /// Shift pages: the days-off box only while "주휴일근로여부" is "YES".
    void applyRestDayWork(const QString& ishyu);
    void setAllowanceCaption(const QString& text);

    /// The first start box of a work type.
    QLineEdit* firstStartBox(const QString& workType) const;
    /// Every start and end box with its field name.
    const QList<QLineEdit*>& timeBoxes() const { return m_timeBoxes; }

signals:
    void breakDetailsRequested(const QString& field, const QString& div1, const QString& div2);
    void specialWorkRequested();
    void bulkEntryRequested();

private:
    struct TimeRow {
        QLineEdit* begin;
        QLineEdit* end;
        QLineEdit* brk;
        QPushButton* details;
    };
    /// Start, end and break boxes of one day or shift with its "세부" button.
    TimeRow timeRow(EmpFormBuilder& emp, QWidget* page, const QString& prefix, const QString& workType,
                    const QString& div2);
    QWidget* dayPage(EmpFormBuilder& emp, EmpFormBuilder& pay);
    QWidget* shiftPage(EmpFormBuilder& emp, const QString& workType, const QStringList& prefixes,
                       const QStringList& captions, const QStringList& rows);
    QWidget* ratePanel(EmpFormBuilder& emp);
    QPushButton* bulkButton(QWidget* parent);

    QStackedWidget* m_stack;
    QList<QPushButton*> m_pageButtons;
    QList<QLineEdit*> m_nightBoxes; ///< 상근제, 2교대제, 3교대제
    QList<QWidget*> m_saturdayRow;
    QList<QWidget*> m_holidayRow;
    QList<QWidget*> m_ratePanels;
    QList<QWidget*> m_shiftNight;      ///< night-hours caption and box of the shift pages
    QList<QWidget*> m_shiftNightBreak; ///< "야간휴게시간적용" caption and choice
    QList<QWidget*> m_shiftDaysOff;    ///< "약정월간휴무회수" caption and box
    QList<QLineEdit*> m_timeBoxes;
    QList<QLineEdit*> m_firstStart;
    QLabel* m_allowance = nullptr;
};

} // namespace nemosa
