#include "framework/WebBrowser.h"

#include <exdisp.h>
#include <ole2.h>
#include <shellapi.h>

#include "framework/Label.h"

namespace fw {

namespace {
const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
const IID kIidWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
bool g_embeddingAllowed = true;
}  // namespace

// The container side of the embedding: client site, in-place site and a frame that offers nothing.
class TWebBrowser::Site : public IOleClientSite, public IOleInPlaceSite {
public:
    explicit Site(HWND host) : host_(host), frame_(host) {}
    virtual ~Site() = default;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
            *out = static_cast<IOleClientSite*>(this);
        } else if (riid == IID_IOleInPlaceSite || riid == IID_IOleWindow) {
            *out = static_cast<IOleInPlaceSite*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
        *c = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* w) override {
        *w = host_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
        *frame = &frame_;
        frame_.AddRef();
        *doc = nullptr;
        GetClientRect(host_, pos);
        GetClientRect(host_, clip);
        info->fMDIApp = FALSE;
        info->hwndFrame = GetAncestor(host_, GA_ROOT);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

private:
    class Frame : public IOleInPlaceFrame {
    public:
        explicit Frame(HWND host) : host_(host) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
            if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IOleInPlaceUIWindow ||
                riid == IID_IOleInPlaceFrame) {
                *out = this;
                return S_OK;
            }
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // Lives inside the site; the counts only keep COM's rules.
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* w) override {
            *w = GetAncestor(host_, GA_ROOT);
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
        HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
        HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    private:
        HWND host_;
    };

    HWND host_;
    Frame frame_;
    ULONG refs_ = 1;
};

void TWebBrowser::SetEmbeddingAllowed(bool allowed) { g_embeddingAllowed = allowed; }

TWebBrowser::TWebBrowser(TControl* parent) : TControl(parent) {
    CreateParams p;
    p.className = kPanelClass;
    p.style = WS_CLIPCHILDREN;
    CreateHandle(p);
    SetColor(clWhite);
    OpenExternally = [](const std::wstring& url) {
        ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
}

TWebBrowser::~TWebBrowser() { DropBrowser(); }

void TWebBrowser::DropBrowser() {
    if (HandleAllocated()) KillTimer(Handle(), 1);
    if (browser_) {
        browser_->Stop();
        browser_->Release();
        browser_ = nullptr;
    }
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_->Release();
        object_ = nullptr;
    }
    if (site_) site_->Release();
    site_ = nullptr;
}

LRESULT TWebBrowser::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == 1) {
        KillTimer(Handle(), 1);
        if (browser_ && !HasDocument()) {
            DropBrowser();
            ShowFallback();
        }
        return 0;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

bool TWebBrowser::Embed() {
    if (!g_embeddingAllowed) return false;
    if (FAILED(CoCreateInstance(kClsidWebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object_))))
        return false;
    site_ = new Site(Handle());
    RECT r = ClientRect();
    if (FAILED(object_->SetClientSite(site_)) ||
        FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, Handle(), &r)) ||
        FAILED(object_->QueryInterface(kIidWebBrowser2, reinterpret_cast<void**>(&browser_)))) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_->Release();
        object_ = nullptr;
        browser_ = nullptr;
        site_->Release();
        site_ = nullptr;
        return false;
    }
    Resized();
    return true;
}

void TWebBrowser::Navigate(const std::wstring& url) {
    url_ = url;
    if (!tried_) {
        tried_ = true;
        Embed();
    }
    if (browser_) {
        BSTR u = SysAllocString(url.c_str());
        VARIANT empty;
        VariantInit(&empty);
        HRESULT hr = browser_->Navigate(u, &empty, &empty, &empty, &empty);
        SysFreeString(u);
        if (SUCCEEDED(hr)) {
            SetTimer(Handle(), 1, kDocumentTimeoutMs, nullptr);
            return;
        }
        DropBrowser();
    }
    ShowFallback();
}

void TWebBrowser::SetFallbackText(const std::wstring& text) {
    fallbackCaption_ = text;
    if (fallbackText_) fallbackText_->SetCaption(text);
}

void TWebBrowser::ShowFallback() {
    if (!fallbackText_) {
        fallbackText_ = std::make_unique<TLabel>(this, fallbackCaption_, 12, 12);
        fallbackLink_ = std::make_unique<TLinkLabel>(this, L"", 12, 32);
        fallbackLink_->OnClick = [this](TControl*) {
            if (OpenExternally && !url_.empty()) OpenExternally(url_);
        };
    }
    fallbackLink_->SetCaption(url_);
    Invalidate();
}

void TWebBrowser::Resized() {
    if (!browser_) return;
    RECT r = ClientRect();
    IOleInPlaceObject* inplace = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace)))) {
        inplace->SetObjectRects(&r, &r);
        inplace->Release();
    }
}

}  // namespace fw

namespace fw {

int TWebBrowser::ReadyState() const {
    if (!browser_) return -1;
    READYSTATE state = READYSTATE_UNINITIALIZED;
    if (FAILED(browser_->get_ReadyState(&state))) return -1;
    return static_cast<int>(state);
}

bool TWebBrowser::HasDocument() const {
    if (!browser_) return false;
    IDispatch* doc = nullptr;
    bool has = SUCCEEDED(browser_->get_Document(&doc)) && doc;
    if (doc) doc->Release();
    return has;
}

}  // namespace fw
