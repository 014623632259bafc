// An embedded web page view: the system's web browser control hosted in a child window.
// Where the system cannot show pages (no browser engine installed), the control shows the
// address as a link that opens the page in the default browser instead.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/Control.h"

struct IWebBrowser2;
struct IOleObject;

namespace fw {

class TLinkLabel;
class TLabel;

class TWebBrowser : public TControl {
public:
    explicit TWebBrowser(TControl* parent);
    ~TWebBrowser() override;

    // Shows the page at url (in the embedded view, or as the fallback link).
    void Navigate(const std::wstring& url);
    const std::wstring& LocationURL() const { return url_; }
    // The browser's ready state (READYSTATE_*), or -1 without an embedded browser.
    int ReadyState() const;
    // True when the embedded browser holds a document.
    bool HasDocument() const;
    // True when pages are shown in the window itself.
    bool Embedded() const { return browser_ != nullptr; }
    // The link shown in place of the page, once the fallback is in use (else nullptr).
    TLinkLabel* FallbackLink() const { return fallbackLink_.get(); }
    // The text above the fallback link.
    void SetFallbackText(const std::wstring& text);

    // Whether to try the system's browser control at all; off, the fallback is used at once.
    static void SetEmbeddingAllowed(bool allowed);

    // How the fallback link opens a page; the default asks the shell.
    std::function<void(const std::wstring& url)> OpenExternally;

    // How long a page may take to produce a document before the fallback replaces the view
    // (a browser control without a page engine never does).
    static constexpr UINT kDocumentTimeoutMs = 4000;

protected:
    void Resized() override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    class Site;
    bool Embed();
    void DropBrowser();
    void ShowFallback();
    std::wstring url_;
    ::IWebBrowser2* browser_ = nullptr;
    ::IOleObject* object_ = nullptr;
    Site* site_ = nullptr;
    std::unique_ptr<TLabel> fallbackText_;
    std::unique_ptr<TLinkLabel> fallbackLink_;
    std::wstring fallbackCaption_ = L"This page cannot be shown here. Open it in the browser:";
    bool tried_ = false;
};

}  // namespace fw
