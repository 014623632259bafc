// Names and paths as they come from disk, from the clipboard and from what a user types: the
// new-name rules, the inside-a-folder test and the path helpers the file work builds paths with.
#include <fuzzer/FuzzedDataProvider.h>

#include "explorer/FileOperationRules.h"
#include "explorer/FileWorkRules.h"
#include "explorer/PathHelpers.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::wstring folder = fuzz::Text(input.ConsumeRandomLengthString(300));
    std::wstring name = fuzz::Text(input.ConsumeRemainingBytesAsString());

    TNameProblem problem = NewNameProblem(name);
    if (problem == npNone) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos);
        FUZZ_CHECK(name.back() != L'.' && name.back() != L' ');
        // A name the rules let through stays one component of the path it is joined to.
        if (!folder.empty()) {
            std::wstring joined = JoinPath(folder, name);
            FUZZ_CHECK(LastPathComponent(joined) == name);
            if (folder.find(L'/') == std::wstring::npos) FUZZ_CHECK(SameOrInsideFolder(folder, joined));
        }
    }
    FUZZ_CHECK(NewNameProblem(name) == problem);

    FUZZ_CHECK(SamePath(folder, folder));
    FUZZ_CHECK(SamePath(folder, name) == SamePath(name, folder));
    FUZZ_CHECK(!SameOrInsideFolder(L"", name));
    if (SamePath(folder, name) && !folder.empty()) FUZZ_CHECK(SameOrInsideFolder(folder, name));

    std::wstring collapsed = CollapseBackslashes(folder);
    FUZZ_CHECK(CollapseBackslashes(collapsed) == collapsed);
    FUZZ_CHECK(collapsed.size() <= folder.size());
    if (!folder.empty()) {
        FUZZ_CHECK(AddBackslash(folder).back() == L'\\');
        if (folder.back() != L'\\') FUZZ_CHECK(RemoveBackslash(AddBackslash(folder)) == folder);
    }
    std::wstring last = LastPathComponent(folder);
    FUZZ_CHECK(last.find_first_of(L"\\/") == std::wstring::npos);
    NameWithoutExt(folder);
    UpperExtension(folder);
    FolderPart(folder);
    QuotedArgument(name);

    // A shell path list gives back its paths.
    std::vector<std::wstring> paths = SplitPathList(AppendNul(folder) + AppendNul(name));
    for (const std::wstring& p : paths) FUZZ_CHECK(!p.empty() && p.find(L'\0') == std::wstring::npos);
    if (!folder.empty() && !name.empty() && folder.find(L'\0') == std::wstring::npos &&
        name.find(L'\0') == std::wstring::npos)
        FUZZ_CHECK((paths == std::vector<std::wstring>{folder, name}));
    return 0;
}
