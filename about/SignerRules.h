// Whether a downloaded update may be started: the rules on its signer that need no window and
// no system call, so each can be tested on its own.
#pragma once
#include <string>
#include <vector>

// The maker's signer as the setting "UpdateSigner" names it: the SHA-1 thumbprint of its
// certificate (40 hex digits, spaces and colons allowed) or the certificate's subject
// ("CN=..., O=..., C=..."; the parts in any order, letter case not counted).
struct TSignerSetting {
    enum class TKind { skNone, skThumbprint, skSubject };
    TKind Kind = TKind::skNone;
    std::wstring Thumbprint;            // upper-case hex digits only
    std::vector<std::wstring> Subject;  // its parts as SubjectParts gives them
};
TSignerSetting ParseSignerSetting(const std::wstring& text);

// The parts of a certificate subject, each "KEY=value" with the key in upper case, spaces
// around the parts and the equals sign dropped, quotes around a value removed, sorted.
std::vector<std::wstring> SubjectParts(const std::wstring& subject);

enum class TSignerVerdict {
    svStart,             // signed, valid, by the signer the setting names
    svNoValidSignature,  // unsigned, tampered, or a signer the system does not trust
    svNoSignerNamed,     // valid, but the setting names no signer to hold it against
    svOtherSigner,       // valid, but signed by someone else
};

// validSignature: the system accepted the signature; thumbprint and subject: its signer's
// certificate.
TSignerVerdict JudgeSigner(bool validSignature, const std::wstring& thumbprint, const std::wstring& subject,
                           const std::wstring& setting);

// What the user is told about an update that was not started.
std::wstring NotStartedReason(TSignerVerdict verdict, const std::wstring& subject);
