// Answers the program's message boxes and modal windows in tests. A box the test did not
// announce fails the test and is answered with its most cautious button, so nothing hangs.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "framework/Dialogs.h"

namespace testing_support {

struct ExpectedDialog {
    std::wstring caption;      // caption of the box, or name of the form or shell dialog
    std::wstring textPart;     // part of the text that must appear (empty: any)
    int answer;                // IDOK, IDYES, IDNO, a modal result ...
    std::wstring resultText;   // for dialogs that return text
    bool showForReal = false;  // let it come up (the test then drives it)
};

class DialogExpectations {
public:
    DialogExpectations();
    ~DialogExpectations();

    DialogExpectations& Expect(const std::wstring& caption, const std::wstring& textPart, int answer,
                               const std::wstring& resultText = L"");
    // The next dialog with this caption or name (and, when given, that part of its text) comes up
    // for real; the test drives it.
    DialogExpectations& ExpectShown(const std::wstring& caption, const std::wstring& textPart = L"");
    // Every box seen while this lived, answered or not.
    const std::vector<fw::DialogRequest>& Seen() const { return seen_; }
    size_t Pending() const { return expected_.size(); }

private:
    std::optional<int> Answer(fw::DialogRequest& request);
    std::deque<ExpectedDialog> expected_;
    std::vector<fw::DialogRequest> seen_;
    fw::DialogHandler previous_;
};

// The handler every test starts with: any box is a failure.
void InstallUnexpectedDialogHandler();
// The most cautious answer to a box: No, Cancel, or OK when it has only OK.
int CautiousAnswer(const fw::DialogRequest& request);

}  // namespace testing_support
