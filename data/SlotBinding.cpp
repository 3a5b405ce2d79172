/*
 * Keeps a model's dataset pointer in step with an AdoSets slot or with a dataset set directly, and
 * announces each swap with aboutToChange before it and changed after it.
 */
#include "data/SlotBinding.h"

#include "data/DataSetSlots.h"

namespace nemosa {

SlotBinding::SlotBinding(QObject* parent) : QObject(parent) {}

SlotBinding::~SlotBinding() { disconnect(m_link); }

void SlotBinding::BindSlot(int slot) {
    disconnect(m_link);
    m_slot = slot;
    // Only a replacement of the bound slot swaps in that slot's new dataset; binding again first
    // drops the previous connection.
    m_link = connect(&AdoSets(), &DataSetSlots::slotReplaced, this, [this](int replaced) {
        if (replaced == m_slot)
            swap(AdoSets().at(m_slot));
    });
    swap(AdoSets().at(slot));
}

void SlotBinding::setDataSet(std::shared_ptr<DataSet> ds) {
    disconnect(m_link);
    m_slot = -1;
    swap(std::move(ds));
}

void SlotBinding::swap(std::shared_ptr<DataSet> ds) {
    emit aboutToChange();
    m_ds = std::move(ds);
    emit changed();
}

} // namespace nemosa
