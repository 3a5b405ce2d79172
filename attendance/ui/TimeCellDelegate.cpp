/*
 * Trims the text of a line-edit editor, passes it through the normalizing function and stores the
 * result; any other editor is stored the default way.
 */
#include "attendance/ui/TimeCellDelegate.h"

#include <QLineEdit>

namespace nemosa {

void TimeCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, m_normalize(edit->text().trimmed()));
}

} // namespace nemosa
