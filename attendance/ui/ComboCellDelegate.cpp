/*
 * A grid cell editor limited to a fixed list. The drop-down is filled with the list and shows the
 * cell's text when it is in the list. It writes back only a changed choice and then runs the
 * change callback.
 */
#include "attendance/ui/ComboCellDelegate.h"

#include <QComboBox>

namespace nemosa {

QWidget* ComboCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->addItems(m_items);
    return combo;
}

void ComboCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // A value outside the list finds -1, so nothing is selected.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void ComboCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString chosen = static_cast<QComboBox*>(editor)->currentText();
    // Returning early on an unchanged choice keeps the change callback from firing.
    if (chosen == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, chosen);
    if (m_changed)
        m_changed();
}

} // namespace nemosa
