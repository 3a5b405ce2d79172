#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

namespace nemosa {

/// A drop-down cell with a fixed list: nothing but the listed values can be chosen. After a choice
/// is written the callback runs (the grid's change event).
class ComboCellDelegate : public QStyledItemDelegate {
public:
    ComboCellDelegate(QStringList items, std::function<void()> changed, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_items(std::move(items)), m_changed(std::move(changed)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_items;
    std::function<void()> m_changed;
};

} // namespace nemosa
