#include "tests/common/CodeSigning.h"

#include <wincrypt.h>

#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

namespace testing_support {

namespace {

// A Windows command-line argument that reaches the program as `arg`.
std::string Quoted(const std::string& arg) {
    std::string q = "\"";
    for (char c : arg) {
        if (c == '"') q += '\\';
        q += c;
    }
    return q + "\"";
}

// A shell word that stands for `arg` as it is.
std::string ShellWord(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring ThumbprintOfPem(const std::string& pem) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr))
        return {};
    std::vector<BYTE> der(size);
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                              nullptr, nullptr))
        return {};
    PCCERT_CONTEXT cert = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), size);
    if (!cert) return {};
    BYTE hash[20];
    DWORD hashSize = sizeof(hash);
    std::wstring hex;
    if (CertGetCertificateContextProperty(cert, CERT_SHA1_HASH_PROP_ID, hash, &hashSize)) {
        for (DWORD i = 0; i < hashSize; ++i) {
            wchar_t b[3];
            swprintf(b, 3, L"%02X", hash[i]);
            hex += b;
        }
    }
    CertFreeCertificateContext(cert);
    return hex;
}

}  // namespace

bool RunLinuxProgram(const std::string& program, const std::vector<std::string>& args, const std::wstring& product,
                     DWORD timeoutMs) {
    // Wine cannot wait for a Linux process, nor learn its exit code: the shell makes the
    // product under another name and renames it when the program has succeeded.
    std::string target = UnixPathOf(product);
    if (target.empty()) return false;
    DeleteFileW(product.c_str());
    std::string script = ShellWord(program);
    for (const std::string& a : args) script += " " + ShellWord(a == "{}" ? target + ".part" : a);
    script += " >/dev/null 2>&1 && mv -f " + ShellWord(target + ".part") + " " + ShellWord(target);
    std::wstring cmd = Wide(Quoted("/bin/sh") + " -c " + Quoted(script));
    std::wstring shell = DosPathOf("/bin/sh");
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(shell.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    DWORD started = GetTickCount();
    while (!FileExists(product)) {
        if (GetTickCount() - started > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

TestSigner::TestSigner(const std::wstring& folder, const std::string& subject)
    : key_(folder + L"\\signer-key.pem"), cert_(folder + L"\\signer-cert.pem") {
    if (!RunLinuxProgram("/usr/bin/openssl",
                         {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", subject, "-addext",
                          "extendedKeyUsage=codeSigning", "-keyout", UnixPathOf(key_), "-out", "{}"},
                         cert_)) {
        error_ = "openssl made no certificate";
        return;
    }
    thumbprint_ = ThumbprintOfPem(ReadFileBytes(cert_));
    if (thumbprint_.empty()) error_ = "openssl made no certificate";
}

bool TestSigner::Sign(const std::wstring& in, const std::wstring& out) {
    if (!RunLinuxProgram("/usr/bin/osslsigncode", {"sign", "-certs", UnixPathOf(cert_), "-key", UnixPathOf(key_), "-n",
                                                   "TARVO update", "-in", UnixPathOf(in), "-out", "{}"},
                         out)) {
        error_ = "osslsigncode signed nothing";
        return false;
    }
    return true;
}

}  // namespace testing_support
