#pragma once

#include "data/DataSet.h"
#include "data/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace nemosa {

struct ProcedureParam {
    QString name;      ///< as sent, e.g. "@fcomp"
    QString value;
    int size = 0;
};

/// What a built-in procedure is given.
struct ProcedureCall {
    QSqlDatabase db;
    const SqlDialect* dialect = nullptr;
    QList<ProcedureParam> params;
    /// The value of a parameter by name (with or without "@"); empty when not given.
    QString param(const QString& name) const;
};

/// Procedures the program carries itself, for databases without stored procedures. A procedure
/// fills the dataset with its result rows (fields and rows) or throws on an error.
class StoredProcedures {
public:
    using Procedure = std::function<void(const ProcedureCall& call, DataSet& result)>;
    /// Registers (or replaces) a procedure under a name (case-insensitive).
    static void Register(const QString& name, Procedure proc);
    static void Unregister(const QString& name);
    /// nullptr when no procedure has that name.
    static const Procedure* Find(const QString& name);
};

} // namespace nemosa
