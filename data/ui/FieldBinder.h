#pragma once

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/SlotBinding.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace nemosa {

/// Binds edit controls to fields of the current row of one dataset (the data-aware edits of a
/// window). Bound to a slot it follows every replacement of the slot. Typing into a control puts the
/// dataset into edit state and sets the field; FuncSave (or moving to another row) posts it.
class FieldBinder : public QObject, public DataSource {
    Q_OBJECT
public:
    explicit FieldBinder(QObject* parent = nullptr);
    ~FieldBinder() override;

    void BindSlot(int slot) override { m_binding.BindSlot(slot); }
    void setDataSet(std::shared_ptr<DataSet> ds) { m_binding.setDataSet(std::move(ds)); }
    const std::shared_ptr<DataSet>& dataSet() const { return m_binding.dataSet(); }

    /// The text of the field; written back when editing finishes. An unknown field of an open
    /// dataset throws InputError.
    void bindLineEdit(QLineEdit* edit, const QString& field);
    /// The same for a number field shown with a number pattern ("#,##0"): the box shows the
    /// formatted figure, and a typed figure (with or without thousands separators) is written as a number.
    void bindLineEdit(QLineEdit* edit, const QString& field, const QString& numberFormat);
    /// The current text of the combo box.
    void bindComboBox(QComboBox* combo, const QString& field);
    /// Checked when the field holds checkedValue; writes checkedValue / uncheckedValue.
    void bindCheckBox(QCheckBox* box, const QString& field, const QString& checkedValue = QStringLiteral("YES"),
                      const QString& uncheckedValue = QStringLiteral("NO"));

    /// Shows the current row's values in every control.
    void refresh();

private:
    enum class Kind { Line,
                      Combo,
                      Check };
    struct Binding {
        Kind kind;
        QPointer<QWidget> widget;
        QString field;
        QString checkedValue;
        QString uncheckedValue;
        QString numberFormat;
    };
    void attach();
    void checkField(const QString& field) const;
    void write(const Binding& b, const QString& text);
    void show(const Binding& b);

    SlotBinding m_binding;
    DataSet* m_ds = nullptr; ///< the dataset m_binding holds
    QList<Binding> m_bindings;
    QList<QMetaObject::Connection> m_links;
    bool m_showing = false;
};

} // namespace nemosa
