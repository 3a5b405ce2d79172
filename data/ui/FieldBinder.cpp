/*
 * Ties line edits, combo boxes and check boxes to fields of the current row of a bound dataset.
 * show copies a field's text into its widget, and write sends a widget's text back through
 * SetValue. m_showing blocks the signals that show itself raises from writing back. On every slot
 * change, attach reconnects to the new dataset and refreshes all widgets. It refreshes them again
 * on reset, on a current-row move, on a removed row, and on a change to the current row.
 */
#include "data/ui/FieldBinder.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace nemosa {

FieldBinder::FieldBinder(QObject* parent) : QObject(parent) {
    connect(&m_binding, &SlotBinding::changed, this, &FieldBinder::attach);
}

FieldBinder::~FieldBinder() {
    for (const auto& c : m_links)
        disconnect(c);
}

void FieldBinder::attach() {
    for (const auto& c : m_links)
        disconnect(c);
    m_links.clear();
    m_ds = m_binding.dataSet().get();
    if (m_ds) {
        DataSet* d = m_ds;
        m_links << connect(d, &DataSet::reset, this, &FieldBinder::refresh);
        m_links << connect(d, &DataSet::currentChanged, this, &FieldBinder::refresh);
        m_links << connect(d, &DataSet::rowRemoved, this, &FieldBinder::refresh);
        m_links << connect(d, &DataSet::rowChanged, this, [this, d](int row) {
            if (row == d->RecNo())
                refresh();
        });
    }
    refresh();
}

void FieldBinder::checkField(const QString& field) const {
    // Fields are checked only when the dataset already has fields, so a binding made before the
    // data opens accepts any name.
    if (m_ds && m_ds->FieldCount() > 0)
        m_ds->FieldIndex(field); // throws for an unknown field
}

void FieldBinder::bindLineEdit(QLineEdit* edit, const QString& field) {
    bindLineEdit(edit, field, QString());
}

void FieldBinder::bindLineEdit(QLineEdit* edit, const QString& field, const QString& numberFormat) {
    checkField(field);
    m_bindings.append({Kind::Line, edit, field, {}, {}, numberFormat});
    // The lambda captures a copy of the Binding, because m_bindings may reallocate when later
    // bindings are added.
    const Binding b = m_bindings.last();
    connect(edit, &QLineEdit::editingFinished, this, [this, b, edit] { write(b, edit->text()); });
    show(b);
}

void FieldBinder::bindComboBox(QComboBox* combo, const QString& field) {
    checkField(field);
    m_bindings.append({Kind::Combo, combo, field, {}, {}, {}});
    const Binding b = m_bindings.last();
    connect(combo, &QComboBox::currentTextChanged, this, [this, b](const QString& text) { write(b, text); });
    // For an editable combo, typed text also reaches the dataset when editing ends, not only when
    // the text changes.
    if (combo->isEditable() && combo->lineEdit())
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, b, combo] { write(b, combo->currentText()); });
    show(b);
}

void FieldBinder::bindCheckBox(QCheckBox* box, const QString& field, const QString& checkedValue,
                               const QString& uncheckedValue) {
    checkField(field);
    m_bindings.append({Kind::Check, box, field, checkedValue, uncheckedValue, {}});
    const Binding b = m_bindings.last();
    connect(box, &QCheckBox::toggled, this, [this, b](bool on) { write(b, on ? b.checkedValue : b.uncheckedValue); });
    show(b);
}

void FieldBinder::write(const Binding& b, const QString& text) {
    // Writes are dropped while show is filling widgets, since setting a combo or check box emits
    // the very signals that call write.
    if (m_showing || !m_ds || !m_ds->Active() || m_ds->FindField(b.field) < 0)
        return;
    // Leaving an empty box over an empty list starts no row: only something typed does.
    if (m_ds->IsEmpty() && m_ds->State() == DataSetState::Browse && text.isEmpty())
        return;
    // Text equal to the stored text writes nothing, which keeps an unchanged focus-out from
    // starting an edit.
    if (!m_ds->IsEmpty() && m_ds->Text(b.field) == text)
        return;
    if (!b.numberFormat.isEmpty() && !m_ds->IsEmpty()) {
        // The box shows "1,740,000" for 1740000: leaving it unchanged writes nothing.
        bool ok = false;
        const double typed = ParseNumberText(text, &ok);
        // A null stored value never counts as equal, so typing a number over an empty field still
        // writes it.
        if (ok && !m_ds->Value(b.field).isNull() && typed == m_ds->Number(b.field))
            return;
    }
    try {
        m_ds->SetValue(b.field, text);
    } catch (const InputError& e) {
        // A rejected input is reported, and the widget is reset to the value the dataset still
        // holds.
        Messages().show(e.text());
        show(b);
    }
}

void FieldBinder::show(const Binding& b) {
    if (!b.widget)
        return;
    const bool known = m_ds && m_ds->FindField(b.field) >= 0;
    const QString text = known ? m_ds->Text(b.field) : QString();
    m_showing = true;
    switch (b.kind) {
    case Kind::Line: {
        // Only a non-null value of a formatted box is shown through FormatFloat; empty rows and
        // null values show the raw text.
        const bool formatted = known && !b.numberFormat.isEmpty() && !m_ds->IsEmpty() &&
                               !m_ds->Value(b.field).isNull();
        static_cast<QLineEdit*>(b.widget.data())
            ->setText(formatted ? FormatFloat(b.numberFormat, m_ds->Number(b.field)) : text);
        break;
    }
    case Kind::Combo: {
        auto* c = static_cast<QComboBox*>(b.widget.data());
        // A combo whose list lacks the text keeps it as edit text when editable. Otherwise the
        // selection is cleared, with index -1.
        const int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(-1);
        break;
    }
    case Kind::Check:
        // The box is checked only when the text equals checkedValue; any other text, empty
        // included, leaves it unchecked.
        static_cast<QCheckBox*>(b.widget.data())->setChecked(text == b.checkedValue);
        break;
    }
    m_showing = false;
}

void FieldBinder::refresh() {
    for (const Binding& b : m_bindings)
        show(b);
}

} // namespace nemosa
