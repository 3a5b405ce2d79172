#pragma once

namespace nemosa {

/// Something a window binds to a dataset slot (a grid's model, a group of field binders).
/// TQZTable::TableRead binds the data source it is given to the slot it opened.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void BindSlot(int slot) = 0;
};

} // namespace nemosa
