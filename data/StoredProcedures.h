#pragma once

#include "data/DataSet.h"
#include "data/SqlDialect.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace nemosa {

struct ProcedureParam {
    QString name; ///< as sent, e.g. "@fcomp"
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

/// The answer of a procedure that writes: one row with the reason of a refusal (empty when it went through).
void AnswerWithReason(DataSet& result, const QString& reason);

/// Calls a procedure that answers with AnswerWithReason, its result in `slot`. True when it went
/// through; otherwise `reason` (when given) holds the database's text, or "request" when the
/// request itself failed.
bool CallWritingProcedure(const QString& name, int slot, const QStringList& names, const QStringList& values,
                          QString* reason = nullptr);

} // namespace nemosa
