// The info window of the web update component: the update page in an embedded web view,
// a check box for future checks, OK to go on with the update and Cancel.
#pragma once
#include <memory>

#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/WebBrowser.h"

class Tfrm_ShowInfoUpdate : public fw::TForm {
public:
    Tfrm_ShowInfoUpdate();
    ~Tfrm_ShowInfoUpdate() override;

    std::unique_ptr<fw::TPanel> Panel_Bottom, Panel2, Panel1;
    std::unique_ptr<fw::TWebBrowser> WebBrowser;
    std::unique_ptr<fw::TCheckBox> chk_FutureUpdate;
    std::unique_ptr<fw::TButton> btn_OK, btn_Cancel;

    void Panel_BottomResize(fw::TControl* sender);
};
