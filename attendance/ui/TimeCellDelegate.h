#pragma once

#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

namespace nemosa {

/// A time cell: the text typed is turned into a time of day when the cell is left.
class TimeCellDelegate : public QStyledItemDelegate {
public:
    TimeCellDelegate(std::function<QString(const QString&)> normalize, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_normalize(std::move(normalize)) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QString(const QString&)> m_normalize;
};

} // namespace nemosa
