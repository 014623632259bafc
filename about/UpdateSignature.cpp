#include "about/UpdateSignature.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace {

std::wstring Hex(const BYTE* bytes, DWORD size) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text;
    for (DWORD i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::wstring Thumbprint(PCCERT_CONTEXT cert) {
    BYTE hash[20];
    DWORD size = sizeof(hash);
    if (!CertGetCertificateContextProperty(cert, CERT_SHA1_HASH_PROP_ID, hash, &size)) return {};
    return Hex(hash, size);
}

std::wstring Subject(PCCERT_CONTEXT cert) {
    CERT_NAME_BLOB* name = &cert->pCertInfo->Subject;
    DWORD flags = CERT_X500_NAME_STR;
    DWORD length = CertNameToStrW(X509_ASN_ENCODING, name, flags, nullptr, 0);
    if (length <= 1) return {};
    std::wstring text(length, L'\0');
    CertNameToStrW(X509_ASN_ENCODING, name, flags, text.data(), length);
    text.resize(length - 1);
    return text;
}

}  // namespace

TFileSignature ReadFileSignature(const std::wstring& path) {
    TFileSignature signature;
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    signature.Status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    signature.Valid = signature.Status == ERROR_SUCCESS;
    // The signer is read from the verification's own state, so it is the certificate of the
    // signature that was verified.
    if (signature.Valid && data.hWVTStateData) {
        CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(data.hWVTStateData);
        CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
        if (signer && signer->csCertChain > 0 && signer->pasCertChain && signer->pasCertChain[0].pCert) {
            signature.Thumbprint = Thumbprint(signer->pasCertChain[0].pCert);
            signature.Subject = Subject(signer->pasCertChain[0].pCert);
        }
    }
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return signature;
}

TFileHold::TFileHold(const std::wstring& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {}

TFileHold::~TFileHold() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

TUpdateFileCheck CheckUpdateFile(const std::wstring& path, const std::wstring& signerSetting) {
    TUpdateFileCheck check;
    check.Signature = ReadFileSignature(path);
    // A valid signature whose signer cannot be read names nobody.
    bool valid = check.Signature.Valid && !check.Signature.Thumbprint.empty();
    check.Verdict = JudgeSigner(valid, check.Signature.Thumbprint, check.Signature.Subject, signerSetting);
    return check;
}
