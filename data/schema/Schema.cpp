#include "data/schema/Schema.h"

// Placeholder until the table declarations land.
namespace nemosa::schema {

const Column* TableDef::column(const QString& name) const {
    for (const auto& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QList<TableDef>& Tables() {
    static const QList<TableDef> tables;
    return tables;
}

const QList<ViewDef>& Views() {
    static const QList<ViewDef> views;
    return views;
}

const TableDef* FindTable(const QString& name) {
    for (const auto& t : Tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString Migrate(QSqlDatabase&, Backend) {
    return QString();
}

} // namespace nemosa::schema
