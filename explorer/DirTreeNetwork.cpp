// The tree's network drive commands: mapping a share to a new letter through the program's own
// dialog, and the system's disconnect dialog. A connection runs off the window's thread, so a
// dead server never freezes the window, and the user may stop waiting for it.
#include <windows.h>
#include <winnetwk.h>

#include <atomic>
#include <memory>
#include <thread>

#include "explorer/DirTree.h"
#include "explorer/FileListView.h"
#include "explorer/NetPathDlg.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Timer.h"

namespace {

// How long a connection may take before the waiting window with its Cancel button shows.
constexpr DWORD kQuietWaitMs = 400;

struct TConnection {
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    DWORD result = 0;
    std::wstring reason;
};

// Runs the connection on a thread of its own. Returns false when the user stopped waiting;
// the thread then finishes on its own and takes back a connection made after all.
bool ConnectOffThread(const std::wstring& drive, const std::wstring& path, bool reconnect, DWORD& result,
                      std::wstring& reason) {
    auto connection = std::make_shared<TConnection>();
    std::thread([connection, drive, path, reconnect] {
        connection->result = AddNetConnection(drive, path, false, reconnect);
        if (connection->result != NO_ERROR) connection->reason = NetConnectionErrorReason(connection->result);
        // The user stopped waiting: a connection that comes through after all is taken back.
        if (connection->abandoned && connection->result == NO_ERROR)
            WNetCancelConnection2W(drive.c_str(), reconnect ? CONNECT_UPDATE_PROFILE : 0, TRUE);
        connection->done = true;
    }).detach();

    const DWORD start = GetTickCount();
    while (!connection->done && GetTickCount() - start < kQuietWaitMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        fw::Application().ProcessMessages();
    }
    if (!connection->done) {
        fw::TForm wait(nullptr, fw::TBorderStyle::bsDialog);
        wait.SetName(L"NetConnectWait");
        wait.SetCaption(L"Connetti unit\u00e0 di rete");
        wait.SetClientSize(330, 90);
        wait.SetPosition(fw::TPosition::poScreenCenter);
        fw::TLabel text(&wait, L"Connessione di " + drive + L" a " + path + L" in corso...", 16, 16);
        fw::TButton cancel(&wait, L"&Annulla", 127, 52, 75, 23);
        cancel.SetModalResult(fw::mrCancel);
        cancel.SetCancel(true);
        fw::TTimer poll;
        poll.SetInterval(100);
        poll.OnTimer = [&](fw::TTimer*) {
            if (connection->done) wait.SetModalResult(fw::mrOk);
        };
        poll.SetEnabled(true);
        if (wait.ShowModal() != fw::mrOk && !connection->done) {
            connection->abandoned = true;
            return false;
        }
    }
    result = connection->result;
    reason = connection->reason;
    return true;
}

}  // namespace

void TFxDirTree21::ConnectNetDrive(const std::wstring& path) {
    netDialogs_.push_back(std::make_unique<TNetPathDlg>());
    TNetPathDlg& dialog = *netDialogs_.back();
    dialog.SetPath(path);
    if (!dialog.Execute()) return;
    DWORD result = 0;
    std::wstring reason;
    if (!ConnectOffThread(dialog.Drive(), dialog.Path(), dialog.Reconnect(), result, reason)) return;
    if (result != NO_ERROR) {
        ShowNetConnectionError(reason);
        return;
    }
    Rebuild();
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    root.Expand(false);
    fw::TTreeNode last;
    for (fw::TTreeNode n = root.FirstChild(); n; n = n.NextSibling()) last = n;
    if (!last) return;
    Select(last);
    SetSelectedPath(NodePath(last));
    if (fileList_) fileList_->SetDirectory(selectedPath_);
}

void TFxDirTree21::DisconnectNetDrive() {
    if (WNetDisconnectDialog(ApplicationWindow(), RESOURCETYPE_DISK) != NO_ERROR) return;
    Rebuild();
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    if (!root.Expanded()) root.Expand(false);
    Select(root);
    SetSelectedPath(L"My Computer");
    if (fileList_) {
        fileList_->SetDirectory(selectedPath_);
        fileList_->UpdateFileList();
    }
}
