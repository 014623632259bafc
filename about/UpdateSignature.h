// The signature of a downloaded update, as the system verifies it, and the decision whether it
// may be started: only when the system accepts the signature and its signer is the maker's.
#pragma once
#include <windows.h>

#include <string>

#include "about/SignerRules.h"

struct TFileSignature {
    // The system's trust verification accepted the file (WinVerifyTrust returned 0).
    bool Valid = false;
    LONG Status = 0;
    // The signer's certificate: SHA-1 thumbprint in upper-case hex, and subject.
    std::wstring Thumbprint, Subject;
};

TFileSignature ReadFileSignature(const std::wstring& path);

// Holds a file open so that no one can change, replace or delete it between its check and
// its start; others may still read it, and so run it.
class TFileHold {
public:
    explicit TFileHold(const std::wstring& path);
    ~TFileHold();
    TFileHold(const TFileHold&) = delete;
    TFileHold& operator=(const TFileHold&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

struct TUpdateFileCheck {
    TSignerVerdict Verdict = TSignerVerdict::svNoValidSignature;
    TFileSignature Signature;
};

// The verdict on a file held by the caller, against the setting "UpdateSigner".
TUpdateFileCheck CheckUpdateFile(const std::wstring& path, const std::wstring& signerSetting);
