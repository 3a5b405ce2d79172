#pragma once

#include <QtGlobal>

// What a file read into the program may hold. An employee list or an input sheet is far smaller;
// anything beyond these is refused with a message before it can exhaust memory.
namespace nemosa::xlsx {

constexpr int kMaxReadRows = 100000;
constexpr int kMaxReadColumns = 200;
/// Uncompressed size of one zip entry, as declared in the package.
constexpr quint64 kMaxZipEntryBytes = 64ULL << 20;
/// Uncompressed size of all entries together.
constexpr quint64 kMaxZipTotalBytes = 256ULL << 20;
constexpr qint64 kMaxZipEntries = 10000;
/// Size of a comma-separated file.
constexpr qint64 kMaxCsvBytes = 64LL << 20;

} // namespace nemosa::xlsx
