// Code signing at test time: a throwaway self-signed certificate made with openssl, and copies
// of programs signed with it by osslsigncode. Both are the Linux programs, started from Wine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

class TestSigner {
public:
    // Makes a key and a certificate for `subject` (openssl's form, "/CN=.../O=...") in `folder`.
    TestSigner(const std::wstring& folder, const std::string& subject);
    bool Ready() const { return !thumbprint_.empty(); }
    const std::string& Error() const { return error_; }
    // The certificate's SHA-1 thumbprint, 40 upper-case hex digits.
    const std::wstring& Thumbprint() const { return thumbprint_; }
    // Writes a signed copy of `in` to `out`.
    bool Sign(const std::wstring& in, const std::wstring& out);

private:
    std::wstring key_, cert_;
    std::wstring thumbprint_;
    std::string error_;
};

// Runs a Linux program that makes the file `product`, and waits until it is there. The
// argument "{}" stands for the file the program is to write; it becomes `product` only when the
// program succeeds. False when the program fails or takes longer than the time.
bool RunLinuxProgram(const std::string& program, const std::vector<std::string>& args, const std::wstring& product,
                     DWORD timeoutMs = 60000);

}  // namespace testing_support
