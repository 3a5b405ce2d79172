#pragma once

#include <QString>

namespace nemosa {

/// Member passwords are never kept or compared in the clear: the member tables hold a salted,
/// slow hash in a self-describing text ("$scrypt$ln=14,r=8,p=1$<salt>$<hash>", base64 parts).
class PasswordHash {
public:
    /// A fresh random salt every call; the password is taken exactly as typed.
    static QString Make(const QString& password);

    /// True when the stored text is in the hash form above (anything else is an old clear-text row).
    static bool IsHash(const QString& stored);

    /// Compares the password as typed with the stored text in constant time: against the hash when
    /// the stored text is one, else (an old row) against the clear text itself, case-sensitively.
    /// An empty stored text, or one that begins with the hash prefix but does not parse, matches
    /// nothing.
    static bool Verify(const QString& password, const QString& stored);
};

} // namespace nemosa
