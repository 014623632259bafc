#include "explorer/SendToRules.h"

#include <cstdint>
#include <cstring>

#include "explorer/FileOperationRules.h"

namespace {

const wchar_t* const kSendToPrefix = L"Send_To";

// Positions of the viewer table: the web pages are the last two.
constexpr size_t kContentsExtensions = 23;

}  // namespace

TContentsKind ContentsKindOf(const std::wstring& upperExtension) {
    if (upperExtension == L".BMP") return TContentsKind::Bitmap;
    if (upperExtension == L".WMF") return TContentsKind::Metafile;
    for (const wchar_t* picture : {L".GIF", L".JPG", L".TIFF", L".PNG", L".ICO"})
        if (upperExtension == picture) return TContentsKind::Picture;
    return TContentsKind::Text;
}

bool OffersView(const std::wstring& upperExtension) {
    for (const wchar_t* ext : ViewerExtensions)
        if (upperExtension == ext) return true;
    return false;
}

bool OffersClipboardContents(const std::wstring& upperExtension) {
    for (size_t i = 0; i < kContentsExtensions; ++i)
        if (upperExtension == ViewerExtensions[i]) return true;
    return false;
}

std::wstring FileNameLines(const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += paths[i];
    }
    return text;
}

int SendToNumber(const std::wstring& name) {
    const size_t prefix = std::wcslen(kSendToPrefix);
    if (name.compare(0, prefix, kSendToPrefix) != 0 || name.size() == prefix || name.size() > prefix + 6) return -1;
    int number = 0;
    for (size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return -1;
        number = number * 10 + (name[i] - L'0');
    }
    return number;
}

std::wstring SendToName(int number) { return kSendToPrefix + std::to_wstring(number); }

size_t MetafileRecordsOffset(const std::string& bytes) {
    constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
    constexpr size_t kPlaceableHeader = 22;
    uint32_t key = 0;
    if (bytes.size() < kPlaceableHeader) return 0;
    std::memcpy(&key, bytes.data(), sizeof(key));
    return key == kPlaceableKey ? kPlaceableHeader : 0;
}
