#include "about/SignerRules.h"

#include <algorithm>
#include <cwctype>

namespace {

std::wstring Trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::iswspace(s[b])) ++b;
    while (e > b && std::iswspace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::wstring Upper(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// Marks that certificate windows put into copied texts, invisible to the user.
bool Invisible(wchar_t c) { return c == 0x200E || c == 0x200F || c == 0xFEFF; }

}  // namespace

std::vector<std::wstring> SubjectParts(const std::wstring& subject) {
    std::vector<std::wstring> raw;
    std::wstring part;
    bool quoted = false;
    for (wchar_t c : subject) {
        if (Invisible(c)) continue;
        if (c == L'"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == L',' || c == L';' || c == L'\r' || c == L'\n')) {
            raw.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    raw.push_back(part);
    std::vector<std::wstring> parts;
    for (const std::wstring& p : raw) {
        size_t eq = p.find(L'=');
        if (eq == std::wstring::npos) {
            if (!Trimmed(p).empty()) parts.push_back(Upper(Trimmed(p)));
            continue;
        }
        parts.push_back(Upper(Trimmed(p.substr(0, eq))) + L"=" + Upper(Trimmed(p.substr(eq + 1))));
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

TSignerSetting ParseSignerSetting(const std::wstring& text) {
    TSignerSetting setting;
    std::wstring digits;
    bool allHex = true;
    for (wchar_t c : text) {
        if (Invisible(c) || std::iswspace(c) || c == L':') continue;
        if (!std::iswxdigit(c)) allHex = false;
        digits += static_cast<wchar_t>(std::towupper(c));
    }
    if (digits.empty()) return setting;
    if (allHex && digits.size() == 40) {
        setting.Kind = TSignerSetting::TKind::skThumbprint;
        setting.Thumbprint = digits;
        return setting;
    }
    setting.Subject = SubjectParts(text);
    // A subject names at least one attribute; anything else names nobody.
    bool named = !setting.Subject.empty() &&
                 std::all_of(setting.Subject.begin(), setting.Subject.end(), [](const std::wstring& p) {
                     size_t eq = p.find(L'=');
                     return eq != std::wstring::npos && eq > 0 && eq + 1 < p.size();
                 });
    if (named) setting.Kind = TSignerSetting::TKind::skSubject;
    else setting.Subject.clear();
    return setting;
}

TSignerVerdict JudgeSigner(bool validSignature, const std::wstring& thumbprint, const std::wstring& subject,
                           const std::wstring& setting) {
    if (!validSignature) return TSignerVerdict::svNoValidSignature;
    TSignerSetting named = ParseSignerSetting(setting);
    switch (named.Kind) {
        case TSignerSetting::TKind::skNone: return TSignerVerdict::svNoSignerNamed;
        case TSignerSetting::TKind::skThumbprint:
            return !thumbprint.empty() && Upper(thumbprint) == named.Thumbprint ? TSignerVerdict::svStart
                                                                                 : TSignerVerdict::svOtherSigner;
        case TSignerSetting::TKind::skSubject:
            return !subject.empty() && SubjectParts(subject) == named.Subject ? TSignerVerdict::svStart
                                                                               : TSignerVerdict::svOtherSigner;
    }
    return TSignerVerdict::svOtherSigner;
}

std::wstring NotStartedReason(TSignerVerdict verdict, const std::wstring& subject) {
    switch (verdict) {
        case TSignerVerdict::svStart: return L"";
        case TSignerVerdict::svNoValidSignature: return L"Il file non ha una firma digitale valida.";
        case TSignerVerdict::svNoSignerNamed:
            return L"Il file è firmato da \"" + subject +
                   L"\", ma tarvoabout.ini non indica il firmatario del produttore (UpdateSigner).";
        case TSignerVerdict::svOtherSigner:
            return L"Il file è firmato da \"" + subject +
                   L"\", non dal firmatario del produttore indicato in tarvoabout.ini (UpdateSigner).";
    }
    return L"";
}
