// The program's own question before a copy or move replaces an entry of the same name:
// Yes, Yes to all, No (skip this item) or Cancel (stop the rest). It is asked for copies and
// moves alike, whatever the shell would do, and the shell is then told not to ask again.
#pragma once
#include <string>

enum TOverwriteAnswer { oaYes, oaYesToAll, oaNo, oaCancel };

// The question's text for a target that exists (a folder is merged, a file replaced).
std::wstring OverwriteQuestionText(const std::wstring& targetPath, const std::wstring& sourcePath, bool folder,
                                   bool move);

// Shows the question (a modal form named "TOverwriteDialog", caption "Confirm move" or "Confirm copy").
TOverwriteAnswer AskOverwrite(const std::wstring& targetPath, const std::wstring& sourcePath, bool folder, bool move);
