#include "tests/common/SignedPayloads.h"

#include "tests/common/GuiHelpers.h"

namespace testing_support {

SignedPayloads::SignedPayloads() {
    std::wstring payload = DosPathOf([] {
                               std::wstring bin = EnvVar(L"TARVO_BIN_DIR");
                               return std::string(bin.begin(), bin.end());
                           }()) +
                           L"\\update_payload.exe";
    unsigned_ = ReadFileBytes(payload);
    if (unsigned_.size() < 4096) {
        error_ = "no update_payload.exe in TARVO_BIN_DIR";
        return;
    }
    folder_.MakeFolder(L"maker");
    folder_.MakeFolder(L"other");
    maker_ = std::make_unique<TestSigner>(folder_ / L"maker", kMakerSubject);
    other_ = std::make_unique<TestSigner>(folder_ / L"other", "/CN=Somebody Else/O=Not The Maker");
    for (TestSigner* s : {maker_.get(), other_.get()})
        if (!s->Ready()) {
            error_ = s->Error();
            return;
        }
    if (!maker_->Sign(payload, folder_ / L"maker.exe") || !other_->Sign(payload, folder_ / L"other.exe")) {
        error_ = maker_->Error() + other_->Error();
        return;
    }
    byMaker_ = ReadFileBytes(folder_ / L"maker.exe");
    byOther_ = ReadFileBytes(folder_ / L"other.exe");
    // One byte of the program changed: the signature no longer fits it.
    tampered_ = byMaker_;
    tampered_[tampered_.size() / 3] ^= 0x20;
}

const std::string& SignedPayloads::File(PayloadFile which) const {
    switch (which) {
        case PayloadFile::ByMaker: return byMaker_;
        case PayloadFile::ByOther: return byOther_;
        case PayloadFile::Tampered: return tampered_;
        case PayloadFile::Unsigned: break;
    }
    return unsigned_;
}

std::wstring SignedPayloads::Setting(SignerNamed which) const {
    switch (which) {
        case SignerNamed::Nobody: return L"";
        case SignerNamed::MakerThumbprint: return maker_->Thumbprint();
        case SignerNamed::MakerSubject: return kMakerSetting;
        case SignerNamed::OtherThumbprint: return other_->Thumbprint();
    }
    return L"";
}

}  // namespace testing_support
