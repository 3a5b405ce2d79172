#pragma once

#include <QString>

namespace nemosa {

class TDMLocal;

/// Connects the data road to the start-up configuration (server choice re-read before every
/// request, the whole configuration after a fail-over, the busy cursor, the scrambler key of the
/// stored connection text) and opens the database the stored connection text names, creating or
/// upgrading its schema; with the setting DATAPATH=remote it sends every request to the shared server
/// instead and opens no database here. Returns an empty text when the database is open, else the message the
/// user is shown.
QString OpenDataRoad(TDMLocal& dm);

} // namespace nemosa
