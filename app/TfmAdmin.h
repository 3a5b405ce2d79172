#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace nemosa {

class DataSetModel;

/// The administrator window ("기타관리"): read-only lists of members, logins, companies, and the
/// employees and pay rows of the company chosen in the companies list. Only for grade 1.
class TfmAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TfmAdmin(QWidget* parent = nullptr);

    /// Refuses to run for a member whose grade is not 1 ("해당 권한이 없습니다.").
    int exec() override;

    QTabWidget* PC1 = nullptr;
    QPushButton* Button1 = nullptr; ///< "Action"
    QPushButton* Button2 = nullptr; ///< "Close"
    QTableView* grid(int tab) const { return m_grids.value(tab); }
    QLabel* countLabel(int tab) const { return m_counts.value(tab); }
    DataSetModel* model(int tab) const { return m_models.value(tab); }

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static bool Permitted();

    QList<QTableView*> m_grids;
    QList<QLabel*> m_counts;
    QList<DataSetModel*> m_models;
};

} // namespace nemosa
