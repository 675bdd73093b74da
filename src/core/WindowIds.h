// The fixed window ids by which components find each other's windows
// (wxWindow::FindWindowById), and which events carry to name their sender.
#pragma once

constexpr int MAIN_FRAME_ID = 99;
constexpr int TRANSCRIPT_EDITOR_ID = 206;
constexpr int MEMO_EDITOR_ID = 207;
constexpr int MEDIA_WINDOW_ID = 260;
constexpr int STATISTICS_PANEL_ID = 261;
