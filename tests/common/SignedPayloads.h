// The update stand-in program (update_payload.exe, which leaves "<its name>.started" beside
// itself when run) as tests of downloads need it: unsigned, signed by a throwaway certificate
// standing for the maker, signed by another one, and changed after signing.
#pragma once
#include <memory>
#include <string>

#include "tests/common/CodeSigning.h"
#include "tests/common/TempFolder.h"

namespace testing_support {

enum class PayloadFile { Unsigned, ByMaker, ByOther, Tampered };
enum class SignerNamed { Nobody, MakerThumbprint, MakerSubject, OtherThumbprint };

struct SignatureCase {
    const char* name;
    PayloadFile file;
    SignerNamed setting;
    bool started;
};

class SignedPayloads {
public:
    // The subject of the maker's certificate, in openssl's form and as the setting names it.
    static constexpr const char* kMakerSubject = "/CN=TARVO Test Signer/O=Morvath Test";
    static constexpr const wchar_t* kMakerSetting = L"O=Morvath Test; CN=TARVO Test Signer";

    SignedPayloads();
    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& File(PayloadFile which) const;
    // The value of "UpdateSigner" that names the signer.
    std::wstring Setting(SignerNamed which) const;

private:
    TempFolder folder_;
    std::unique_ptr<TestSigner> maker_, other_;
    std::string unsigned_, byMaker_, byOther_, tampered_;
    std::string error_;
};

}  // namespace testing_support
