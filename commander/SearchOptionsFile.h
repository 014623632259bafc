// Where the search window's options live: "SearchFilesProj.ini" in the program's folder while
// that file can be written there, else the same name in the user's application-data folder
// ("TARVO Commander" under it), which is then also where they are read from.
#pragma once
#include <string>

#include "commander/SearchOptions.h"

class TSearchOptionsFile {
public:
    // The program's folder and the fallback folder; the defaults are the real ones.
    TSearchOptionsFile();
    TSearchOptionsFile(std::wstring programFile, std::wstring fallbackFile);

    const std::wstring& ProgramFile() const { return programFile_; }
    const std::wstring& FallbackFile() const { return fallbackFile_; }

    // Defaults when no file can be read.
    TSearchOptions Load() const;
    // False when neither place could be written.
    bool Save(const TSearchOptions& options) const;

private:
    std::wstring programFile_, fallbackFile_;
};

// Writes the whole file or leaves the old one as it was (a new file moved over the old).
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);
