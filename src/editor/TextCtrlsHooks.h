// Start-up wiring of the formatting bar into the font popup (dialogs/FontDlg), which lies
// below the editor and cannot build the bar itself. Call once at start-up, before any
// window exists.
#pragma once

// Installs FontDlg::setBarHooks with the compact bar (TextCtrls::createCtrls2), its
// sizer, its detaching and its deletion.
void installFormattingBarHooks();
