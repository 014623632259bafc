// The signer the update must carry: the "UpdateSigner" text of tarvoabout.ini, and the subject
// and thumbprint of whatever certificate a downloaded file brings.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "about/SignerRules.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    bool valid = input.ConsumeBool();
    std::wstring thumbprint = fuzz::Text(input.ConsumeRandomLengthString(80));
    std::wstring subject = fuzz::Text(input.ConsumeRandomLengthString(300));
    std::wstring setting = fuzz::Text(input.ConsumeRemainingBytesAsString());

    TSignerSetting named = ParseSignerSetting(setting);
    using TKind = TSignerSetting::TKind;
    if (named.Kind == TKind::skThumbprint) {
        FUZZ_CHECK(named.Thumbprint.size() == 40);
        FUZZ_CHECK(named.Thumbprint.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos);
        FUZZ_CHECK(JudgeSigner(true, named.Thumbprint, subject, setting) == TSignerVerdict::svStart);
    } else if (named.Kind == TKind::skSubject) {
        FUZZ_CHECK(!named.Subject.empty() && std::is_sorted(named.Subject.begin(), named.Subject.end()));
        for (const std::wstring& part : named.Subject) {
            size_t eq = part.find(L'=');
            FUZZ_CHECK(eq != std::wstring::npos && eq > 0 && eq + 1 < part.size());
        }
        // A certificate whose subject is the setting's own text is the signer it names.
        FUZZ_CHECK(JudgeSigner(true, L"", setting, setting) == TSignerVerdict::svStart);
    } else {
        FUZZ_CHECK(named.Thumbprint.empty() && named.Subject.empty());
    }

    TSignerVerdict verdict = JudgeSigner(valid, thumbprint, subject, setting);
    if (!valid) FUZZ_CHECK(verdict == TSignerVerdict::svNoValidSignature);
    if (valid && named.Kind == TKind::skNone) FUZZ_CHECK(verdict == TSignerVerdict::svNoSignerNamed);
    if (verdict == TSignerVerdict::svStart) {
        FUZZ_CHECK(valid && named.Kind != TKind::skNone);
        if (named.Kind == TKind::skSubject) FUZZ_CHECK(SubjectParts(subject) == named.Subject);
    }
    FUZZ_CHECK((verdict == TSignerVerdict::svStart) == NotStartedReason(verdict, subject).empty());
    std::vector<std::wstring> parts = SubjectParts(subject);
    FUZZ_CHECK(std::is_sorted(parts.begin(), parts.end()));
    return 0;
}
