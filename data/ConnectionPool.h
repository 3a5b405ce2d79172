#pragma once

#include "data/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>

namespace nemosa {

/// One open database connection per connection text and thread, kept for the life of the process (a fresh
/// service per request does not mean a fresh connection). The schema is created or upgraded once,
/// when a connection is first opened.
class ConnectionPool {
public:
    struct Handle {
        QSqlDatabase db;
        const SqlDialect* dialect = nullptr;
    };
    /// The open connection of a text; throws InputError with the driver's message when it cannot
    /// be opened or its schema cannot be brought up to date. Never puts the password in the text.
    static Handle Acquire(const QString& connectionText);
    /// Closes and forgets every pooled connection of the calling thread (tests, shutdown).
    static void CloseAll();
};

} // namespace nemosa
