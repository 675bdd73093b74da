// Laying out an editor after its styles were changed straight in the buffer. A long
// document gets the toolkit's own treatment for long documents: the visible part is laid
// out at once and the whole text once the editor is idle (ZtRichTextCtrl::onIdle), so a
// restyle spread over a 3-hour transcript does not wait for a full layout. Free function;
// user-interface thread only.
#pragma once

class wxRichTextCtrl;
class wxRichTextRange;

void layoutChangedRange(wxRichTextCtrl& editor, const wxRichTextRange& range);
