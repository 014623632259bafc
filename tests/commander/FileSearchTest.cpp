// The search window's folder walk on real folders: what it reports, in which form, and where
// it stops (masks, subfolders, long paths, names outside the code page, links back up, abort).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>

#include "commander/FileSearch.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

struct Walk {
    std::vector<std::wstring> files, folders;
    int progress = 0;
};

Walk Walked(TSearchFiles& s) {
    Walk w;
    s.OnFindFile = [&](TSearchFiles*, const std::wstring& p) { w.files.push_back(p); };
    s.OnBeginScanDir = [&](TSearchFiles*, const std::wstring& f) { w.folders.push_back(f); };
    s.OnProgress = [&](TSearchFiles*) { ++w.progress; };
    EXPECT_TRUE(s.Search());
    std::sort(w.files.begin(), w.files.end());
    return w;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A small tree: files at the root and two levels down, with names in other scripts.
struct Tree {
    TempFolder root;
    std::vector<std::wstring> all;
    Tree() {
        for (const wchar_t* f : {L"a.txt", L"B.TXT", L"noext", L"c.doc", L"sub\\d.txt", L"sub\\e.log",
                                 L"sub\\deeper\\f.txt", L"Документы\\名前.txt", L"empty\\..\\g.dat"})
            all.push_back(root.WriteFile(f, "x"));
        root.MakeFolder(L"empty");
        for (auto& p : all)
            if (size_t i = p.find(L"empty\\..\\"); i != std::wstring::npos) p.erase(i, 9);
        std::sort(all.begin(), all.end());
    }
    std::vector<std::wstring> Only(std::initializer_list<const wchar_t*> names) const {
        std::vector<std::wstring> v;
        for (auto* n : names) v.push_back(root / n);
        return Sorted(v);
    }
};

// Wine's own call for the Unix name of a path; the links of these tests are made on that side.
std::string UnixPath(const std::wstring& path) {
    using Fn = char*(CDECL*)(const wchar_t*);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!fn) return {};
    char* p = fn(path.c_str());
    std::string s = p ? p : "";
    HeapFree(GetProcessHeap(), 0, p);
    return s;
}

bool RunUnix(const std::wstring& program, const std::string& args) {
    std::wstring cmd = program + L" " + std::wstring(args.begin(), args.end());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring exe = L"Z:" + program;
    std::replace(exe.begin(), exe.end(), L'/', L'\\');
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// A symbolic link made on the Unix side (paths without spaces), removed before its folder is (so that the clean-up
// does not walk through it).
struct UnixLink {
    std::string link;
    UnixLink(const std::string& target, const std::wstring& where) : link(UnixPath(where)) {
        RunUnix(L"/bin/ln", "-s " + target + " " + link);
    }
    ~UnixLink() { RunUnix(L"/bin/rm", "-f " + link); }
};

void RemoveLongTree(const std::wstring& longPath) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((longPath + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveLongTree(longPath + L"\\" + name);
            else
                DeleteFileW((longPath + L"\\" + name).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(longPath.c_str());
}

}  // namespace

TEST(FileSearch, AllFilesMaskListsEveryFileOnceAsAFullPath) {
    Tree t;
    TSearchFiles s;
    s.SetFileMask(L"*.*");
    s.SetRootDirectory(t.root.Path());
    Walk w = Walked(s);
    EXPECT_EQ(w.files, t.all);
    EXPECT_EQ(std::set<std::wstring>(w.files.begin(), w.files.end()).size(), w.files.size());
    // Each folder once, the root first, none with a trailing backslash.
    ASSERT_FALSE(w.folders.empty());
    EXPECT_EQ(w.folders[0], t.root.Path());
    EXPECT_EQ(Sorted(w.folders), Sorted({t.root.Path(), t.root / L"sub", t.root / L"sub\\deeper", t.root / L"Документы",
                                         t.root / L"empty"}));
    // Without soOwnerData the walk keeps its own lists too.
    EXPECT_EQ(Sorted(s.Files()), t.all);
    EXPECT_EQ(s.Directories().size(), w.folders.size());
    s.ClearLists();
    EXPECT_TRUE(s.Files().empty());
    s.SetOptions({TSearchOption::soSearchFiles, TSearchOption::soOwnerData});
    EXPECT_EQ(Walked(s).files, t.all);
    EXPECT_TRUE(s.Files().empty());
    EXPECT_TRUE(s.Directories().empty());
}

TEST(FileSearch, MasksSubfoldersAndRootForms) {
    Tree t;
    const struct {
        std::wstring mask;
        bool recursive;
        std::vector<std::wstring> found;
    } cases[] = {
        {L"*.txt", true, t.Only({L"a.txt", L"B.TXT", L"sub\\d.txt", L"sub\\deeper\\f.txt", L"Документы\\名前.txt"})},
        {L"*.TXT", false, t.Only({L"a.txt", L"B.TXT"})},
        {L"*.doc;*.log", true, t.Only({L"c.doc", L"sub\\e.log"})},
        {L"*.doc\r\n*.dat", true, t.Only({L"c.doc", L"g.dat"})},
        {L"noext.*", true, t.Only({L"noext"})},
        {L"?.txt", false, t.Only({L"a.txt", L"B.TXT"})},
        {L"*.xyz", true, {}},
        {L"", false, t.Only({L"a.txt", L"B.TXT", L"c.doc", L"g.dat", L"noext"})},
    };
    for (const auto& c : cases) {
        for (const std::wstring& root : {t.root.Path(), t.root.Path() + L"\\", t.root.Path() + L"\\sub\\.."}) {
            TSearchFiles s;
            s.SetFileMask(c.mask);
            s.SetDirectoryOption(c.recursive ? TDirectoryOption::doIncludeSubDirs : TDirectoryOption::doExcludeSubDirs);
            s.SetRootDirectory(root);
            EXPECT_EQ(Walked(s).files, c.found) << c.mask << L" under " << root;
        }
    }
}

TEST(FileSearch, RootsThatAreNoFolderYieldNothing) {
    Tree t;
    for (const std::wstring& root : {t.root / L"missing", t.root / L"a.txt", std::wstring(), std::wstring(L"Q:\\"),
                                     std::wstring(L"\\\\nohost\\noshare")}) {
        TSearchFiles s;
        s.SetRootDirectory(root);
        Walk w = Walked(s);
        EXPECT_TRUE(w.files.empty()) << root;
        EXPECT_TRUE(w.folders.empty()) << root;
    }
}

TEST(FileSearch, WalksPathsPastMaxPathInAVeryDeepTree) {
    TempFolder t;
    std::wstring longRoot = L"\\\\?\\" + t.Path();
    std::wstring folder = longRoot;
    for (int i = 0; i < 150; ++i) {
        folder += L"\\level" + std::to_wstring(i);
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << i;
    }
    HANDLE h = CreateFileW((folder + L"\\bottom.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    TSearchFiles s;
    s.SetFileMask(L"*.txt");
    s.SetRootDirectory(t.Path());
    Walk w = Walked(s);
    ASSERT_EQ(w.files.size(), 1u);
    EXPECT_EQ(w.files[0], folder.substr(4) + L"\\bottom.txt");
    EXPECT_GT(w.files[0].size(), 1000u);
    EXPECT_EQ(w.folders.size(), 151u);
    RemoveLongTree(longRoot + L"\\level0");
}

TEST(FileSearch, LinksBackToAFolderBeingWalkedAreNotFollowed) {
    if (UnixPath(L"C:\\").empty()) GTEST_SKIP() << "needs Wine";
    TempFolder t;
    t.WriteFile(L"top.txt", "x");
    t.WriteFile(L"sub\\inner.txt", "x");
    t.WriteFile(L"other\\beside.txt", "x");
    UnixLink up("..", t / L"sub\\up");
    UnixLink self(UnixPath(t.Path()), t / L"self");
    UnixLink beside("../other", t / L"sub\\to-other");
    TSearchFiles s;
    s.SetRootDirectory(t.Path());
    Walk w = Walked(s);
    // A link to a folder outside the walked chain is followed, the loops are not.
    EXPECT_EQ(w.files, Sorted({t / L"top.txt", t / L"sub\\inner.txt", t / L"other\\beside.txt",
                               t / L"sub\\to-other\\beside.txt"}));
}

TEST(FileSearch, AbortFromAnEventEndsTheWalkAndProgressIsReported) {
    TempFolder t;
    for (int d = 0; d < 10; ++d)
        for (int f = 0; f < 30; ++f) t.WriteFile(L"d" + std::to_wstring(d) + L"\\f" + std::to_wstring(f) + L".txt", "");
    TSearchFiles s;
    s.SetProgressInterval(0);
    int found = 0, progress = 0;
    s.OnFindFile = [&](TSearchFiles* sender, const std::wstring&) {
        if (++found == 7) sender->Abort();
    };
    s.OnProgress = [&](TSearchFiles*) { ++progress; };
    s.SetRootDirectory(t.Path());
    EXPECT_FALSE(s.Search());
    EXPECT_TRUE(s.Aborted());
    EXPECT_EQ(found, 7);
    EXPECT_GT(progress, 7);
    EXPECT_FALSE(s.Searching());
    // The next search starts afresh.
    found = -1000;
    EXPECT_TRUE(s.Search());
    EXPECT_EQ(found, -1000 + 300);
}
