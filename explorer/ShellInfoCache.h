// Icons and type names by kind, shared by every file list and tree of the program.
//
// Asked about a path, the shell reads the entry's whole folder under Wine (a tenth of a second
// for a file in a folder of 100,000 entries), and it works per file on Windows too. So ordinary
// files are asked about by their extension and plain folders by the folder attribute
// (SHGFI_USEFILEATTRIBUTES), once for the program; only entries whose picture comes from the
// entry itself are asked about by path. A kind's type name is taken from the first question by
// path about an entry of that kind: the shell's texts by attributes are not the same (".txt
// file" for "txt file" under Wine).
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <map>
#include <string>
#include <vector>

class TShellInfoCache {
public:
    TShellInfoCache() = default;
    ~TShellInfoCache();
    TShellInfoCache(const TShellInfoCache&) = delete;
    TShellInfoCache& operator=(const TShellInfoCache&) = delete;

    // What the shell says about one entry asked by its path.
    struct Answer {
        int icon = 0;
        std::wstring typeName;
    };

    // The icon of an ordinary file or a plain folder, by its kind; the same index in the small
    // and the large system image list.
    int KindIcon(const std::wstring& name, DWORD attributes);
    // The open-folder icon of plain folders; the path of a plain folder serves when it is not known yet.
    int PlainFolderOpenIcon(const std::wstring& plainFolderPath);
    // The type name of the entry's kind: its extension's, or that of plain folders. When the kind
    // has none yet, the entry's folder is asked for the entry's type, or else the entry is asked
    // by path (a customised folder then answers for itself only).
    std::wstring KindTypeName(const std::wstring& path, const std::wstring& name, DWORD attributes);
    bool KnowsKindTypeName(const std::wstring& name, DWORD attributes) const;
    // An entry asked by path, icon and type name in one question; its kind learns the type name.
    Answer AskByPath(const std::wstring& path, const std::wstring& name, DWORD attributes);
    // The small icon of an entry asked by path, closed or open (the trees' customised folders).
    int SmallIconByPath(const std::wstring& path, bool open);
    // The icon of a file whose picture is inside it (a program, an icon file), asked
    // of its folder's shell object: asked by path, the shell parses the whole path again for
    // every entry, and under Wine reads the folder each time (0.02 s with 10,000 entries, 0.17 s
    // with 100,000); the folder is bound once and each entry then costs about a millisecond.
    // -1 when the folder or the name cannot be parsed.
    int OwnIcon(const std::wstring& folder, const std::wstring& name);

    // A drive root as the trees show it: display name, small icons closed and open, drive type.
    struct DriveRoot {
        std::wstring displayName;
        int icon = 0, openIcon = 0;
        UINT type = DRIVE_UNKNOWN;
    };
    // The computer as the trees' root: display name and small icon; found false without one.
    struct Computer {
        bool found = false;
        std::wstring displayName;
        int icon = 0;
    };
    // Asked at every call, so that another medium or label is seen, except while the answers
    // are shared: then each is asked once for all the trees built meanwhile (the main window's
    // four at start, which would otherwise ask the same questions four times).
    DriveRoot AskDriveRoot(wchar_t letter);
    Computer AskComputer();
    void ShareRootAnswers(bool share);
    // A drive root asked elsewhere (by the start's thread), taken as the shared answer.
    void KnowDriveRoot(wchar_t letter, const DriveRoot& answer);
    // The drives there are (GetLogicalDrives), and a drive's type: asked at every call except
    // while the answers are shared, as the roots. Under Wine each is a question to the mount
    // manager, over a millisecond: the start's four trees and four lists asked them eight times.
    DWORD AskLogicalDrives();
    void KnowLogicalDrives(DWORD drives);
    UINT AskDriveType(wchar_t letter);
    // The questions themselves, touching no cache: for any thread.
    static DriveRoot AskShellAboutDriveRoot(wchar_t letter);

    // Questions by path so far, for the tests and the benchmarks; those about drive roots and
    // the computer apart.
    unsigned PathQuestions() const { return pathQuestions_; }
    unsigned RootQuestions() const { return rootQuestions_; }
    // Forgets every kind.
    void Clear();

private:
    struct Kind {
        int icon = -1;
        bool typeKnown = false;
        std::wstring typeName;
    };
    Kind& KindOf(const std::wstring& name, DWORD attributes);

    // The shell objects of the folders asked last, the most recent first.
    struct BoundFolder {
        std::wstring path;
        IShellFolder* folder;
        int typeColumn;  // the folder's column of type names; -1 before it is looked for, -2 none
    };
    BoundFolder* FolderObject(const std::wstring& folder);
    // The type name of an entry of a folder, from the folder's type column.
    bool TypeNameInFolder(const std::wstring& folder, const std::wstring& name, std::wstring& typeName);
    void ReleaseFolders();

    std::vector<BoundFolder> folders_;
    std::map<std::wstring, Kind> extensions_;
    Kind plainFolder_;
    int plainFolderOpenIcon_ = -1;
    unsigned pathQuestions_ = 0;

    bool shareRoots_ = false;
    std::map<wchar_t, DriveRoot> driveRoots_;
    // Drive types asked while sharing before the drive's root answer was there.
    std::map<wchar_t, UINT> driveTypes_;
    bool computerKnown_ = false;
    bool drivesKnown_ = false;
    DWORD drives_ = 0;
    Computer computer_;
    unsigned rootQuestions_ = 0;
};

// Shares the answers about drive roots and the computer while it lives.
class TSharedRootAnswers {
public:
    TSharedRootAnswers();
    ~TSharedRootAnswers();
    TSharedRootAnswers(const TSharedRootAnswers&) = delete;
    TSharedRootAnswers& operator=(const TSharedRootAnswers&) = delete;
};

// The one cache of the program.
TShellInfoCache& ShellInfo();
