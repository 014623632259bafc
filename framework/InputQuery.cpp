#include "framework/InputQuery.h"

#include "framework/Button.h"
#include "framework/Dialogs.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"

namespace fw {

bool InputQuery(TForm* owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
    DialogRequest request;
    request.kind = DialogRequest::Kind::ModalForm;
    request.owner = owner ? owner->Handle() : nullptr;
    request.caption = caption;
    request.name = L"InputQuery";
    request.text = value;
    int answer = RunModalDialog(request, [&] {
        TForm form(owner, TBorderStyle::bsDialog);
        form.SetName(L"InputQuery");
        form.SetCaption(caption);
        form.SetClientSize(300, 96);
        form.SetPosition(TPosition::poScreenCenter);
        TLabel label(&form, prompt, 8, 10);
        TEdit edit(&form);
        edit.SetBounds(8, 30, 284, 21);
        edit.SetText(value);
        TButton ok(&form, L"OK", 136, 64, 75, 23);
        ok.SetDefault(true);
        ok.SetModalResult(IDOK);
        TButton cancel(&form, L"Annulla", 217, 64, 75, 23);
        cancel.SetCancel(true);
        cancel.SetModalResult(IDCANCEL);
        request.form = &form;
        form.OnShow = [&](TForm*) {
            edit.SetFocus();
            edit.SelectAll();
        };
        int result = form.RunModalLoop();
        request.resultText = edit.Text();
        request.form = nullptr;
        return result;
    });
    if (answer != IDOK) return false;
    value = request.resultText;
    return true;
}

}  // namespace fw
