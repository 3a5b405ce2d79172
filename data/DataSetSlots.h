#pragma once

#include "data/DataSet.h"

#include <QObject>

#include <array>
#include <memory>

namespace nemosa {

/// 100 process-wide dataset slots addressed by a slot number (AdoNum). Slots hold their datasets
/// by shared ownership: replacing a slot's dataset never frees one that a model or binder still
/// holds; they follow slotReplaced and rebind.
class DataSetSlots : public QObject {
    Q_OBJECT
public:
    static constexpr int Count = 100;
    explicit DataSetSlots(QString name, QObject* parent = nullptr);

    /// The dataset of a slot; an empty slot gets a fresh, closed dataset. A slot number outside
    /// 0..99 throws InputError.
    std::shared_ptr<DataSet> at(int slot);
    DataSet& operator[](int slot) { return *at(slot); }
    /// True once the slot was filled.
    bool filled(int slot) const;
    /// Puts a dataset (a fresh one when null) into the slot and tells every follower.
    std::shared_ptr<DataSet> replace(int slot, std::shared_ptr<DataSet> ds = nullptr);
    /// Empties every slot (tests).
    void clear();

signals:
    void slotReplaced(int slot);

private:
    void check(int slot) const;
    QString m_name;
    std::array<std::shared_ptr<DataSet>, Count> m_sets;
};

/// The datasets windows bind to.
DataSetSlots& AdoSets();
/// Row-less copies of each slot's column layout, sent back with changes.
DataSetSlots& LayoutSets();
/// Client-side cached datasets (no filler in the system).
DataSetSlots& CdsSets();

} // namespace nemosa
