#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace nemosa {

class DataSet;
class DataSetModel;

/// The lookup dialog: a pick list over a table with an optional filter and a search value. The
/// rows land in slot 31; the user narrows the position by typing and picks a row.
class TFindFormRem : public QDialog {
    Q_OBJECT
public:
    explicit TFindFormRem(QWidget* parent = nullptr);

    /// Builds and opens the query, positions and sizes the window. GridTitles: one title per shown
    /// column (a single title: the first column only, and the result is that column's text).
    void CreateForm(const QString& FormTitle, const QStringList& GridTitles, int X_Position, int Y_Position,
                    const QString& ViewTable, const QString& ViewField, const QString& FilterValue,
                    const QString& IndexField, const QString& FindValue, bool LikeModal);

    /// The select CreateForm ran.
    QString sql() const { return m_sql; }
    int RowCount() const;
    /// The result of the current row: the first column's text, or the texts of columns 0..ReturnNum.
    QVariant CurrentResult() const;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* btnOk = nullptr;     ///< "선택"
    QPushButton* btnCancel = nullptr; ///< "취소"
    int ReturnNum = 0;

public slots:
    void FormShow();
    void DBGrid1DblClick();
    void Edit1Change();
    void btnCancelClick();
    void Help1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edit1Enter();
    void layoutColumns();
    QString searchField() const;
    DataSet* dataSet() const;

    DataSetModel* m_model = nullptr;
    QString FTitle;
    QString FIndexField;
    QStringList FGrid;
    QString m_sql;
};

/// Opens the lookup dialog modally. When the query returns no row the dialog is not shown and the
/// result is empty (an invalid QVariant); on OK the result is the first column's text (a single
/// title) or a QStringList of columns 0..n (n + 1 titles); on cancel it is empty.
QVariant FindRemLookup(const QString& FormTitle, const QStringList& GridTitles, int X_Position, int Y_Position,
                       const QString& ViewTable, const QString& ViewField, const QString& FilterValue,
                       const QString& IndexField, const QString& FindValue, bool LikeModal,
                       QWidget* parent = nullptr);

} // namespace nemosa
