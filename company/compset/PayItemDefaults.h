#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace nemosa {

/// The names a company's pay-item row starts with: column and name of every named slot
/// (kb01 기본급 … kong06 고용보험); the other slots start empty.
const QList<QPair<QString, QString>>& DefaultPayItemNames();

/// The reference documents on the ordinary wage, shipped in the "Doc" folder of the installation.
QString OrdinaryWageDocument();     ///< "통상임금의 정의.html"
QString OrdinaryWageTextDocument(); ///< "통상임금의 정의.txt"

} // namespace nemosa
