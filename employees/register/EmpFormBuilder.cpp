/*
 * Creates the register's captioned controls as children of the owner, binds each one through the
 * FieldBinder and remembers it under its lower-cased field or name, so lineEdit and comboBox find
 * it whatever its case. Grids are filled in column pairs: the caption goes in column col*2 and the
 * control starts at col*2+1.
 */
#include "employees/register/EmpFormBuilder.h"

#include "data/ui/FieldBinder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nemosa {

QLabel* EmpFormBuilder::label(const QString& text) {
    auto* l = new QLabel(text, m_owner);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* EmpFormBuilder::cell(const QString& field, const QString& name) {
    auto* e = new QLineEdit(m_owner);
    e->setObjectName(name.isEmpty() ? field : name);
    m_binder.bindLineEdit(e, field);
    // Only the first control of a field is remembered; a later one is still bound but lineEdit
    // does not return it.
    if (!m_edits.contains(field.toLower()))
        m_edits.insert(field.toLower(), e);
    return e;
}

QLineEdit* EmpFormBuilder::amountCell(const QString& field) {
    auto* e = new QLineEdit(m_owner);
    e->setObjectName(field);
    e->setAlignment(Qt::AlignRight);
    m_binder.bindLineEdit(e, field, QStringLiteral("#,##0"));
    if (!m_edits.contains(field.toLower()))
        m_edits.insert(field.toLower(), e);
    return e;
}

QLineEdit* EmpFormBuilder::edit(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                                int span) {
    QLineEdit* e = cell(field);
    grid->addWidget(label(caption), row, col * 2);
    // Example: col 1 with span 2 puts the caption in column 2 and the edit in columns 3 to 5,
    // covering the control columns of both pairs and the caption column between them.
    grid->addWidget(e, row, col * 2 + 1, 1, span * 2 - 1);
    return e;
}

QLineEdit* EmpFormBuilder::unbound(QGridLayout* grid, int row, int col, const QString& caption,
                                   const QString& name) {
    auto* e = new QLineEdit(m_owner);
    e->setObjectName(name);
    // insert replaces any earlier entry, so the last control with this name is the one kept.
    m_edits.insert(name.toLower(), e);
    grid->addWidget(label(caption), row, col * 2);
    grid->addWidget(e, row, col * 2 + 1);
    return e;
}

QComboBox* EmpFormBuilder::combo(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                                 const QStringList& items) {
    auto* c = new QComboBox(m_owner);
    c->setObjectName(field);
    c->addItems(items);
    m_binder.bindComboBox(c, field);
    if (!m_combos.contains(field.toLower()))
        m_combos.insert(field.toLower(), c);
    // A null grid gives a bound combo that the caller places itself; caption is then unused.
    if (grid) {
        grid->addWidget(label(caption), row, col * 2);
        grid->addWidget(c, row, col * 2 + 1);
    }
    return c;
}

} // namespace nemosa
