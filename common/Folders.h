#pragma once

#include <QString>

namespace nemosa {

/// Makes sure every level of an absolute folder path exists, creating the missing ones from the
/// left. A relative path returns false and creates nothing. When a level cannot be created, shows
/// that level's path followed by "디렉토리 생성실패" and returns false; true when all levels exist.
bool ForceDirPath(const QString& path);

} // namespace nemosa
