// Which downloaded updates may be started: the setting that names the maker's signer, and the
// verdict on a signature against it.
#include <gtest/gtest.h>

#include "about/SignerRules.h"

namespace {

const std::wstring kThumbprint = L"0123456789ABCDEF0123456789ABCDEF01234567";
const std::wstring kSubject = L"CN=TARVO Test Signer, O=Morvath, C=IT";

struct SettingCase {
    const char* name;
    std::wstring setting;
    TSignerSetting::TKind kind;
};

class SignerSettingTest : public testing::TestWithParam<SettingCase> {};

TEST_P(SignerSettingTest, IsReadAs) { EXPECT_EQ(ParseSignerSetting(GetParam().setting).Kind, GetParam().kind); }

using K = TSignerSetting::TKind;
INSTANTIATE_TEST_SUITE_P(
    Settings, SignerSettingTest,
    testing::Values(SettingCase{"Empty", L"", K::skNone}, SettingCase{"Blank", L"  \t ", K::skNone},
                    SettingCase{"Thumbprint", kThumbprint, K::skThumbprint},
                    SettingCase{"ThumbprintInPairsLowerCase", L"01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef 01 23 45 67",
                                K::skThumbprint},
                    SettingCase{"ThumbprintWithColonsAndAnInvisibleMark",
                                L"\u200E01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67", K::skThumbprint},
                    SettingCase{"HexTooShortIsNoThumbprint", L"0123456789ABCDEF", K::skNone},
                    SettingCase{"Subject", kSubject, K::skSubject},
                    SettingCase{"WordWithoutAttributeNamesNobody", L"Morvath", K::skNone},
                    SettingCase{"AttributeWithoutValueNamesNobody", L"CN=", K::skNone}),
    [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST(SignerSetting, ThumbprintIsKeptAsUpperCaseDigits) {
    EXPECT_EQ(ParseSignerSetting(L"01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef 01 23 45 67").Thumbprint, kThumbprint);
}

TEST(SignerSetting, SubjectPartsIgnoreOrderSpacesCaseAndQuotes) {
    EXPECT_EQ(SubjectParts(L" o = morvath ;CN=\"TARVO Test Signer\"\r\nc=it"), SubjectParts(kSubject));
    // A comma inside quotes belongs to the value.
    EXPECT_EQ(SubjectParts(L"CN=\"Morvath, Inc.\", C=IT"), (std::vector<std::wstring>{L"C=IT", L"CN=MORVATH, INC."}));
    EXPECT_NE(SubjectParts(L"CN=TARVO Test Signer, O=Morvath"), SubjectParts(kSubject));
}

struct VerdictCase {
    const char* name;
    bool valid;
    std::wstring thumbprint, subject, setting;
    TSignerVerdict verdict;
};

class SignerVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(SignerVerdictTest, Is) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(JudgeSigner(c.valid, c.thumbprint, c.subject, c.setting), c.verdict);
}

using V = TSignerVerdict;
INSTANTIATE_TEST_SUITE_P(
    Signatures, SignerVerdictTest,
    testing::Values(
        VerdictCase{"MatchingThumbprint", true, kThumbprint, kSubject, L"01:23:45:67:89:ab:cd:ef:01:23:45:67:89:ab:cd:ef:01:23:45:67",
                    V::svStart},
        VerdictCase{"MatchingSubject", true, kThumbprint, kSubject, L"C=IT; O=Morvath; CN=TARVO Test Signer", V::svStart},
        VerdictCase{"InvalidSignatureOfTheRightSigner", false, kThumbprint, kSubject, kThumbprint, V::svNoValidSignature},
        VerdictCase{"NoSignerNamed", true, kThumbprint, kSubject, L"", V::svNoSignerNamed},
        VerdictCase{"OtherThumbprint", true, kThumbprint, kSubject, L"1123456789ABCDEF0123456789ABCDEF01234567",
                    V::svOtherSigner},
        VerdictCase{"SubjectWithAPartMissing", true, kThumbprint, kSubject, L"CN=TARVO Test Signer", V::svOtherSigner},
        VerdictCase{"SubjectWithAPartMore", true, kThumbprint, kSubject, kSubject + L", OU=Build", V::svOtherSigner},
        VerdictCase{"SignerUnknown", true, L"", L"", kThumbprint, V::svOtherSigner}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(SignerVerdict, ReasonsNameTheSignerAndTheSetting) {
    EXPECT_EQ(NotStartedReason(V::svStart, kSubject), L"");
    EXPECT_EQ(NotStartedReason(V::svNoValidSignature, L""), L"Il file non ha una firma digitale valida.");
    for (V v : {V::svNoSignerNamed, V::svOtherSigner}) {
        std::wstring reason = NotStartedReason(v, kSubject);
        EXPECT_NE(reason.find(kSubject), std::wstring::npos);
        EXPECT_NE(reason.find(L"UpdateSigner"), std::wstring::npos);
    }
}

}  // namespace
