/*
 * Copies the delivered cell-map entries into cm_excel in one transaction, inserting only entries
 * whose document code, row and column are not there yet. Two prepared statements are reused for
 * every entry: a count query decides whether the entry exists and the insert writes it. Any
 * failure before the commit rolls back the whole transaction and returns the database's error
 * text.
 */
#include "documents/SeedCellMaps.h"

#include "documents/CellMapSeed.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

QString SeedCellMaps(QSqlDatabase& db) {
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery exists(db), insert(db);
    // "row" is a key word in some dialects: the column names are quoted.
    if (!exists.prepare(QStringLiteral("select count(*) from cm_excel where excel_cd = ? and \"row\" = ? and \"col\" = ?")) || !insert.prepare(QStringLiteral("insert into cm_excel (excel_cd, isuse, datatype, eng, \"row\", \"col\") "
                                                                                                                                                              "values (?, ?, ?, ?, ?, ?)"))) {
        // The exists statement is prepared first and the || stops at its failure, so its error is
        // used when valid, else the insert's.
        const QString err = exists.lastError().isValid() ? exists.lastError().text() : insert.lastError().text();
        db.rollback();
        return err;
    }
    for (const CellMapEntry& e : CellMapSeed()) {
        exists.bindValue(0, e.excel_cd);
        exists.bindValue(1, e.row);
        exists.bindValue(2, e.col);
        // A count query that yields no row is also treated as a failure, since value(0) would have
        // nothing to read.
        if (!exists.exec() || !exists.next()) {
            const QString err = exists.lastError().text();
            db.rollback();
            return err;
        }
        if (exists.value(0).toInt() > 0)
            continue;
        insert.bindValue(0, e.excel_cd);
        insert.bindValue(1, e.isuse);
        insert.bindValue(2, e.datatype);
        insert.bindValue(3, e.eng);
        insert.bindValue(4, e.row);
        insert.bindValue(5, e.col);
        if (!insert.exec()) {
            const QString err = insert.lastError().text();
            db.rollback();
            return err;
        }
    }
    if (!db.commit())
        return db.lastError().text();
    return QString();
}

} // namespace nemosa
