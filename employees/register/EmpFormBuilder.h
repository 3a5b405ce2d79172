#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace nemosa {

class FieldBinder;

/// Builds the captioned, field-bound controls of the register's pages and keeps them by field
/// name (the control's object name is the field name too).
class EmpFormBuilder {
public:
    EmpFormBuilder(QWidget* owner, FieldBinder& binder) : m_owner(owner), m_binder(binder) {}

    /// A caption and a line edit bound to field, at (row, column pair col); span columns wide.
    QLineEdit* edit(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                    int span = 1);
    /// A captioned line edit kept under `name` but not bound (the window reads and writes it itself).
    QLineEdit* unbound(QGridLayout* grid, int row, int col, const QString& caption, const QString& name);
    /// The same with a drop-down of fixed items.
    QComboBox* combo(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                     const QStringList& items);
    /// A bound line edit without caption (cells of the schedule tables); `name` is its object name.
    QLineEdit* cell(const QString& field, const QString& name = QString());
    /// A bound box of a won amount, shown "#,##0" and right-aligned.
    QLineEdit* amountCell(const QString& field);
    QLabel* label(const QString& text);

    QLineEdit* lineEdit(const QString& field) const { return m_edits.value(field.toLower()); }
    QComboBox* comboBox(const QString& field) const { return m_combos.value(field.toLower()); }

private:
    QWidget* m_owner;
    FieldBinder& m_binder;
    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QComboBox*> m_combos;
};

} // namespace nemosa
