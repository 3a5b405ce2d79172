#pragma once

#include <QString>

namespace nemosa {

/// Loads Qt's own Korean texts (the standard buttons 예/아니오/확인/취소, the file dialog) from the
/// translations folder of the Qt installation and installs them in the application. Returns the
/// file loaded, empty when none was found (the program then shows Qt's English texts).
QString InstallQtKoreanTranslations();

} // namespace nemosa
