/*
 * Keeps one dataset pointer per slot, created lazily by at() and swapped by replace(), which emits
 * slotReplaced. The three named slot sets are function-local statics, built on their first call.
 */
#include "data/DataSetSlots.h"

#include "common/Errors.h"

namespace nemosa {

DataSetSlots::DataSetSlots(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

// Every public member checks the slot first, so a bad number throws before the array is touched.
void DataSetSlots::check(int slot) const {
    if (slot < 0 || slot >= Count)
        throw InputError(QStringLiteral("%1 슬롯 번호 %2은(는) 0..99 범위가 아닙니다.").arg(m_name).arg(slot));
}

std::shared_ptr<DataSet> DataSetSlots::at(int slot) {
    check(slot);
    if (!m_sets[slot])
        m_sets[slot] = std::make_shared<DataSet>();
    return m_sets[slot];
}

bool DataSetSlots::filled(int slot) const {
    check(slot);
    return m_sets[slot] != nullptr;
}

std::shared_ptr<DataSet> DataSetSlots::replace(int slot, std::shared_ptr<DataSet> ds) {
    check(slot);
    if (!ds)
        ds = std::make_shared<DataSet>();
    // The new dataset is in place before the signal, so a follower calling at() from its handler
    // already gets it.
    std::shared_ptr<DataSet> old = std::move(m_sets[slot]);
    m_sets[slot] = ds;
    emit slotReplaced(slot);
    // 'old' is released here unless a follower still holds it.
    return ds;
}

void DataSetSlots::clear() {
    for (int i = 0; i < Count; ++i) {
        if (m_sets[i]) {
            m_sets[i].reset();
            emit slotReplaced(i);
        }
    }
}

DataSetSlots& AdoSets() {
    static DataSetSlots s(QStringLiteral("AdoSets"));
    return s;
}

DataSetSlots& LayoutSets() {
    static DataSetSlots s(QStringLiteral("LayoutSets"));
    return s;
}

DataSetSlots& CdsSets() {
    static DataSetSlots s(QStringLiteral("CdsSets"));
    return s;
}

} // namespace nemosa
