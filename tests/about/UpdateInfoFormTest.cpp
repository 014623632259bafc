// The info window of the web update component: its layout, the button rule, and the page
// view, which falls back to a link where the system cannot show pages.
#include <gtest/gtest.h>

#include "about/UpdateInfoForm.h"
#include "framework/Label.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/HttpServer.h"

using namespace testing_support;

TEST(UpdateInfoForm, HasTheDesignedLayout) {
    Tfrm_ShowInfoUpdate form;
    EXPECT_EQ(form.Caption(), L"WebUpdate");
    RECT w;
    GetWindowRect(form.Handle(), &w);
    EXPECT_EQ(w.right - w.left, 530);
    EXPECT_EQ(w.bottom - w.top, 453);
    EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(GetWindowContextHelpId(form.Handle()), 1034u);
    int clientH = form.ClientHeight();
    EXPECT_EQ(form.Panel_Bottom->Height(), 41);
    EXPECT_EQ(form.Panel_Bottom->Top(), clientH - 41);
    EXPECT_EQ(form.Panel2->Height(), 31);
    EXPECT_EQ(form.Panel2->Top(), clientH - 41 - 31);
    EXPECT_EQ(form.Panel1->Top(), 0);
    EXPECT_EQ(form.Panel1->Height(), clientH - 72);
    EXPECT_TRUE(form.chk_FutureUpdate->Checked());
    EXPECT_EQ(form.chk_FutureUpdate->Left(), 8);
    EXPECT_EQ(form.chk_FutureUpdate->Top(), 6);
    EXPECT_EQ(form.chk_FutureUpdate->Width(), 497);
    for (fw::TButton* b : {form.btn_OK.get(), form.btn_Cancel.get()}) {
        EXPECT_EQ(b->Width(), 75);
        EXPECT_EQ(b->Height(), 25);
        EXPECT_EQ(b->Top(), 10);
    }
    EXPECT_EQ(form.btn_OK->Caption(), L"OK");
    EXPECT_EQ(form.btn_Cancel->Caption(), L"Cancel");
    EXPECT_TRUE(form.btn_OK->Default());
    EXPECT_TRUE(form.btn_Cancel->Cancel());
}

TEST(UpdateInfoForm, ButtonsStayCentredWhenTheBottomPanelResizes) {
    Tfrm_ShowInfoUpdate form;
    for (int formWidth : {530, 300, 700}) {
        SetWindowPos(form.Handle(), nullptr, 0, 0, formWidth, 453, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        int width = form.Panel_Bottom->Width();
        EXPECT_EQ(width, form.ClientWidth());
        EXPECT_EQ(form.btn_OK->Left(), (width - 75 - 75 - 6) / 2) << width;
        EXPECT_EQ(form.btn_Cancel->Left(), form.btn_OK->Left() + 78) << width;
    }
}

TEST(UpdateInfoForm, OkAndCancelCloseWithTheirResults) {
    Tfrm_ShowInfoUpdate form;
    form.btn_OK->SetEnabled(false);
    form.btn_OK->Click();  // disabled: a click does nothing
    EXPECT_EQ(form.ModalResult(), fw::mrNone);
    form.btn_OK->SetEnabled(true);
    form.btn_Cancel->Click();
    EXPECT_EQ(form.ModalResult(), fw::mrCancel);
    form.btn_OK->Click();
    EXPECT_EQ(form.ModalResult(), fw::mrOk);
}

TEST(UpdateInfoForm, PageIsShownOrOfferedAsALink) {
    HttpServer server;
    ASSERT_TRUE(server.Listening()) << server.Error();
    server.Serve("/info.htm", HttpResponse::Page("<html><body><h1>TARVO Commander 2.0</h1></body></html>"));
    Tfrm_ShowInfoUpdate form;
    std::wstring openedUrl;
    form.WebBrowser->OpenExternally = [&](const std::wstring& url) { openedUrl = url; };
    ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
    form.WebBrowser->Navigate(server.Url("/info.htm"));
    EXPECT_EQ(form.WebBrowser->LocationURL(), server.Url("/info.htm"));
    ASSERT_TRUE(PumpUntil([&] { return form.WebBrowser->HasDocument() || form.WebBrowser->FallbackLink(); },
                          fw::TWebBrowser::kDocumentTimeoutMs + 3000));
    SaveScreenshot(form.Handle(), L"about-update-info-window");
    if (form.WebBrowser->FallbackLink()) {
        // No page engine here: the address is offered as a link to the default browser.
        EXPECT_FALSE(form.WebBrowser->Embedded());
        EXPECT_EQ(form.WebBrowser->FallbackLink()->Caption(), server.Url("/info.htm"));
        ClickAt(form.WebBrowser->FallbackLink()->Handle(), 2, 2);
        EXPECT_EQ(openedUrl, server.Url("/info.htm"));
    } else {
        EXPECT_GE(server.RequestCount("/info.htm"), 1u);
    }
}

TEST(UpdateInfoForm, WithoutEmbeddingTheLinkComesAtOnce) {
    fw::TWebBrowser::SetEmbeddingAllowed(false);
    Tfrm_ShowInfoUpdate form;
    form.WebBrowser->Navigate(L"http://www.example.org/update.htm");
    fw::TWebBrowser::SetEmbeddingAllowed(true);
    ASSERT_NE(form.WebBrowser->FallbackLink(), nullptr);
    EXPECT_EQ(form.WebBrowser->FallbackLink()->Caption(), L"http://www.example.org/update.htm");
    form.WebBrowser->Navigate(L"http://www.example.org/other.htm");
    EXPECT_EQ(form.WebBrowser->FallbackLink()->Caption(), L"http://www.example.org/other.htm");
}
