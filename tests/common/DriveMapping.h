// A temporary folder mapped to a free drive letter of the test prefix, with the drive type the
// test asks for (fixed, CD-ROM, removable, network). Every process sees it at once; it is
// removed afterwards. This uses Wine's own mount manager and works only under Wine.
//
// Test programs run side by side on one Wine server, where a drive defined or removed by one
// process can hide other drives from GetLogicalDrives for a moment. So the drives are mapped by
// one process at a time: a process's first mapping waits until no other process has any, and
// its last one lets the others go on. Mappings are made and ended on one thread, and a test that
// also needs the clipboard takes its ClipboardLock first.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "tests/common/TempFolder.h"

namespace testing_support {

class DriveMapping {
public:
    // driveType is a DRIVE_* value. withMedium = false maps a drive with no folder behind it
    // (a CD-ROM drive without a disc). DRIVE_NO_ROOT_DIR maps nothing: it keeps a free letter
    // that no other test maps while this lives.
    explicit DriveMapping(UINT driveType, bool withMedium = true);
    // Maps an existing Unix folder (a small or write-protected file system the test script
    // mounted, say); the folder is left as it is afterwards.
    DriveMapping(UINT driveType, const std::string& unixFolder);
    // A C string would pick the withMedium form.
    DriveMapping(UINT driveType, const char* unixFolder) = delete;
    ~DriveMapping();
    DriveMapping(const DriveMapping&) = delete;
    DriveMapping& operator=(const DriveMapping&) = delete;

    bool Mapped() const { return letter_ != 0; }
    wchar_t Letter() const { return letter_; }
    // "T:\"
    std::wstring Root() const;
    // The folder behind the drive (empty without a medium).
    std::wstring Folder() const { return folder_ ? folder_->Path() : std::wstring(); }
    TempFolder* Files() const { return folder_.get(); }
    // What went wrong when Mapped() is false.
    const std::string& Error() const { return error_; }

    static bool RunningUnderWine();
    // What Wine and the shell say now about every drive this process has mapped, and how many
    // drive changes the test processes made since; empty when none is mapped. For the log of a
    // failed test.
    static std::string DescribeLiveDrives();

private:
    bool Define(wchar_t letter, UINT type, const std::string& unixPath);
    void MapFreeLetter(UINT type, const std::string& unixPath);
    std::unique_ptr<TempFolder> folder_;
    wchar_t letter_ = 0;
    HANDLE letterOwner_ = nullptr;
    std::string error_;
    UINT type_ = 0;
    bool holdsTurn_ = false;
    // Drive definitions by all test processes, and by this one, when this drive was mapped.
    long definitionsBefore_ = 0;
    long ownDefinitionsBefore_ = 0;
};

}  // namespace testing_support
