// The dialog that maps a network folder to a drive letter: the offered letters (those after the
// highest one in use), the remote path with a Browse button on the network, and whether the
// connection comes back at the next logon. Its texts are Italian and fixed.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"

// The letters a new mapping may take: from the one after the highest letter in use to Z, each
// with its colon; when Z: is in use, the free letters from C: on.
std::vector<std::wstring> OfferedDriveLetters(DWORD logicalDrives);

class TNetPathForm : public fw::TForm {
public:
    TNetPathForm();

    fw::TComboBox& DriveBox() { return driveBox_; }
    fw::TEdit& PathBox() { return pathBox_; }
    fw::TCheckBox& ReconnectBox() { return reconnect_; }
    fw::TButton& ConnectButton() { return connect_; }
    fw::TButton& CancelButton() { return cancel_; }
    fw::TButton& BrowseButton() { return browse_; }

private:
    fw::TLabel explanation_, driveLabel_, pathLabel_;
    fw::TComboBox driveBox_;
    fw::TEdit pathBox_;
    fw::TButton connect_, cancel_, browse_;
    fw::TCheckBox reconnect_;
};

class TNetPathDlg {
public:
    // The offered letters are those of this moment.
    TNetPathDlg();

    // Shows the form with the proposed drive and path; true when it was closed with Connect.
    bool Execute();
    // Browse on the network; a picked folder becomes the path.
    void Browse();

    const std::wstring& Drive() const { return drive_; }
    const std::wstring& Path() const { return path_; }
    void SetPath(const std::wstring& path) {
        if (path != path_) path_ = path;
    }
    bool Reconnect() const { return reconnect_; }
    const std::vector<std::wstring>& Letters() const { return letters_; }
    TNetPathForm& Form() { return *form_; }

private:
    std::unique_ptr<TNetPathForm> form_;
    std::wstring drive_, path_;
    bool reconnect_ = true;
    std::vector<std::wstring> letters_;
};
