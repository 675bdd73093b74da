// Keeps the program's own windows usable over a video window that stays on top. A window
// manager stacks a window kept on top above every ordinary one, so a question, a notice
// or a file dialog opened while the video shows would open under it. Every window the
// program maps while the video shows on top is kept on top too: in the same layer, the
// window mapped last is the upper one. A window mapped again once the video is hidden
// or no longer on top is an ordinary window again. Installed once by the media window;
// user-interface thread only.
#pragma once

class wxTopLevelWindow;

namespace DialogsOverVideo {

// `video` is the window kept on top; `main` (may be null) and `video` themselves are left
// as they are. A later call replaces both.
void install(wxTopLevelWindow* video, wxTopLevelWindow* main);

}  // namespace DialogsOverVideo
