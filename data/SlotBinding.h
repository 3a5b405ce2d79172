#pragma once

#include "data/DataSet.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

namespace nemosa {

/// The dataset a model or a group of binders shows: either a slot of AdoSets, followed through
/// every replacement of the slot, or a dataset of its own. Holds the dataset by shared ownership.
class SlotBinding : public QObject {
    Q_OBJECT
public:
    explicit SlotBinding(QObject* parent = nullptr);
    ~SlotBinding() override;

    void BindSlot(int slot);
    void setDataSet(std::shared_ptr<DataSet> ds);
    const std::shared_ptr<DataSet>& dataSet() const { return m_ds; }
    int slot() const { return m_slot; }

signals:
    /// The dataset is about to be swapped (the old one is still held).
    void aboutToChange();
    /// dataSet() is the new one.
    void changed();

private:
    void swap(std::shared_ptr<DataSet> ds);
    std::shared_ptr<DataSet> m_ds;
    int m_slot = -1;
    QMetaObject::Connection m_link;
};

} // namespace nemosa
